/*
 * Waits for the login's event, requests the title data once, and passes the parsed configuration
 * to the client flag settings. The reply ends in one of two handlers, and each dispatches events
 * so that the login can go on. Initialize has to run before the login's event is sent, or nothing
 * listens for it; OnDestroy takes the listener away again.
 */
#include "core/persistence/FeatureFlagManager.h"

#include <exception>

#include "core/ErrorManager.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/VersionNumberManager.h"
#include "engine/Log.h"
#include "platform/AnalyticsManager.h"

namespace {

std::string gameVersion() {
  VersionNumberManager* versions = VersionNumberManager::Instance();
  return versions != nullptr ? versions->GetVersionString() : std::string{};
}

}  // namespace

void FeatureFlagManager::Initialize() {
  // Repeated calls add the listener just once. With no event manager yet, the mark stays unset, so
  // a later call can still register.
  if (_hasAddedEventListeners) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  events->AddEventListener(
      GlobalEvents::PlayfabReadyToFetchFeatureFlags,
      engine::Delegate<void()>::Bind(this, &FeatureFlagManager::OnPlayfabReadyToFetchFeatureFlags));
  _hasAddedEventListeners = true;
}

void FeatureFlagManager::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(
        GlobalEvents::PlayfabReadyToFetchFeatureFlags,
        engine::Delegate<void()>::Bind(this, &FeatureFlagManager::OnPlayfabReadyToFetchFeatureFlags));
  }
  _hasAddedEventListeners = false;
}

bool FeatureFlagManager::IsFeatureEnabled(const FeatureFlag& featureFlag) const {
  // An early question gets a warning but still an answer, taken from the settings as they stand
  // before the title data is applied.
  if (!_flagDataLoaded) {
    engine::Debug::LogWarning(
        "[FeatureFlagManager] Tried to check a feature flag before the FeatureFlagManager was initialized: " +
        featureFlag.FlagId() + ".");
  }
  return _clientFeatureFlagSettings.IsFeatureEnabled(featureFlag);
}

void FeatureFlagManager::OnPlayfabReadyToFetchFeatureFlags() {
  // Data that is already loaded is announced again without a new request, so a login that asks a
  // second time also gets its event.
  if (_flagDataLoaded) {
    dispatch(GlobalEvents::FeatureFlagsLoaded);
  } else if (!_startedFlagFetch) {
    fetch();
  }
}

void FeatureFlagManager::fetch() {
  if (_startedFlagFetch) {
    engine::Debug::LogWarning("[FeatureFlagManager] Fetching feature flags while a request is already in flight.");
  }
  _startedFlagFetch = true;
  // The reply can arrive after this manager is gone, so the callbacks hold a Ref and check it
  // instead of using a raw this pointer.
  const engine::Ref<FeatureFlagManager> self(this);
  services::PlayFabClientAPI::GetTitleData(
      {FeatureFlagTitleDataKey},
      [self](const services::PlayFabClientAPI::TitleData& titleData) {
        if (FeatureFlagManager* manager = self.get()) manager->onGetTitleDataSuccess(titleData);
      },
      [self](const std::string& errorReport) {
        if (FeatureFlagManager* manager = self.get()) manager->onGetTitleDataError(errorReport);
      });
}

void FeatureFlagManager::onGetTitleDataSuccess(const services::PlayFabClientAPI::TitleData& titleData) {
  const auto found = titleData.find(FeatureFlagTitleDataKey);
  if (found == titleData.end()) {
    engine::Debug::LogWarning("[FeatureFlagManager] No feature flag data found in PlayFab Title Data");
    // A missing key takes the same route as a failed request, which gives the login its failure
    // event.
    onGetTitleDataError("the title data has no \"FeatureFlags\" key");
    return;
  }
  FeatureFlagConfig config;
  try {
    config = FeatureFlagConfig::Parse(found->second);
  } catch (const std::exception& e) {
    // The raw text is logged together with the exception, so that the report shows what failed to
    // parse.
    if (ErrorManager* errors = ErrorManager::Instance()) errors->LogExceptionWithoutPausingGame(e, found->second);
    onGetTitleDataError(std::string("the feature flag data does not parse: ") + e.what());
    return;
  }
  // The order matters: the values are applied and the loaded mark is set before the event goes
  // out, so a listener that asks for a flag at once gets the new value and no warning.
  _clientFeatureFlagSettings.ApplyConfig(config, gameVersion(), GameVersionManager::GetPlatformName());
  engine::Debug::Log("[FeatureFlagManager] Successfully initialized feature flags");
  _flagDataLoaded = true;
  dispatch(GlobalEvents::FeatureFlagsLoaded);
}

// Shared end of a failed request, a missing key and text that does not parse. The loaded mark
// stays false, and the flag settings are left as they were.
void FeatureFlagManager::onGetTitleDataError(const std::string& errorReport) {
  dispatch(GlobalEvents::LoadFeatureFlagsFailed);
  engine::Debug::LogWarning("[FeatureFlagManager] Failed to load feature flag data from PlayFab Title Data: " +
                            errorReport);
  AnalyticsManager::LogNonCrashingError("FeatureFlagManager.onGetTitleDataError", errorReport);
  dispatch(GlobalEvents::PlayfabTitleDataFail);
}

void FeatureFlagManager::dispatch(const char* eventName) const {
  if (GlobalEventManager* events = GlobalEventManager::Instance()) events->Dispatch(eventName);
}
