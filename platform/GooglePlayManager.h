#pragma once
// Google Play Games as the mobile services facade's implementation: activates
// the service, signs the player in at start (and again on "Retry" or a manual
// sign-in), reports every answer, starts the cloud load after a successful
// sign-in and, on the PC edition, the key-map layer and the end of the
// frame-rate scalers. Its two sub-managers carry the service's achievements
// and saved games. It speaks to the service through a games-service client.

#include <memory>
#include <string>

#include "engine/Log.h"
#include "platform/MobileServicesManager.h"
#include "services/playgames/PlayGamesClient.h"

class GooglePlaySaveManager;

// The tagged log of the Google Play code.
class GooglePlayLogger {
 public:
  static constexpr const char* Tag = "Google Play";
  static void Log(std::string_view message) { engine::Debug::Log("{}: {}", Tag, message); }
  static void LogWarning(std::string_view message) { engine::Debug::LogWarning("{}: {}", Tag, message); }
  static void LogError(std::string_view message) { engine::Debug::LogError("{}: {}", Tag, message); }
};

// The service's achievements; nothing happens while the player is signed out.
class GooglePlayAchievementsManager final : public IMobileAchievementsManager {
 public:
  explicit GooglePlayAchievementsManager(std::shared_ptr<services::playgames::PlayGamesClient> client)
      : _client(std::move(client)) {}
  void RevealAchievement(const GameplayAchievement& achievement, std::function<void(bool)> callback) override;
  void UnlockAchievement(const GameplayAchievement& achievement, std::function<void(bool)> callback) override;
  void IncrementAchievement(const GameplayAchievement& achievement, int incrementValue,
                            std::function<void(bool)> callback) override;
  void LoadAchievements(std::function<void(const std::vector<MobileAchievementRecord>*)> callback) override;
  void ShowAchievementsUI() override;
  void ShowLeaderboardsUI() override;
  void ShowLeaderboardsUI(const std::string& leaderboardsID) override;
  void UpdateCloudAchievementsToLocal() override;

 private:
  bool signedIn() const { return _client->IsAuthenticated(); }
  std::shared_ptr<services::playgames::PlayGamesClient> _client;
};

class GooglePlayManager final : public IMobileServicesManager {
 public:
  explicit GooglePlayManager(std::shared_ptr<services::playgames::PlayGamesClient> client);
  ~GooglePlayManager() override;

  engine::Event<const MobileSignInStatus&>& OnSignInStatusChanged() override { return _onSignInStatusChanged; }
  engine::Event<const std::string&>& OnInitializeException() override { return _onInitializeException; }
  IMobileAchievementsManager& Achievements() override;
  IMobileSavingManager& Saving() override;
  bool IsAuthenticated() const override { return _client->IsAuthenticated(); }
  bool IsInitialized() const override { return _isInitialized; }
  void Init() override;
  void OnMobileServicesButtonClick() override;
  std::string GetUserDisplayName() const override { return _client->GetUserDisplayName(); }
  void SignInManual() override;
  void RetrySignIn() override { SignInGPGSAtStart(); }
  void RequestServerAuthCode(std::function<void(const std::string& code)> callback) override;
  bool IsMultiplayerGamingRestricted() const { return false; }

  void InitializePlayGamesPlatform();
  void SignInGPGSAtStart();
  void ProcessAuthentication(services::playgames::SignInStatus status);
  void LogSignInStatus(services::playgames::SignInStatus status);

 private:
  std::shared_ptr<services::playgames::PlayGamesClient> _client;
  std::unique_ptr<GooglePlayAchievementsManager> _gpgsAchievementsManager;
  std::unique_ptr<GooglePlaySaveManager> _gpgsSaveManager;
  bool _isInitialized = false;
  engine::Event<const MobileSignInStatus&> _onSignInStatusChanged;
  engine::Event<const std::string&> _onInitializeException;
  // Answers that arrive after this manager is gone are dropped.
  std::shared_ptr<GooglePlayManager*> _alive;
};
