/*
 * Keeps the backend's players, sessions, user data, statistics, bans, reports, log lines and
 * extension data in one SQLite database. One connection, guarded by _lock, does the writing, and
 * for a store on a file a set of read-only connections answers the lookups made on most requests.
 * Frequent writes go through commitTogether, where writers waiting at the same time share one
 * commit; rarer ones take _lock and commit by themselves. Queries go through a per-connection
 * statement cache, with a short-lived Statement that binds, steps and resets. Open has to succeed
 * first, since it sets up the connection, brings the schema up to date and then adds the readers.
 */
#include "services/backend/BackendStore.h"

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <sqlite3.h>
#include <sys/random.h>

namespace services::backend {

// The store's statements, each prepared once on first use and kept for the
// connection's life: a request runs its few queries without compiling them.
// Keyed by the statement's text.
class StatementCache {
 public:
  // The connection's handle, read at each first use (null before the store opens).
  explicit StatementCache(sqlite3* const& db) : _db(db) {}
  // The statements have to be finalized while their connection is still open: sqlite3_close
  // refuses a connection that has unfinalized statements. The owners therefore destroy the cache
  // first and close the handle after it.
  ~StatementCache() {
    for (const auto& [sql, statement] : _prepared) sqlite3_finalize(statement);
  }
  StatementCache(const StatementCache&) = delete;
  StatementCache& operator=(const StatementCache&) = delete;

  // Null when the text does not compile (it is tried again next time).
  sqlite3_stmt* get(std::string_view sql) {
    // The map has no lock of its own, so the caller must hold the lock that guards this
    // connection. One text gives one shared sqlite3_stmt, so two live Statements with the same
    // text would reset and rebind each other; nested uses need different texts.
    const auto found = _prepared.find(sql);
    if (found != _prepared.end()) return found->second;
    sqlite3_stmt* statement = nullptr;
    // The persistent flag tells SQLite that the statement will be kept for a long time, so that it
    // takes its memory from the general heap and not from the small lookaside pool.
    if (sqlite3_prepare_v3(_db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement,
                           nullptr) != SQLITE_OK) {
      sqlite3_finalize(statement);
      return nullptr;
    }
    _prepared.emplace(std::string(sql), statement);
    return statement;
  }

 private:
  // The transparent hash, together with std::equal_to<>, lets find take a string_view directly, so
  // a cache hit builds no std::string. A copy of the text is made just once, when a new statement
  // is stored.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
  };
  // A reference to the owner's pointer, not a copy of it: the cache is built while the handle is
  // still null and sees the real one once the owner has opened it. The owner's handle must
  // therefore stay at the same address for as long as the cache lives.
  sqlite3* const& _db;
  std::unordered_map<std::string, sqlite3_stmt*, Hash, std::equal_to<>> _prepared;
};

namespace {

// One use of a prepared statement: bind values in order, step, read
// columns. Leaving it resets the statement and clears its values, so no read
// stays open past its use.
class Statement {
 public:
  Statement(StatementCache& cache, const char* sql) : _statement(cache.get(sql)) {}
  ~Statement() {
    // A text that did not compile leaves nothing to reset. For the others the reset ends the read,
    // which would otherwise hold its snapshot of the database open until the next use of the same
    // text.
    if (_statement == nullptr) return;
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return _statement != nullptr; }
  Statement& bind(const std::string& text) {
    // SQLite numbers parameters from 1, hence the increment before use: the calls must follow the
    // order of the question marks in the text. SQLITE_TRANSIENT makes SQLite copy the bytes, so a
    // temporary string may be bound.
    sqlite3_bind_text(_statement, ++_bound, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& bind(std::int64_t value) {
    sqlite3_bind_int64(_statement, ++_bound, value);
    return *this;
  }
  Statement& bindNull() {
    sqlite3_bind_null(_statement, ++_bound);
    return *this;
  }
  // True while a row is there.
  bool row() { return ok() && sqlite3_step(_statement) == SQLITE_ROW; }
  // Runs a statement that returns no rows.
  bool run() {
    if (!ok()) return false;
    const int result = sqlite3_step(_statement);
    return result == SQLITE_DONE || result == SQLITE_ROW;
  }
  std::string text(int column) const {
    // The text is fetched before its byte count, since fetching may convert the value and so
    // change its length. Using the count keeps zero bytes inside a value. NULL reads as an empty
    // string; isNull tells the two apart.
    const unsigned char* value = sqlite3_column_text(_statement, column);
    return value != nullptr ? std::string(reinterpret_cast<const char*>(value),
                                          static_cast<std::size_t>(sqlite3_column_bytes(_statement, column)))
                            : std::string();
  }
  std::int64_t integer(int column) const { return sqlite3_column_int64(_statement, column); }
  bool isNull(int column) const { return sqlite3_column_type(_statement, column) == SQLITE_NULL; }

 private:
  sqlite3_stmt* _statement = nullptr;
  int _bound = 0;
};

// Runs its statements in one transaction, committed by commit(); rolled
// back when left without.
class Transaction {
 public:
  // IMMEDIATE takes SQLite's write lock at the start, so a conflict with another writer shows up
  // here, as open() being false, and not halfway through the work.
  explicit Transaction(StatementCache& cache) : _cache(cache) { _open = Statement(cache, "BEGIN IMMEDIATE").run(); }
  ~Transaction() {
    if (_open) Statement(_cache, "ROLLBACK").run();
  }
  bool commit() {
    // When BEGIN failed there is nothing to commit, and the caller learns it from this result even
    // if it never looked at open().
    if (!_open) return false;
    _open = false;
    return Statement(_cache, "COMMIT").run();
  }
  bool open() const { return _open; }

 private:
  StatementCache& _cache;
  bool _open = false;
};

// The schema's steps; step N takes user_version N-1 to N.
const char* const kMigrations[] = {
    "CREATE TABLE players (id TEXT PRIMARY KEY, entity_id TEXT NOT NULL UNIQUE, account TEXT NOT NULL UNIQUE,"
    " display_name TEXT NOT NULL DEFAULT '', created INTEGER NOT NULL);"
    "CREATE TABLE sessions (ticket TEXT PRIMARY KEY, entity_token TEXT NOT NULL UNIQUE, player_id TEXT NOT NULL,"
    " expires INTEGER NOT NULL);"
    "CREATE TABLE user_data (player_id TEXT NOT NULL, read_only INTEGER NOT NULL, key TEXT NOT NULL,"
    " value TEXT NOT NULL, permission TEXT NOT NULL, updated INTEGER NOT NULL,"
    " PRIMARY KEY (player_id, read_only, key));"
    "CREATE TABLE data_versions (player_id TEXT PRIMARY KEY, version INTEGER NOT NULL);"
    "CREATE TABLE statistics (player_id TEXT NOT NULL, name TEXT NOT NULL, value INTEGER NOT NULL,"
    " version INTEGER NOT NULL, PRIMARY KEY (player_id, name));"
    "CREATE TABLE bans (id INTEGER PRIMARY KEY, player_id TEXT NOT NULL, reason TEXT NOT NULL, expires INTEGER,"
    " created INTEGER NOT NULL);"
    "CREATE TABLE events (id INTEGER PRIMARY KEY, player_id TEXT NOT NULL, name TEXT NOT NULL, body TEXT NOT NULL,"
    " created INTEGER NOT NULL);"
    "CREATE TABLE reports (id INTEGER PRIMARY KEY, sender_id TEXT NOT NULL, target_id TEXT NOT NULL,"
    " fields TEXT NOT NULL, created INTEGER NOT NULL);"
    "CREATE TABLE log_lines (id INTEGER PRIMARY KEY, tag TEXT NOT NULL, body TEXT NOT NULL, created INTEGER NOT NULL);"
    "CREATE INDEX reports_by_sender ON reports (sender_id, created);"
    "CREATE INDEX bans_by_player ON bans (player_id);",
    "CREATE TABLE streamer_accounts (token_hash TEXT PRIMARY KEY, twitch_id TEXT NOT NULL,"
    " twitch_username TEXT NOT NULL);"
    "CREATE TABLE extension_data (key TEXT PRIMARY KEY, value TEXT NOT NULL);",
};

}  // namespace

// A connection of its own for reads, with its statements: on the file, reads
// run beside each other and beside a commit (the log lets readers see every
// commit made before their read began).
struct BackendStore::Reader {
  // Db is declared before Statements, so it is already null when the cache binds to it. Readers
  // are held by pointer, which keeps Db at one address when the vector of readers grows.
  Reader() : Statements(std::make_unique<StatementCache>(Db)) {}
  ~Reader() {
    Statements.reset();
    if (Db != nullptr) sqlite3_close(Db);
  }
  sqlite3* Db = nullptr;
  std::unique_ptr<StatementCache> Statements;
  std::mutex Lock;
};

BackendStore::BackendStore() : _statements(std::make_unique<StatementCache>(_db)) {}

// Picks a connection for one read and hands back its statements, with its lock held through the
// caller's guard. The caller must declare that guard before its Statement: locals are destroyed in
// reverse order, so the statement is reset while the connection is still locked.
StatementCache& BackendStore::readStatements(std::unique_lock<std::mutex>& lock) {
  // Without readers, as with a store in memory, reads share the writing connection and so wait for
  // _lock like the writes do.
  if (_readers.empty()) {
    lock = std::unique_lock<std::mutex>(_lock);
    return *_statements;
  }
  // A free reader if there is one, else wait for one in turn.
  const std::size_t first = _nextReader.fetch_add(1, std::memory_order_relaxed);
  // The counter moves the starting point on with each call, which spreads the reads; it orders
  // nothing else, so relaxed is enough. With 4 readers and first = 6 the tries go to 2, 3, 0 and
  // 1, and if all of them are busy the call waits for reader 2.
  for (std::size_t i = 0; i < _readers.size(); ++i) {
    Reader& reader = *_readers[(first + i) % _readers.size()];
    std::unique_lock<std::mutex> attempt(reader.Lock, std::try_to_lock);
    if (!attempt.owns_lock()) continue;
    lock = std::move(attempt);
    return *reader.Statements;
  }
  Reader& reader = *_readers[first % _readers.size()];
  lock = std::unique_lock<std::mutex>(reader.Lock);
  return *reader.Statements;
}

BackendStore::~BackendStore() {
  _readers.clear();
  _statements.reset();  // every statement is finalized before the connection closes
  if (_db != nullptr) sqlite3_close(_db);
}

// Runs a text of several statements separated by semicolons, which a prepared statement cannot do,
// as it compiles just the first. The migrations depend on this. It bypasses the cache, and its
// caller must hold _lock.
bool BackendStore::exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool BackendStore::Open(const std::string& path, std::string& error) {
  std::lock_guard<std::mutex> guard(_lock);
  if (sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                      nullptr) != SQLITE_OK) {
    error = "cannot open the store " + path + ": " + (_db != nullptr ? sqlite3_errmsg(_db) : "out of memory");
    return false;
  }
  // A lock held by another connection is waited for, up to 5000 milliseconds, before a statement
  // fails as busy.
  sqlite3_busy_timeout(_db, 5000);
  // The write-ahead log is what lets the readers work beside a commit. With synchronous=FULL each
  // commit waits for the disk, which is the cost that commitTogether shares among writers.
  if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=FULL") || !exec("PRAGMA foreign_keys=ON")) {
    error = std::string("cannot set up the store: ") + sqlite3_errmsg(_db);
    return false;
  }
  // The migration comes before the readers are opened: they are read-only and cannot create the
  // file or its tables.
  if (!migrate(error)) return false;
  // The file's readers; a store in memory is one connection's alone.
  if (path != ":memory:") {
    // Each connection to ":memory:" would get an empty database of its own, so readers make sense
    // for a file alone. They are opened with NOMUTEX, without SQLite's own locking, so
    // Reader::Lock is what keeps two threads off the same connection.
    for (int i = 0; i < kReaders; ++i) {
      auto reader = std::make_unique<Reader>();
      if (sqlite3_open_v2(path.c_str(), &reader->Db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr) !=
          SQLITE_OK) {
        error = "cannot open the store " + path + " for reading";
        // A partial set of readers is not kept. The one that failed to open is closed by its own
        // destructor.
        _readers.clear();
        return false;
      }
      sqlite3_busy_timeout(reader->Db, 5000);
      _readers.push_back(std::move(reader));
    }
  }
  return true;
}

// Brings the schema from the version kept in the file to the newest one known here. It runs under
// the _lock that Open holds and must not take it again, as the mutex is not recursive.
bool BackendStore::migrate(std::string& error) {
  int version = 0;
  {
    // The inner block ends this read before the first migration begins its transaction.
    Statement read(*_statements, "PRAGMA user_version");
    if (!read.row()) {
      error = std::string("cannot read the store's version: ") + sqlite3_errmsg(_db);
      return false;
    }
    version = static_cast<int>(read.integer(0));
  }
  constexpr int known = static_cast<int>(sizeof(kMigrations) / sizeof(kMigrations[0]));
  if (version > known) {
    error = "the store was written by a newer backend (schema " + std::to_string(version) + ", this one knows " +
            std::to_string(known) + ")";
    return false;
  }
  // Each step and its version bump share a transaction, so a file never holds a step's tables
  // without its number. A file at version 1 with 2 steps known runs kMigrations[1] alone and ends
  // at 2. If a step fails it is rolled back, while the steps before it stay. Existing entries must
  // not be edited or reordered, as files already past them will not run them again; new steps go
  // at the end.
  for (int step = version; step < known; ++step) {
    Transaction transaction(*_statements);
    const std::string bump = "PRAGMA user_version=" + std::to_string(step + 1);
    if (!transaction.open() || !exec(kMigrations[step]) || !exec(bump.c_str()) || !transaction.commit()) {
      error = "cannot migrate the store to schema " + std::to_string(step + 1) + ": " + sqlite3_errmsg(_db);
      return false;
    }
  }
  return true;
}

// Runs work in a transaction shared with other waiting writers and returns once that transaction
// has ended. The first writer to find no commit running does the work for the whole queue, so work
// may run on another caller's thread. It runs with _lock held: it must use _statements directly
// and must not call a store method that locks or commits.
bool BackendStore::commitTogether(const std::function<bool()>& work) {
  // The queue points at this local and at the caller's work. Both stay valid because the call does
  // not return before Done is set.
  PendingWrite mine{&work};
  std::unique_lock<std::mutex> group(_groupLock);
  _pendingWrites.push_back(&mine);
  while (!mine.Done) {
    if (_committing) {
      // A wake-up may find the write done or still queued, so the loop tests both flags again. If
      // it is still queued and nobody is committing, this thread takes over. Say A commits alone
      // while B and C queue up: then one of those two commits both, and the other returns without
      // a commit of its own.
      _written.wait(group);
      continue;
    }
    // This writer commits every write that waits, its own among them.
    _committing = true;
    std::vector<PendingWrite*> writes;
    writes.swap(_pendingWrites);
    // The group lock is let go for the length of the commit so that new writers can queue up
    // meanwhile; they form the next batch.
    group.unlock();
    {
      std::lock_guard<std::mutex> guard(_lock);
      Transaction transaction(*_statements);
      for (PendingWrite* write : writes) {
        if (!transaction.open()) break;
        // A write that fails takes back its own changes only.
        if (!Statement(*_statements, "SAVEPOINT write").run()) break;
        write->Ok = (*write->Work)();
        // ROLLBACK TO undoes the changes but leaves the savepoint in place, so the RELEASE is
        // needed after a failure as well as after a success.
        if (!write->Ok) Statement(*_statements, "ROLLBACK TO write").run();
        Statement(*_statements, "RELEASE write").run();
      }
      const bool committed = transaction.commit();
      // A write whose work went well still fails if the shared commit does, since then nothing of
      // it was stored.
      for (PendingWrite* write : writes) write->Ok = write->Ok && committed;
    }
    group.lock();
    // Done and _committing change under one hold of the group lock. A waiter that sees no commit
    // running therefore knows that its write is either done or still in the queue, never in
    // between.
    for (PendingWrite* write : writes) write->Done = true;
    _committing = false;
    _written.notify_all();
  }
  return mine.Ok;
}

// Finds the player of an account or, when create is set, makes one. _lock is held from the lookup
// to the insert, so two first logins of one account cannot both find it missing; the UNIQUE
// account column guards the same rule in the database. The result is empty when the account is
// unknown and create is false, or when the insert fails; created is true just for a new row.
std::string BackendStore::PlayerForAccount(const std::string& account, bool create, bool& created) {
  std::lock_guard<std::mutex> guard(_lock);
  created = false;
  {
    Statement find(*_statements, "SELECT id FROM players WHERE account = ?");
    find.bind(account);
    if (find.row()) return find.text(0);
  }
  if (!create) return {};
  const std::string id = RandomHex(8, true);
  // strftime returns text, but the INTEGER column turns it into a number when it is stored.
  Statement insert(*_statements,
                   "INSERT INTO players (id, entity_id, account, created) VALUES (?, ?, ?, strftime('%s','now'))");
  insert.bind(id).bind(RandomHex(8, true)).bind(account);
  if (!insert.run()) return {};
  created = true;
  return id;
}

bool BackendStore::PlayerExists(const std::string& playerId) {
  std::unique_lock<std::mutex> guard;
  StatementCache& statements = readStatements(guard);
  Statement find(statements, "SELECT 1 FROM players WHERE id = ?");
  find.bind(playerId);
  return find.row();
}

// Empty for an unknown player.
std::string BackendStore::EntityOf(const std::string& playerId) {
  std::unique_lock<std::mutex> guard;
  StatementCache& statements = readStatements(guard);
  Statement find(statements, "SELECT entity_id FROM players WHERE id = ?");
  find.bind(playerId);
  return find.row() ? find.text(0) : std::string();
}

// Empty for an unknown player and also for one who has no name yet, as the column defaults to an
// empty string.
std::string BackendStore::DisplayName(const std::string& playerId) {
  std::unique_lock<std::mutex> guard;
  StatementCache& statements = readStatements(guard);
  Statement find(statements, "SELECT display_name FROM players WHERE id = ?");
  find.bind(playerId);
  return find.row() ? find.text(0) : std::string();
}

bool BackendStore::SetDisplayName(const std::string& playerId, const std::string& name) {
  return commitTogether([&] {
    Statement update(*_statements, "UPDATE players SET display_name = ? WHERE id = ?");
    update.bind(name).bind(playerId);
    // An UPDATE that matches no row still succeeds, so the change count is what reveals an unknown
    // player. It has to be read before another write runs on this connection.
    return update.run() && sqlite3_changes(_db) == 1;
  });
}

// The session's entity id is not stored: the lookups take it from the players table. A ticket or
// entity token that is already in the table makes the insert fail.
bool BackendStore::AddSession(const std::string& ticket, const std::string& entityToken, const Session& session) {
  return commitTogether([&] {
    Statement insert(*_statements,
                     "INSERT INTO sessions (ticket, entity_token, player_id, expires) VALUES (?, ?, ?, ?)");
    insert.bind(ticket).bind(entityToken).bind(session.PlayerId).bind(session.Expires);
    return insert.run();
  });
}

// A session ends at its expiry second: one with expires = 1000 is found at now = 999 and no longer
// at 1000. The row itself stays, it just stops matching. The join also means that a session
// without a player row is not found.
std::optional<Session> BackendStore::SessionByTicket(const std::string& ticket, std::int64_t now) {
  std::unique_lock<std::mutex> guard;
  StatementCache& statements = readStatements(guard);
  Statement find(statements,
                 "SELECT s.player_id, p.entity_id, s.expires FROM sessions s JOIN players p ON p.id = s.player_id"
                 " WHERE s.ticket = ? AND s.expires > ?");
  find.bind(ticket).bind(now);
  if (!find.row()) return std::nullopt;
  return Session{find.text(0), find.text(1), find.integer(2)};
}

std::optional<Session> BackendStore::SessionByEntityToken(const std::string& token, std::int64_t now) {
  std::unique_lock<std::mutex> guard;
  StatementCache& statements = readStatements(guard);
  Statement find(statements,
                 "SELECT s.player_id, p.entity_id, s.expires FROM sessions s JOIN players p ON p.id = s.player_id"
                 " WHERE s.entity_token = ? AND s.expires > ?");
  find.bind(token).bind(now);
  if (!find.row()) return std::nullopt;
  return Session{find.text(0), find.text(1), find.integer(2)};
}

// The read-only flag is part of the table's key, so one name can hold separate values in the two
// sets, and a call returns just one of them.
std::map<std::string, UserDataValue> BackendStore::UserData(const std::string& playerId, bool readOnly) {
  std::unique_lock<std::mutex> guard;
  StatementCache& statements = readStatements(guard);
  std::map<std::string, UserDataValue> values;
  Statement find(statements,
                 "SELECT key, value, permission, updated FROM user_data WHERE player_id = ? AND read_only = ?");
  find.bind(playerId).bind(static_cast<std::int64_t>(readOnly ? 1 : 0));
  while (find.row()) values[find.text(0)] = UserDataValue{find.text(1), find.text(2), find.integer(3)};
  return values;
}

// Stores the values, then removes keys, then raises the player's data version, as one unit: on a
// failure commitTogether takes back the keys already written. A key named in both lists ends up
// removed. The one permission applies to each value given and replaces what the key had before.
bool BackendStore::UpdateUserData(const std::string& playerId, bool readOnly,
                                  const std::map<std::string, std::string>& values,
                                  const std::vector<std::string>& removeKeys, const std::string& permission,
                                  std::int64_t now) {
  return commitTogether([&] {
    const std::int64_t flag = readOnly ? 1 : 0;
    for (const auto& [key, value] : values) {
      Statement upsert(*_statements,
                       "INSERT INTO user_data (player_id, read_only, key, value, permission, updated)"
                       " VALUES (?, ?, ?, ?, ?, ?) ON CONFLICT (player_id, read_only, key)"
                       " DO UPDATE SET value = excluded.value, permission = excluded.permission,"
                       " updated = excluded.updated");
      upsert.bind(playerId).bind(flag).bind(key).bind(value).bind(permission).bind(now);
      if (!upsert.run()) return false;
    }
    for (const std::string& key : removeKeys) {
      Statement remove(*_statements, "DELETE FROM user_data WHERE player_id = ? AND read_only = ? AND key = ?");
      remove.bind(playerId).bind(flag).bind(key);
      if (!remove.run()) return false;
    }
    // The first update stores version 1 and later ones add 1. It is raised even when both lists
    // are empty, and the read-only and writable sets share the one number.
    Statement bump(*_statements,
                   "INSERT INTO data_versions (player_id, version) VALUES (?, 1)"
                   " ON CONFLICT (player_id) DO UPDATE SET version = version + 1");
    bump.bind(playerId);
    return bump.run();
  });
}

std::int64_t BackendStore::DataVersion(const std::string& playerId) {
  std::unique_lock<std::mutex> guard;
  StatementCache& statements = readStatements(guard);
  Statement find(statements, "SELECT version FROM data_versions WHERE player_id = ?");
  find.bind(playerId);
  // 0 means that no user data was ever written, since the first update stores 1.
  return find.row() ? find.integer(0) : 0;
}

std::vector<PlayerStatistic> BackendStore::Statistics(const std::string& playerId) {
  std::unique_lock<std::mutex> guard;
  StatementCache& statements = readStatements(guard);
  std::vector<PlayerStatistic> statistics;
  Statement find(statements, "SELECT name, value, version FROM statistics WHERE player_id = ? ORDER BY name");
  find.bind(playerId);
  while (find.row()) statistics.push_back(PlayerStatistic{find.text(0), find.integer(1), find.integer(2)});
  return statistics;
}

// The new value replaces the old one; it is neither added to it nor compared with it. The version
// is set to 0 on insert and left as it is by an update.
bool BackendStore::UpdateStatistic(const std::string& playerId, const std::string& name, std::int64_t value) {
  return commitTogether([&] {
    Statement upsert(*_statements,
                     "INSERT INTO statistics (player_id, name, value, version) VALUES (?, ?, ?, 0)"
                     " ON CONFLICT (player_id, name) DO UPDATE SET value = excluded.value");
    upsert.bind(playerId).bind(name).bind(value);
    return upsert.run();
  });
}

std::optional<BanRecord> BackendStore::ActiveBan(const std::string& playerId, std::int64_t now) {
  std::unique_lock<std::mutex> guard;
  StatementCache& statements = readStatements(guard);
  // A permanent ban first, else the one that lasts longest.
  Statement find(statements,
                 "SELECT reason, expires FROM bans WHERE player_id = ? AND (expires IS NULL OR expires > ?)"
                 " ORDER BY expires IS NOT NULL, expires DESC LIMIT 1");
  // Say now is 100 and the bans end at 90, 200 and 500: the first is filtered out and 500 is
  // returned. A ban with a NULL end would win over them, because "expires IS NOT NULL" is 0 for it
  // and sorts first.
  find.bind(playerId).bind(now);
  if (!find.row()) return std::nullopt;
  BanRecord ban{find.text(0), std::nullopt};
  // The NULL has to be tested for, as integer() would read it as 0, which is an end in 1970 and
  // not a permanent ban.
  if (!find.isNull(1)) ban.Expires = find.integer(1);
  return ban;
}

bool BackendStore::AddBan(const std::string& playerId, const BanRecord& ban, std::int64_t now) {
  std::lock_guard<std::mutex> guard(_lock);
  Statement insert(*_statements, "INSERT INTO bans (player_id, reason, expires, created) VALUES (?, ?, ?, ?)");
  insert.bind(playerId).bind(ban.Reason);
  // A ban without an end is stored as NULL, which ActiveBan reads as permanent. Either branch uses
  // up the third parameter, so now lands on the fourth.
  if (ban.Expires) {
    insert.bind(*ban.Expires);
  } else {
    insert.bindNull();
  }
  insert.bind(now);
  return insert.run();
}

bool BackendStore::AddEvent(const std::string& playerId, const std::string& name, const std::string& body,
                            std::int64_t now) {
  return commitTogether([&] {
    Statement insert(*_statements, "INSERT INTO events (player_id, name, body, created) VALUES (?, ?, ?, ?)");
    insert.bind(playerId).bind(name).bind(body).bind(now);
    return insert.run();
  });
}

int BackendStore::CountEvents(const std::string& playerId, const std::string& name) {
  std::lock_guard<std::mutex> guard(_lock);
  Statement count(*_statements, "SELECT COUNT(*) FROM events WHERE player_id = ? AND name = ?");
  count.bind(playerId).bind(name);
  return count.row() ? static_cast<int>(count.integer(0)) : 0;
}

bool BackendStore::AddReport(const std::string& senderId, const std::string& targetId, const std::string& fields,
                             std::int64_t now) {
  std::lock_guard<std::mutex> guard(_lock);
  Statement insert(*_statements, "INSERT INTO reports (sender_id, target_id, fields, created) VALUES (?, ?, ?, ?)");
  insert.bind(senderId).bind(targetId).bind(fields).bind(now);
  return insert.run();
}

int BackendStore::CountReports(const std::string& senderId, const std::string& targetId, std::int64_t since) {
  std::lock_guard<std::mutex> guard(_lock);
  Statement count(*_statements,
                  "SELECT COUNT(*) FROM reports WHERE sender_id = ? AND created >= ? AND (? = '' OR target_id = ?)");
  // An empty targetId counts the sender's reports on anyone, otherwise those on that target alone.
  // The target is bound twice because the text has two question marks for it. A report made
  // exactly at since is counted.
  count.bind(senderId).bind(since).bind(targetId).bind(targetId);
  return count.row() ? static_cast<int>(count.integer(0)) : 0;
}

std::vector<std::string> BackendStore::Reports(const std::string& targetId) {
  std::lock_guard<std::mutex> guard(_lock);
  std::vector<std::string> reports;
  Statement find(*_statements, "SELECT fields FROM reports WHERE target_id = ? ORDER BY id");
  find.bind(targetId);
  while (find.row()) reports.push_back(find.text(0));
  return reports;
}

bool BackendStore::AddLogLine(const std::string& tag, const std::string& body, std::int64_t now) {
  std::lock_guard<std::mutex> guard(_lock);
  Statement insert(*_statements, "INSERT INTO log_lines (tag, body, created) VALUES (?, ?, ?)");
  insert.bind(tag).bind(body).bind(now);
  return insert.run();
}

std::vector<std::string> BackendStore::LogLines(const std::string& tag) {
  std::lock_guard<std::mutex> guard(_lock);
  std::vector<std::string> lines;
  Statement find(*_statements, "SELECT body FROM log_lines WHERE tag = ? ORDER BY id");
  find.bind(tag);
  while (find.row()) lines.push_back(find.text(0));
  return lines;
}

bool BackendStore::AddStreamerAccount(const std::string& tokenHash, const std::string& twitchID,
                                      const std::string& twitchUsername) {
  std::lock_guard<std::mutex> guard(_lock);
  // A token hash that is already there gets its row replaced. The Twitch id is not unique in the
  // table, so one account may stand under several hashes.
  Statement insert(
      *_statements,
      "INSERT OR REPLACE INTO streamer_accounts (token_hash, twitch_id, twitch_username) VALUES (?, ?, ?)");
  insert.bind(tokenHash).bind(twitchID).bind(twitchUsername);
  return insert.run();
}

std::optional<std::pair<std::string, std::string>> BackendStore::StreamerAccount(const std::string& tokenHash) {
  std::lock_guard<std::mutex> guard(_lock);
  Statement find(*_statements, "SELECT twitch_id, twitch_username FROM streamer_accounts WHERE token_hash = ?");
  find.bind(tokenHash);
  if (!find.row()) return std::nullopt;
  return std::make_pair(find.text(0), find.text(1));
}

bool BackendStore::PutExtensionData(const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> guard(_lock);
  // An empty value means removal, so this method never stores one. Removing a key that is not
  // there succeeds as well.
  if (value.empty()) {
    Statement erase(*_statements, "DELETE FROM extension_data WHERE key = ?");
    erase.bind(key);
    return erase.run();
  }
  Statement put(*_statements, "INSERT OR REPLACE INTO extension_data (key, value) VALUES (?, ?)");
  put.bind(key).bind(value);
  return put.run();
}

std::map<std::string, std::string> BackendStore::ExtensionData() {
  std::lock_guard<std::mutex> guard(_lock);
  std::map<std::string, std::string> values;
  Statement all(*_statements, "SELECT key, value FROM extension_data");
  while (all.row()) values[all.text(0)] = all.text(1);
  return values;
}

std::string BackendStore::IntegrityCheck() {
  std::lock_guard<std::mutex> guard(_lock);
  Statement check(*_statements, "PRAGMA integrity_check");
  // A sound database gives the single row "ok". Otherwise this is the first problem found, or
  // SQLite's error text when the check itself gives no row.
  return check.row() ? check.text(0) : std::string(sqlite3_errmsg(_db));
}

// Gives two hex digits for each byte, so RandomHex(8, true) is 16 capital digits; zero or fewer
// bytes give an empty string. It throws when the random source fails, so no weaker id is ever
// returned.
std::string RandomHex(int bytes, bool upperCase) {
  // One read of the kernel's generator for the whole value: a draw per byte
  // from the processor's seed instruction stalled every thread making ids at
  // once (it is shared by the whole machine, and slow under a hypervisor).
  unsigned char buffer[64];
  const char* digits = upperCase ? "0123456789ABCDEF" : "0123456789abcdef";
  std::string out;
  if (bytes <= 0) return out;
  out.reserve(static_cast<std::size_t>(bytes) * 2);
  while (bytes > 0) {
    // Longer values are drawn in pieces of at most 64 bytes: 100 bytes take one pass of 64 and one
    // of 36.
    const std::size_t want = std::min<std::size_t>(static_cast<std::size_t>(bytes), sizeof buffer);
    std::size_t have = 0;
    while (have < want) {
      // The call may return fewer bytes than asked for or be interrupted by a signal, so it is
      // repeated for the rest until the piece is full. Just errors other than EINTR end it.
      const ssize_t got = ::getrandom(buffer + have, want - have, 0);
      if (got > 0) {
        have += static_cast<std::size_t>(got);
      } else if (got < 0 && errno != EINTR) {
        throw std::runtime_error("the system's random source cannot be read");
      }
    }
    for (std::size_t i = 0; i < want; ++i) {
      // High half first: the byte 0xAF becomes "af", or "AF" in upper case.
      out += digits[buffer[i] >> 4];
      out += digits[buffer[i] & 15];
    }
    bytes -= static_cast<int>(want);
  }
  return out;
}

}  // namespace services::backend
