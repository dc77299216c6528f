/*
 * Carries a PlayFab login through a chain of asynchronous calls, each step started from the reply
 * to the one before: auth code, login, maintenance script, block list, display name. The chain
 * then hands over by an event and resumes when the feature flags event arrives, which settles
 * whether the login counts. Replies can come after the manager is gone, so callbacks that need the
 * instance hold an engine::Ref and test it first, while static state can be written without one.
 * Beside the chain, a delayed routine uploads the block list, and the list still waiting is sent
 * on destruction.
 */
#include "online/MultiplayerLoginManager.h"

#include <stdexcept>

#include "core/GameVersionManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/JsonMapping.h"
#include "engine/Log.h"
#include "online/PlayFabPlayerDataManager.h"
#include "platform/AnalyticsManager.h"
#include "platform/MobileServicesManager.h"
#include "ui/text/LocalizationManager.h"

namespace {

using Callback = GlobalEventManager::Callback;

// Without an event manager the event is dropped, so callers need no check of their own.
void dispatch(const char* name) {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(name);
}

void dispatchLoginError(const MultiplayerLoginErrorData& data) {
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::MultiplayerLoginError, data);
}

// Changes only the log line; both failure paths put it before their reason.
const char* ticketFailurePrefix() {
  return GameVersionManager::IsSteamBuild() ? "Steam Ticket Failure Response: " : "Ticket Failure Response: ";
}

}  // namespace

void MultiplayerLoginManager::Awake() { Singleton<MultiplayerLoginManager>::Awake(); }

void MultiplayerLoginManager::Start() { listen(true); }

// The flag is true only while an upload is still waiting, as the routine clears it just before
// sending. An upload already under way is therefore not sent a second time here.
void MultiplayerLoginManager::OnDestroy() {
  listen(false);
  if (_hasUpdateRoutine) {
    // Leaving the scene with a change not yet sent: it goes now, once.
    StopRoutine(_updateBlockListRoutine);
    _hasUpdateRoutine = false;
    // Neither callback captures the manager, so a reply that comes after its destruction touches
    // nothing of it. A failure here is logged and not retried.
    uploadBlockList([] { engine::Debug::Log("Successfully updated user block list"); },
                    [](const services::PlayFabError& error) {
                      engine::Debug::LogWarning("Error updating user block list (retries: 0): {} - {}", error.Error,
                                                error.ErrorMessage);
                    });
  }
}

// Adds or removes all three listeners together. Asking for the state already in force does
// nothing, so repeated calls register no duplicates; with no event manager, _listening keeps its
// value.
void MultiplayerLoginManager::listen(bool add) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || add == _listening) return;
  // Bound afresh on each call, so removal depends on the same object and method being named here
  // as when the listener was added.
  const Callback exit = Callback::Bind(this, &MultiplayerLoginManager::onExitGame);
  const Callback loaded = Callback::Bind(this, &MultiplayerLoginManager::onFeatureFlagsLoaded);
  const Callback failed = Callback::Bind(this, &MultiplayerLoginManager::onLoadFeatureFlagsFailed);
  if (add) {
    events->AddEventListener(GlobalEvents::ExitGame, exit);
    events->AddEventListener(GlobalEvents::FeatureFlagsLoaded, loaded);
    events->AddEventListener(GlobalEvents::LoadFeatureFlagsFailed, failed);
  } else {
    events->RemoveEventListener(GlobalEvents::ExitGame, exit);
    events->RemoveEventListener(GlobalEvents::FeatureFlagsLoaded, loaded);
    events->RemoveEventListener(GlobalEvents::LoadFeatureFlagsFailed, failed);
  }
  _listening = add;
}

// Creates an empty list on first use, so the caller gets a valid reference even before a login.
// Don't keep that reference across a login: loadBlockList swaps in another list, and the old one
// may be freed.
BlockListData& MultiplayerLoginManager::GetLocalPlayerBlockList() {
  if (!_blockList) _blockList = std::make_shared<BlockListData>();
  return *_blockList;
}

void MultiplayerLoginManager::AuthorizeWithPlayfab(bool tryResolvePrivileges) {
  (void)tryResolvePrivileges;
  engine::Debug::Log("[MultiplayerLoginManager] AuthorizeWithPlayfab _isLoggedinToPlayfab :{}", _isLoggedinToPlayfab);
  MultiplayerLoginManager* manager = Instance();
  if (manager == nullptr) {
    engine::Debug::Log("[MultiplayerLoginManager] no login manager in the scene; no login");
    return;
  }
  manager->authorize();
}

// Lets only Android builds reach the login. Editor, Steam, console and iOS builds return quietly,
// and a build that is none of these and not mobile either throws.
void MultiplayerLoginManager::authorize() {
  if (GameVersionManager::IsEngineEditor() || GameVersionManager::IsSteamBuild()) return;
  if (!GameVersionManager::IsConsoleOrMobileBuild()) throw std::logic_error("Undefined Playfab login platform!");
  if (GameVersionManager::IsConsoleBuild() || GameVersionManager::IsIOSBuild()) return;
  // Reached only by a build that counts as mobile but is neither iOS nor Android.
  if (!GameVersionManager::IsAndroidBuild()) {
    engine::Debug::LogError(
        "[MultiplayerLoginManager AuthorizeWithPlayfab Error] Unknown platform, we can not log into playfab");
    return;
  }
  engine::Debug::Log("Loggin with Google Play to Playfab...");
  // Cleared before the first request, so a success left from an earlier login doesn't stand while
  // this one is still running.
  _hasLoginSucceeded = false;
  IMobileServicesManager& mobile = MobileServicesManager::Implementation();
  if (!mobile.IsAuthenticated()) {
    engine::Debug::Log("Attempt to log to PlayFab failed");
    return;
  }
  const engine::Ref<MultiplayerLoginManager> self(this);
  mobile.RequestServerAuthCode([self](const std::string& code) {
    // The code is a credential: it goes to the login and nowhere else.
    services::PlayFabClientAPI::LoginWithGooglePlayGamesServices(
        code, true,
        [self](const services::LoginResult& result) {
          if (MultiplayerLoginManager* manager = self.get()) manager->onLoginSuccess(result);
        },
        [self](const services::PlayFabError& error) {
          if (MultiplayerLoginManager* manager = self.get()) manager->failWithError(error);
        });
  });
}

// Stores the identity before going on, because loadBlockList asks for the data of _playFabID. The
// login is not announced yet: _hasLoginSucceeded stays false until the feature flags load.
void MultiplayerLoginManager::onLoginSuccess(const services::LoginResult& result) {
  engine::Debug::Log("PlayFab Login = Success");
  _isLoggedinToPlayfab = true;
  _playFabID = result.PlayFabId;
  _entity = result.Entity;
  checkMaintanceOnServer();
}

// Only an explicit boolean false lets the login continue. A null result, a missing or non-boolean
// flag and a failed script call all count as maintenance. For example, {"MaintanceEnabled": false}
// goes on to the block list, while {"MaintanceEnabled": "false"} holds a string and ends the
// login.
void MultiplayerLoginManager::checkMaintanceOnServer() {
  const engine::Ref<MultiplayerLoginManager> self(this);
  services::PlayFabClientAPI::ExecuteCloudScript(
      "CheckMaintance", nullptr, false,
      [self](const services::FunctionExecutionResult& result) {
        MultiplayerLoginManager* manager = self.get();
        if (manager == nullptr) return;
        // Stays in place when the reply has no MessageID string.
        std::string message = "I failed";
        if (result.FunctionResult.is_null()) {
          engine::Debug::Log("CheckMaintanceOnServer CheckMaintanceOnServer result: jsonResult is null");
          manager->onMaintenance(true, message);
          return;
        }
        engine::Debug::Log("CheckMaintanceOnServer result: " + result.FunctionResult.dump());
        const nlohmann::json& value = result.FunctionResult;
        // Presence and type are tested before reading, since get<std::string>() throws on a value
        // of another type.
        if (value.is_object() && value.contains("MessageID") && value["MessageID"].is_string())
          message = value["MessageID"].get<std::string>();
        if (!value.is_object() || !value.contains("MaintanceEnabled") || !value["MaintanceEnabled"].is_boolean()) {
          engine::Debug::Log("CheckMaintanceOnServer Result maintanceEnabledResult == null " + message);
          manager->onMaintenance(true, message);
          return;
        }
        const bool enabled = value["MaintanceEnabled"].get<bool>();
        if (enabled) {
          engine::Debug::Log("CheckMaintanceOnServer Result cloud !! script, {} {}", true, message);
        } else {
          engine::Debug::Log("CheckMaintanceOnServer Result cloud script, {} {}", false, message);
        }
        manager->onMaintenance(enabled, message);
      },
      [self](const services::PlayFabError& error) {
        if (MultiplayerLoginManager* manager = self.get()) manager->onMaintenance(true, error.ErrorMessage);
      });
}

// The message goes only to the log; the player sees the translation of "multiplayerDownMessage"
// instead.
void MultiplayerLoginManager::onMaintenance(bool active, const std::string& message) {
  if (active) {
    engine::Debug::Log("We have Active Maintance ({})", message);
    failWithReason(static_cast<int>(services::PlayFabErrorCode::ServiceUnavailable), "multiplayerDownMessage");
    return;
  }
  engine::Debug::Log("Maintance is Inactive");
  loadBlockList();
}

// The block list can't fail the login: a missing, empty or unreadable value, or a failed request,
// gives an empty list and the chain goes on.
void MultiplayerLoginManager::loadBlockList() {
  engine::Debug::Log("MultiplayerLoginManager - Retriving block list. ");
  const engine::Ref<MultiplayerLoginManager> self(this);
  services::PlayFabClientAPI::GetUserData(
      _playFabID, {"BlockList"},
      [self](const services::PlayFabClientAPI::UserData& data) {
        engine::Debug::Log("MultiplayerLoginManager - Block list retrieved. ");
        auto list = std::make_shared<BlockListData>();
        const auto found = data.find("BlockList");
        if (found != data.end() && !found->second.Value.empty()) {
          try {
            *list = JsonMapping::Deserialize<BlockListData>(found->second.Value, JsonSettings::Untyped());
          } catch (const std::exception& e) {
            // Reset in full, so nothing half-read from the stored text is kept.
            engine::Debug::LogWarning("MultiplayerLoginManager - the stored block list does not read: {}", e.what());
            *list = BlockListData{};
          }
        }
        // The list is static and is replaced even if the manager is gone; only the next step needs
        // the instance.
        _blockList = list;
        if (MultiplayerLoginManager* manager = self.get()) manager->setDisplayNameThenFetchFlags();
      },
      [self](const services::PlayFabError&) {
        engine::Debug::Log("MultiplayerLoginManager - Error retrieving block list. ");
        _blockList = std::make_shared<BlockListData>();
        if (MultiplayerLoginManager* manager = self.get()) manager->setDisplayNameThenFetchFlags();
      });
}

// Both outcomes of the name change send the same event, so a refused name delays the login but
// doesn't stop it.
void MultiplayerLoginManager::setDisplayNameThenFetchFlags() {
  if (!GameVersionManager::IsMobileBuild()) {
    dispatch(GlobalEvents::PlayfabReadyToFetchFeatureFlags);
    return;
  }
  const std::string name = MobileServicesManager::Implementation().GetUserDisplayName();
  services::PlayFabClientAPI::UpdateUserTitleDisplayName(
      name,
      [](const std::string& shown) {
        engine::Debug::Log("The player's display name is now: " + shown);
        dispatch(GlobalEvents::PlayfabReadyToFetchFeatureFlags);
      },
      [](const services::PlayFabError& error) {
        engine::Debug::LogWarning("--Failed to change display name report here:" + error.GenerateErrorReport());
        dispatch(GlobalEvents::PlayfabReadyToFetchFeatureFlags);
      });
}

void MultiplayerLoginManager::onFeatureFlagsLoaded() {
  // Set before the event, so a listener that asks HasLoginSucceeded() gets true.
  _hasLoginSucceeded = true;
  dispatch(GlobalEvents::PlayfabLoginSuccess);
}

// Sends only the fail event; the stored error code and details keep their values, and no
// MultiplayerLoginError goes out.
void MultiplayerLoginManager::onLoadFeatureFlagsFailed() {
  _hasLoginSucceeded = false;
  dispatch(GlobalEvents::PlayfabLoginFail);
}

// For failures decided by this client rather than reported as a PlayFabError. The key is stored,
// logged and sent to analytics untranslated; only the error event carries its translation.
void MultiplayerLoginManager::failWithReason(int code, const std::string& reasonKey) {
  engine::Debug::Log("PlayFab Login = Fail");
  _loginFailErrorCode = code;
  _loginFailureErrorDetails = reasonKey;
  _isBanned = false;
  _hasLoginSucceeded = false;
  // Dispatched after the fields above are set, so listeners can read the code, details and ban
  // flag of this failure.
  dispatch(GlobalEvents::PlayfabLoginFail);
  dispatchLoginError(MultiplayerLoginErrorData{LocalizationManager::GetTranslatedString("CONNECTION ERROR"),
                                               LocalizationManager::GetTranslatedString(reasonKey), ""});
  AnalyticsManager::LogNonCrashingError("PlayfabLoginFail", reasonKey);
  engine::Debug::Log(ticketFailurePrefix() + reasonKey);
}

// The backend's own message goes to the stored details, and its report to analytics and the log;
// the error event carries general connection texts instead.
void MultiplayerLoginManager::failWithError(const services::PlayFabError& error) {
  engine::Debug::Log("PlayFab Login = Fail");
  _loginFailErrorCode = error.Error;
  _loginFailureErrorDetails = error.ErrorMessage;
  _isBanned = error.Is(services::PlayFabErrorCode::AccountBanned);
  _hasLoginSucceeded = false;
  dispatch(GlobalEvents::PlayfabLoginFail);
  // Falls between the two failure events, so a ban record that parses is stored before
  // MultiplayerLoginError goes out.
  if (_isBanned) processBanDetailsForLoginError(error);
  // Only a desktop-store build needs its store's connection; others need the internet's.
  const char* title =
      GameVersionManager::IsSteamBuild() ? "requires connection to steam" : "Check your internet connection";
  dispatchLoginError(MultiplayerLoginErrorData{LocalizationManager::GetTranslatedString(title),
                                               LocalizationManager::GetTranslatedString("connectionErrorNoConnection"),
                                               ""});
  AnalyticsManager::LogNonCrashingError("PlayfabLoginFail", error.GenerateErrorReport());
  engine::Debug::Log(ticketFailurePrefix() + error.GenerateErrorReport());
}

// Reads only the first detail entry: its key is the ban reason, expected as a JSON object, and the
// first of its values is the expiry.
void MultiplayerLoginManager::processBanDetailsForLoginError(const services::PlayFabError& error) {
  if (error.ErrorDetails.empty()) return;
  const auto& [reason, expiries] = error.ErrorDetails.front();
  // The empty tests guard the front() calls, which are undefined on empty containers. A reason in
  // plain text ends here without a report, unlike JSON that fails to parse.
  if (reason.empty() || reason.front() != '{' || expiries.empty()) return;
  std::string problem;
  std::optional<BanOrWarningMessage> record = BanOrWarningMessage::FromJson(reason, problem);
  if (record) {
    // "Indefinite" sets NumDays to 0 and leaves BanDateTime as the record had it. Any other expiry
    // must parse as a date and overwrites BanDateTime; if it doesn't, the whole record is
    // discarded.
    if (expiries.front() == PlayFabPermabanTimeString) {
      record->NumDays = 0;
    } else if (!BanOrWarningMessage::ParseDateTime(expiries.front(), record->BanDateTime)) {
      record.reset();
      problem = "the ban's expiry \"" + expiries.front() + "\" is no date";
    }
  }
  // Unreadable JSON and an unreadable expiry both end here, with problem saying which it was.
  if (!record) {
    AnalyticsManager::LogNonCrashingError("Parsing ban details", problem);
    return;
  }
  record->IsWarning = false;
  // Stored before the event, so listeners find the record in the player data.
  PlayFabPlayerDataManager::SetBanOrWarningMessage(*record);
  dispatch(GlobalEvents::PlayfabPlayerBanOrWarningFound);
}

// Serializes the list at the moment of the call, so changes made during the wait are included. The
// settings match those loadBlockList reads with.
void MultiplayerLoginManager::uploadBlockList(std::function<void()> onSuccess,
                                              std::function<void(const services::PlayFabError&)> onError) {
  // Private: no other player's client reads whom this player blocked.
  services::PlayFabClientAPI::UpdateUserData(
      {{"BlockList", JsonMapping::Serialize(GetLocalPlayerBlockList(), JsonSettings::Untyped())}}, "Private",
      std::move(onSuccess), std::move(onError));
}

// Each call cancels the waiting upload and starts the wait again, with its own retry count.
// Non-instant calls at 0, 2 and 4 seconds give one upload, at about 9 seconds, holding all three
// changes.
void MultiplayerLoginManager::UpdateLocalPlayerBlockList(bool instant, int retries) {
  MultiplayerLoginManager* manager = Instance();
  if (manager == nullptr) return;
  if (manager->_hasUpdateRoutine) manager->StopRoutine(manager->_updateBlockListRoutine);
  // Set before the start because the routine clears it itself; set afterwards, it could stay true
  // for a routine that had already finished.
  manager->_hasUpdateRoutine = true;
  manager->_updateBlockListRoutine = manager->StartRoutine(manager->updateBlockListRoutine(instant, retries));
}

// Makes one attempt; a failure starts a new routine with one retry fewer. With instant true and
// retries 3, the first upload goes at once and the next two each follow a failure by 5 seconds. A
// third failure passes 0, which ends here without sending.
engine::Routine MultiplayerLoginManager::updateBlockListRoutine(bool instant, int retries) {
  if (retries < 1) {
    _hasUpdateRoutine = false;
    co_return;
  }
  if (!instant) co_await engine::Wait::Seconds(5.0f);
  // Cleared before sending, so a later change starts its own routine instead of stopping this one.
  _hasUpdateRoutine = false;  // from here the upload is under way
  const engine::Ref<MultiplayerLoginManager> self(this);
  uploadBlockList([] { engine::Debug::Log("Successfully updated user block list"); },
                  [self, retries](const services::PlayFabError& error) {
                    engine::Debug::LogWarning("Error updating user block list (retries: {}): {} - {}", retries - 1,
                                              error.Error, error.ErrorMessage);
                    // No retry once the manager is gone, as there is no instance to run the
                    // routine.
                    if (self.get() != nullptr) UpdateLocalPlayerBlockList(false, retries - 1);
                  });
}
