#pragma once
// The local player's backend (PlayFab) login, before any online play: the
// games service's one-time code is redeemed for a session, the maintenance
// check runs, the block list is loaded, the display name set, and the
// feature flags are fetched; only when they have loaded is the login
// announced ("PlayfabLoginSuccess"). It keeps the identity every online part
// uses, and uploads the block list when the player changes it.
//
// A scene singleton; the login state lives in statics, so it survives the
// reload of the gameplay scene.

#include <memory>
#include <string>

#include "core/GlobalEventManager.h"
#include "core/Singleton.h"
#include "core/persistence/records/BlockListData.h"
#include "engine/core/Routine.h"
#include "flow/GameModeManager.h"
#include "online/MultiplayerLoginErrorData.h"
#include "services/playfab/PlayFabClientAPI.h"

class MultiplayerLoginManager : public Singleton<MultiplayerLoginManager> {
 public:
  // Set by a successful backend login; never cleared.
  static inline bool _isLoggedinToPlayfab = false;
  static inline std::string _playFabID;
  static inline services::EntityKey _entity;
  // The local player's block list; the loaded one replaces it after login.
  static inline std::shared_ptr<BlockListData> _blockList;
  // The last login failed because the account is banned.
  static inline bool _isBanned = false;
  // Set only when "PlayfabLoginSuccess" went out; cleared when a login starts
  // or fails. What online play waits on before it asks for a match.
  static inline bool _hasLoginSucceeded = false;
  static constexpr const char* PlayFabPermabanTimeString = "Indefinite";

  // Starts the login; the flag has no effect in this client.
  static void AuthorizeWithPlayfab(bool tryResolvePrivileges);
  static bool IsLoggedIntoPlayfab() { return _isLoggedinToPlayfab; }
  static bool HasLoginSucceeded() { return _hasLoginSucceeded; }
  static bool IsBanned() { return _isBanned; }
  static const std::string& GetLocalPlayFabID() { return _playFabID; }
  static const services::EntityKey& GetPlayFabEntity() { return _entity; }
  // The local id in the modes whose upgrades live in the replicated records,
  // else empty (the current game data is meant).
  static std::string GetLocalPlayFabIDForUpgrades() {
    return GameModeManager::UsesMultiplayerUpgrades() ? _playFabID : std::string();
  }
  static BlockListData& GetLocalPlayerBlockList();
  static const BlockListData* GetBlockList() { return _blockList.get(); }
  // Uploads the block list: a burst of calls sends once; unless `instant` it
  // waits 5 s first; at most `retries` attempts, 5 s apart.
  static void UpdateLocalPlayerBlockList(bool instant, int retries);
  int GetLoginFailureCode() const { return _loginFailErrorCode; }
  const std::string& GetPlayfabLoginErrorMessage() const { return _loginFailureErrorDetails; }
  // Called on "ExitGame"; nothing to do.
  void LogOut() {}

  // The ban details of a refused login: stored in the player data when they parse.
  static void processBanDetailsForLoginError(const services::PlayFabError& error);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void authorize();
  void onLoginSuccess(const services::LoginResult& result);
  void checkMaintanceOnServer();
  void onMaintenance(bool active, const std::string& message);
  void loadBlockList();
  void setDisplayNameThenFetchFlags();
  void failWithReason(int code, const std::string& reasonKey);
  void failWithError(const services::PlayFabError& error);
  void onFeatureFlagsLoaded();
  void onLoadFeatureFlagsFailed();
  void onExitGame() { LogOut(); }
  engine::Routine updateBlockListRoutine(bool instant, int retries);
  static void uploadBlockList(std::function<void()> onSuccess,
                              std::function<void(const services::PlayFabError&)> onError);
  void listen(bool add);

  int _loginFailErrorCode = static_cast<int>(services::PlayFabErrorCode::Unknown);
  std::string _loginFailureErrorDetails;
  engine::RoutineHandle _updateBlockListRoutine;
  bool _hasUpdateRoutine = false;
  bool _listening = false;
};
