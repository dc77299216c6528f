#pragma once
// Fetches the feature-flag configuration from the backend's title data once
// the online login asks for it ("PlayfabReadyToFetchFeatureFlags"), applies
// it for this game version and platform, and answers flag questions. The
// login flow learns the outcome from "FeatureFlagsLoaded" or
// "LoadFeatureFlagsFailed"; a missing key or text that does not parse counts
// as a failure, so the login never waits forever.

#include <string>

#include "core/Singleton.h"
#include "core/persistence/ClientFeatureFlagSettings.h"
#include "core/persistence/FeatureFlag.h"
#include "services/playfab/PlayFabClientAPI.h"

class FeatureFlagManager : public Singleton<FeatureFlagManager> {
 public:
  static constexpr const char* FeatureFlagTitleDataKey = "FeatureFlags";

  void Initialize();
  bool IsFeatureEnabled(const FeatureFlag& featureFlag) const;
  void DebugSetManualFlagOverride(const FeatureFlag& featureFlag, bool flagEnabled) {
    _clientFeatureFlagSettings.SetOverride(featureFlag, flagEnabled);
  }
  void DebugClearManualFlagOverride(const FeatureFlag& featureFlag) {
    _clientFeatureFlagSettings.ClearOverride(featureFlag);
  }
  bool IsFlagDataLoaded() const { return _flagDataLoaded; }

  void OnPlayfabReadyToFetchFeatureFlags();

 protected:
  void OnDestroy() override;

 private:
  void fetch();
  void onGetTitleDataSuccess(const services::PlayFabClientAPI::TitleData& titleData);
  void onGetTitleDataError(const std::string& errorReport);
  void dispatch(const char* eventName) const;

  ClientFeatureFlagSettings _clientFeatureFlagSettings;
  bool _hasAddedEventListeners = false;
  bool _startedFlagFetch = false;
  bool _flagDataLoaded = false;
};
