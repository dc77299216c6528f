#pragma once
// The mobile games service as the game's Google Play code reaches it: sign-in,
// the player's name, server access codes, achievements and saved games. Every
// answer comes back on the main thread, never inside the call that asked.
//
// Two clients stand on this machine: the offline one (no service on the
// device: sign-ins are cancelled, nothing is stored) and the signed-in
// stand-in (`--games-account=<name>`), which keeps slots and achievements in
// memory, answers at the start of the next frame (or when a test releases its
// answers) and can be scripted to answer a call with another status.

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "services/playgames/GamesServiceClient.h"

namespace services::playgames {

enum class SignInStatus { Success = 0, InternalError = 1, Canceled = 2 };
const char* ToString(SignInStatus status);

enum class SavedGameRequestStatus {
  Success = 1,
  TimeoutError = -1,
  InternalError = -2,
  AuthenticationError = -3,
  BadInputError = -4
};
const char* ToString(SavedGameRequestStatus status);

enum class SelectUIStatus { SavedGameSelected = 1, UserClosedUI = 2, InternalError = -1, TimeoutError = -2 };

enum class DataSource { ReadCacheOrNetwork, ReadNetworkOnly };
enum class ConflictResolutionStrategy { UseLongestPlaytime, UseMostRecentlySaved };

struct SavedGameMetadata {
  std::string Filename;
  std::string Description;
  std::chrono::milliseconds TotalTimePlayed{0};
  // Seconds since the epoch of the last commit (0: never written).
  std::int64_t LastModifiedTimestamp = 0;
};

struct AchievementRecord {
  std::string Id;
  bool IsCompleted = false;
  double Progress = 0.0;
  bool IsRevealed = false;
  int Steps = 0;
};

class PlayGamesClient {
 public:
  virtual ~PlayGamesClient() = default;

  // Makes the service the active provider; throws std::runtime_error when it cannot.
  virtual void Activate() {}
  virtual void SetDebugLogEnabled(bool) {}

  virtual void Authenticate(bool manual, std::function<void(SignInStatus)> answer) = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual std::string GetUserDisplayName() const = 0;
  // One fresh server access code (a credential: for the backend login only).
  virtual void RequestServerSideAccess(bool forceRefresh, std::function<void(const std::string& code)> answer) = 0;

  // Progress 0 reveals, 100 unlocks.
  virtual void ReportProgress(const std::string& id, double progress, std::function<void(bool)> answer) = 0;
  virtual void IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> answer) = 0;
  // The answer gets no list when the service gave none.
  virtual void LoadAchievements(std::function<void(const std::vector<AchievementRecord>*)> answer) = 0;
  virtual void ShowAchievementsUI() = 0;
  // Empty id: every leaderboard.
  virtual void ShowLeaderboardUI(const std::string& leaderboardID) = 0;

  virtual void OpenWithAutomaticConflictResolution(
      const std::string& name, DataSource source, ConflictResolutionStrategy strategy,
      std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)> answer) = 0;
  virtual void ReadBinaryData(const SavedGameMetadata& game,
                              std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)> answer) = 0;
  virtual void CommitUpdate(const SavedGameMetadata& game, const std::string& description,
                            const std::vector<std::uint8_t>* coverImagePng, std::vector<std::uint8_t> data,
                            std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)> answer) = 0;
  // `done` runs once the service has removed the slot (the stand-in's own
  // report; the game waits on it before reading the slot again).
  virtual void Delete(const SavedGameMetadata& game, std::function<void()> done) = 0;
  virtual void ShowSelectSavedGameUI(const std::string& title, int maxDisplayed, bool showCreate, bool showDelete,
                                     std::function<void(SelectUIStatus, const SavedGameMetadata&)> answer) = 0;

  // The client the game's Google Play code is made with (the offline one
  // unless another was installed).
  static std::shared_ptr<PlayGamesClient> Current();
  static void Install(std::shared_ptr<PlayGamesClient> client);
  // Runs every answer waiting (the offline client's and the stand-ins' not
  // held); the frame loop does this at the start of each frame.
  static int PumpAnswers();
};

// No games service on this device.
class OfflinePlayGamesClient final : public PlayGamesClient {
 public:
  void Authenticate(bool manual, std::function<void(SignInStatus)> answer) override;
  bool IsAuthenticated() const override { return false; }
  std::string GetUserDisplayName() const override { return {}; }
  void RequestServerSideAccess(bool, std::function<void(const std::string&)>) override {}
  void ReportProgress(const std::string&, double, std::function<void(bool)>) override {}
  void IncrementAchievement(const std::string&, int, std::function<void(bool)>) override {}
  void LoadAchievements(std::function<void(const std::vector<AchievementRecord>*)> answer) override;
  void ShowAchievementsUI() override {}
  void ShowLeaderboardUI(const std::string&) override {}
  void OpenWithAutomaticConflictResolution(
      const std::string& name, DataSource, ConflictResolutionStrategy,
      std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)> answer) override;
  void ReadBinaryData(const SavedGameMetadata&,
                      std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)> answer) override;
  void CommitUpdate(const SavedGameMetadata&, const std::string&, const std::vector<std::uint8_t>*,
                    std::vector<std::uint8_t>,
                    std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)> answer) override;
  void Delete(const SavedGameMetadata&, std::function<void()> done) override;
  void ShowSelectSavedGameUI(const std::string&, int, bool, bool,
                             std::function<void(SelectUIStatus, const SavedGameMetadata&)> answer) override;
};

// The signed-in stand-in: one account, its slots and achievements in memory.
class InMemoryPlayGamesClient final : public PlayGamesClient {
 public:
  // `backendUrl`: where server access codes come from (empty: a code made here).
  InMemoryPlayGamesClient(std::string account, std::string backendUrl);
  ~InMemoryPlayGamesClient() override;

  void Activate() override;
  void Authenticate(bool manual, std::function<void(SignInStatus)> answer) override;
  bool IsAuthenticated() const override { return _signedIn; }
  std::string GetUserDisplayName() const override { return _signedIn ? _games.DisplayName() : std::string(); }
  void RequestServerSideAccess(bool forceRefresh, std::function<void(const std::string&)> answer) override;
  void ReportProgress(const std::string& id, double progress, std::function<void(bool)> answer) override;
  void IncrementAchievement(const std::string& id, int steps, std::function<void(bool)> answer) override;
  void LoadAchievements(std::function<void(const std::vector<AchievementRecord>*)> answer) override;
  void ShowAchievementsUI() override { ++AchievementsScreensShown; }
  void ShowLeaderboardUI(const std::string&) override { ++LeaderboardScreensShown; }
  void OpenWithAutomaticConflictResolution(
      const std::string& name, DataSource source, ConflictResolutionStrategy strategy,
      std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)> answer) override;
  void ReadBinaryData(const SavedGameMetadata& game,
                      std::function<void(SavedGameRequestStatus, const std::vector<std::uint8_t>&)> answer) override;
  void CommitUpdate(const SavedGameMetadata& game, const std::string& description,
                    const std::vector<std::uint8_t>* coverImagePng, std::vector<std::uint8_t> data,
                    std::function<void(SavedGameRequestStatus, const SavedGameMetadata&)> answer) override;
  void Delete(const SavedGameMetadata& game, std::function<void()> done) override;
  void ShowSelectSavedGameUI(const std::string& title, int maxDisplayed, bool showCreate, bool showDelete,
                             std::function<void(SelectUIStatus, const SavedGameMetadata&)> answer) override;

  // Scripting: the next sign-ins, opens, reads and commits answer with these
  // statuses (one each, in order) instead of success.
  std::deque<SignInStatus> ScriptedSignIns;
  std::deque<SavedGameRequestStatus> ScriptedOpens;
  std::deque<SavedGameRequestStatus> ScriptedReads;
  std::deque<SavedGameRequestStatus> ScriptedCommits;
  // Activation fails with this text (empty: it succeeds).
  std::string ActivationFailure;

  // Holding: answers wait until Release runs them (a test's late answers);
  // otherwise they run at the start of the next frame or in Pump.
  bool HoldAnswers = false;
  // Runs the answers waiting; answers how many ran.
  int Pump();
  int Release() { return Pump(); }
  std::size_t WaitingAnswers() const { return _answers.size(); }

  // What the service keeps.
  std::map<std::string, std::vector<std::uint8_t>> Slots;
  std::map<std::string, AchievementRecord> Achievements;
  std::vector<std::string> Commits;  // slot names, in commit order
  std::vector<ConflictResolutionStrategy> OpenStrategies;
  int AchievementsScreensShown = 0;
  int LeaderboardScreensShown = 0;
  int PickerScreensShown = 0;
  bool Activated = false;

 private:
  void later(std::function<void()> answer);

  GamesServiceClient _games;
  bool _signedIn = false;
  std::deque<std::function<void()>> _answers;
  std::int64_t _clock = 1767000000;
};

}  // namespace services::playgames
