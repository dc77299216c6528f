#pragma once
// The backend's durable records in one SQLite file: players and their
// sign-in accounts, session tickets, user data, statistics, bans, player
// events, reports and log lines. Every write is committed before it
// returns (WAL, synchronous FULL), so an answer sent after a write never
// names data a crash could lose. The schema is numbered (PRAGMA
// user_version); a store written by a newer backend refuses to open.
// Every statement is a literal with bound values, prepared once. Safe to
// call from the server's worker threads: writes go through one connection
// behind one lock; on a file, reads run on a few connections of their own.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace services::backend {

class StatementCache;

struct UserDataValue {
  std::string Value;
  std::string Permission;        // "Public" or "Private"
  std::int64_t LastUpdated = 0;  // seconds since 1970
};

struct PlayerStatistic {
  std::string StatisticName;
  std::int64_t Value = 0;
  std::int64_t Version = 0;
};

struct BanRecord {
  std::string Reason;
  std::optional<std::int64_t> Expires;  // seconds since 1970; none: permanent
};

struct Session {
  std::string PlayerId;
  std::string EntityId;
  std::int64_t Expires = 0;
};

class BackendStore {
 public:
  static constexpr int SchemaVersion = 1;

  BackendStore();
  ~BackendStore();
  BackendStore(const BackendStore&) = delete;
  BackendStore& operator=(const BackendStore&) = delete;

  // ":memory:" or a file path. False with the reason on a store it cannot
  // open, migrate or trust (newer schema, failed integrity).
  bool Open(const std::string& path, std::string& error);

  // The player of a games-service account, made when `create`; empty when
  // none and not made. `created` tells whether this call made it.
  std::string PlayerForAccount(const std::string& account, bool create, bool& created);
  bool PlayerExists(const std::string& playerId);
  std::string EntityOf(const std::string& playerId);
  std::string DisplayName(const std::string& playerId);
  bool SetDisplayName(const std::string& playerId, const std::string& name);

  bool AddSession(const std::string& ticket, const std::string& entityToken, const Session& session);
  std::optional<Session> SessionByTicket(const std::string& ticket, std::int64_t now);
  std::optional<Session> SessionByEntityToken(const std::string& token, std::int64_t now);

  // User data: the read-only set is written only by the server's side.
  std::map<std::string, UserDataValue> UserData(const std::string& playerId, bool readOnly);
  bool UpdateUserData(const std::string& playerId, bool readOnly, const std::map<std::string, std::string>& values,
                      const std::vector<std::string>& removeKeys, const std::string& permission, std::int64_t now);
  std::int64_t DataVersion(const std::string& playerId);

  std::vector<PlayerStatistic> Statistics(const std::string& playerId);
  bool UpdateStatistic(const std::string& playerId, const std::string& name, std::int64_t value);

  // The ban in force at `now`, if any.
  std::optional<BanRecord> ActiveBan(const std::string& playerId, std::int64_t now);
  bool AddBan(const std::string& playerId, const BanRecord& ban, std::int64_t now);

  bool AddEvent(const std::string& playerId, const std::string& name, const std::string& body, std::int64_t now);
  int CountEvents(const std::string& playerId, const std::string& name);
  bool AddReport(const std::string& senderId, const std::string& targetId, const std::string& fields, std::int64_t now);
  // Reports from `senderId` since `since` (to `targetId` only, when given).
  int CountReports(const std::string& senderId, const std::string& targetId, std::int64_t since);
  std::vector<std::string> Reports(const std::string& targetId);
  bool AddLogLine(const std::string& tag, const std::string& body, std::int64_t now);
  std::vector<std::string> LogLines(const std::string& tag);

  // "ok" when the file is sound.
  // The stream extension's stand-in: streamer accounts by the hash of their
  // chat token, and the database's top-level subtrees as JSON texts.
  bool AddStreamerAccount(const std::string& tokenHash, const std::string& twitchID, const std::string& twitchUsername);
  std::optional<std::pair<std::string, std::string>> StreamerAccount(const std::string& tokenHash);
  // An empty value removes the key.
  bool PutExtensionData(const std::string& key, const std::string& value);
  std::map<std::string, std::string> ExtensionData();

  std::string IntegrityCheck();

 private:
  bool migrate(std::string& error);
  bool exec(const char* sql);
  // Runs `work` (statements, without the lock) in a transaction and answers
  // once it is committed. Writes that arrive while another commit is under
  // way wait for it and then go in one transaction together, each in a
  // savepoint of its own: one sync of the log for all of them, and each
  // answered only after its commit. False when `work` failed (its changes
  // taken back) or the commit did.
  bool commitTogether(const std::function<bool()>& work);
  // Locks a connection for a read into `lock` and answers its statements.
  StatementCache& readStatements(std::unique_lock<std::mutex>& lock);

  static constexpr int kReaders = 4;
  struct Reader;
  std::vector<std::unique_ptr<Reader>> _readers;
  std::atomic<std::size_t> _nextReader{0};

  sqlite3* _db = nullptr;
  std::unique_ptr<StatementCache> _statements;
  std::mutex _lock;
  struct PendingWrite {
    const std::function<bool()>* Work = nullptr;
    bool Ok = false;
    bool Done = false;
  };
  std::mutex _groupLock;
  std::condition_variable _written;
  std::vector<PendingWrite*> _pendingWrites;
  bool _committing = false;
};

// `bytes` bytes of the system's secure random source as hexadecimal digits
// (ids, tickets, tokens and secrets).
std::string RandomHex(int bytes, bool upperCase = false);

}  // namespace services::backend
