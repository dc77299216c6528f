#pragma once
// The mobile games service as the rest of the game sees it: sign-in, the
// player's name on the service, a server access code for the backend login,
// the service's achievements and the cloud save slot. The facade owns one
// implementation, chosen when it is made: Google Play Games, or the
// do-nothing set when the splash scene forces it (every shipped run of this
// machine unless `--games-account` signs in to the stand-in service).
//
// The facade is made in the splash scene before the data repository and
// survives scene loads with it; a later facade object destroys itself.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Event.h"

class DataRepository;
class SaveDataContainer;
class MobileSplashScreenErrorManager;
class GameplayAchievement;

// The result of one sign-in attempt: the service's status (Success 0,
// InternalError 1, Canceled 2).
struct MobileSignInStatus {
  MobileSignInStatus(int status = 1) : SignInStatus(status), Success(status == 0) {}
  int SignInStatus;
  bool Success;
};

// The end of a read of the cloud slot: the restored container when the slot
// was read and decoded, else a fresh one.
struct OnCloudSaveLoadedEventArgs {
  OnCloudSaveLoadedEventArgs() = default;
  OnCloudSaveLoadedEventArgs(bool success, std::shared_ptr<::SaveDataContainer> container)
      : IsCloudSaveCastSuccess(success), SaveDataContainer(std::move(container)) {}
  bool IsCloudSaveCastSuccess = false;
  std::shared_ptr<::SaveDataContainer> SaveDataContainer;
};

// One achievement as the service lists it.
struct MobileAchievementRecord {
  std::string id;
  bool completed = false;
};

// The achievements side of the service. The three reports call back with the
// service's success; nothing calls back while signed out.
class IMobileAchievementsManager {
 public:
  virtual ~IMobileAchievementsManager() = default;
  virtual void RevealAchievement(const GameplayAchievement& achievement, std::function<void(bool)> callback) = 0;
  virtual void UnlockAchievement(const GameplayAchievement& achievement, std::function<void(bool)> callback) = 0;
  virtual void IncrementAchievement(const GameplayAchievement& achievement, int incrementValue,
                                    std::function<void(bool)> callback) = 0;
  // The callback gets no list when the service gave none.
  virtual void LoadAchievements(std::function<void(const std::vector<MobileAchievementRecord>*)> callback) = 0;
  virtual void ShowAchievementsUI() = 0;
  virtual void ShowLeaderboardsUI() = 0;
  virtual void ShowLeaderboardsUI(const std::string& leaderboardsID) = 0;
  // Pushes local completions to the service and takes the service's own.
  virtual void UpdateCloudAchievementsToLocal() = 0;
};

// The cloud-save side of the service.
class IMobileSavingManager {
 public:
  virtual ~IMobileSavingManager() = default;
  // The container of a failed open, or a fresh one on every call.
  virtual std::shared_ptr<::SaveDataContainer> LastLoadedSaveDataContainer() = 0;
  // Signed in: stores the container's cloud payload in the slot. Not signed in: nothing.
  virtual void SaveGame(const ::SaveDataContainer& dataToSave, const std::string& saveName) = 0;
  // Signed in: starts a read of the slot (its end raises
  // OnLoadingCloudSaveEnded) and answers true at once with a default
  // container. Not signed in: false and no container.
  virtual bool TryLoadGame(std::shared_ptr<::SaveDataContainer>& saveDataContainer, const std::string& saveName) = 0;
  virtual void DeleteGameData(const std::string& saveName) { (void)saveName; }
  // Signed in: deletes the slot, then reads "vornak_save" again; the
  // repository takes that read's immediate container. Not signed in: nothing.
  virtual void ResetGameData(DataRepository& dataRepository, const std::string& saveName) = 0;
  virtual void ShowSaveSelectionUI() {}

  engine::Event<const OnCloudSaveLoadedEventArgs&> OnLoadingCloudSaveEnded;
};

// One implementation of the service.
class IMobileServicesManager {
 public:
  virtual ~IMobileServicesManager() = default;
  virtual engine::Event<const MobileSignInStatus&>& OnSignInStatusChanged() = 0;
  virtual engine::Event<const std::string&>& OnInitializeException() = 0;
  virtual IMobileAchievementsManager& Achievements() = 0;
  virtual IMobileSavingManager& Saving() = 0;
  virtual bool IsAuthenticated() const = 0;
  virtual bool IsInitialized() const = 0;
  // Makes the sub-managers, activates the service and starts the sign-in.
  virtual void Init() = 0;
  virtual void OnMobileServicesButtonClick() = 0;
  virtual std::string GetUserDisplayName() const = 0;
  virtual void SignInManual() = 0;
  virtual void RetrySignIn() = 0;
  // The callback takes a one-time code for the backend login (a credential:
  // passed to the login only, never logged or stored).
  virtual void RequestServerAuthCode(std::function<void(const std::string& code)> callback) = 0;
};

class NullMobileAchievementsManager final : public IMobileAchievementsManager {
 public:
  void RevealAchievement(const GameplayAchievement&, std::function<void(bool)>) override {}
  void UnlockAchievement(const GameplayAchievement&, std::function<void(bool)>) override {}
  void IncrementAchievement(const GameplayAchievement&, int, std::function<void(bool)>) override {}
  void LoadAchievements(std::function<void(const std::vector<MobileAchievementRecord>*)>) override {}
  void ShowAchievementsUI() override {}
  void ShowLeaderboardsUI() override {}
  void ShowLeaderboardsUI(const std::string&) override {}
  void UpdateCloudAchievementsToLocal() override {}
};

class NullMobileSavingManager final : public IMobileSavingManager {
 public:
  std::shared_ptr<::SaveDataContainer> LastLoadedSaveDataContainer() override { return nullptr; }
  void SaveGame(const ::SaveDataContainer&, const std::string&) override {}
  bool TryLoadGame(std::shared_ptr<::SaveDataContainer>& saveDataContainer, const std::string&) override {
    saveDataContainer.reset();
    return false;
  }
  void ResetGameData(DataRepository&, const std::string&) override {}
};

// No service: never signed in, nothing raised, no code ever given.
class NullMobileServicesManager final : public IMobileServicesManager {
 public:
  engine::Event<const MobileSignInStatus&>& OnSignInStatusChanged() override { return _onSignInStatusChanged; }
  engine::Event<const std::string&>& OnInitializeException() override { return _onInitializeException; }
  IMobileAchievementsManager& Achievements() override { return _achievements; }
  IMobileSavingManager& Saving() override { return _saving; }
  bool IsAuthenticated() const override { return false; }
  bool IsInitialized() const override { return false; }
  void Init() override {
    _achievements = NullMobileAchievementsManager();
    _saving.OnLoadingCloudSaveEnded.RemoveAllListeners();
  }
  void OnMobileServicesButtonClick() override {}
  std::string GetUserDisplayName() const override { return {}; }
  const std::string& ServerAuthCode() const { return _empty; }
  void SignInManual() override {}
  void RetrySignIn() override {}
  void RequestServerAuthCode(std::function<void(const std::string&)>) override {}

 private:
  NullMobileAchievementsManager _achievements;
  NullMobileSavingManager _saving;
  engine::Event<const MobileSignInStatus&> _onSignInStatusChanged;
  engine::Event<const std::string&> _onInitializeException;
  std::string _empty;
};

class MobileServicesManager : public Singleton<MobileServicesManager>, public IMobileServicesManager {
 public:
  // The splash scene's setting: the do-nothing implementation whatever the
  // device has; with it the repository does not wait for a sign-in. A new
  // facade takes its `_forceNullAndroidMobileService` from here.
  static inline bool ForceNullImplementation = true;
  bool _forceNullAndroidMobileService = ForceNullImplementation;
  bool _forceNulliOSMobileService = false;
  engine::Ref<MobileSplashScreenErrorManager> _initError;

  // The facade's flag, or the scene setting while no facade exists.
  static bool IsForceNull();

  // The implementation the next facade takes instead of the Google Play one
  // over the current games-service client (null: that one), and that the
  // game uses while no facade exists (tests, tools).
  static void SetImplementation(std::shared_ptr<IMobileServicesManager> implementation);
  // The active implementation: the facade's, else the one set above (unless
  // forced null), else a do-nothing one.
  static IMobileServicesManager& Implementation();

  // The signed-in stand-in of this machine from now on: the player is
  // `account`, and server codes come from the backend at `backendUrl`.
  static void UseSignedInGamesService(const std::string& account, const std::string& backendUrl);

  engine::Event<const MobileSignInStatus&>& OnSignInStatusChanged() override {
    return active().OnSignInStatusChanged();
  }
  engine::Event<const std::string&>& OnInitializeException() override { return active().OnInitializeException(); }
  IMobileAchievementsManager& Achievements() override { return active().Achievements(); }
  IMobileSavingManager& Saving() override { return active().Saving(); }
  bool IsAuthenticated() const override { return active().IsAuthenticated(); }
  bool IsInitialized() const override { return active().IsInitialized(); }
  void Init() override { active().Init(); }
  void OnMobileServicesButtonClick() override { active().OnMobileServicesButtonClick(); }
  std::string GetUserDisplayName() const override { return active().GetUserDisplayName(); }
  void SignInManual() override { active().SignInManual(); }
  void RetrySignIn() override { active().RetrySignIn(); }
  void RequestServerAuthCode(std::function<void(const std::string& code)> callback) override {
    active().RequestServerAuthCode(std::move(callback));
  }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  IMobileServicesManager& active() const;

  std::shared_ptr<IMobileServicesManager> _servicesManager;
  static inline std::shared_ptr<IMobileServicesManager> _installed;
};
