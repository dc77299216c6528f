#include "platform/GooglePlayManager.h"

#include "core/GameVersionManager.h"
#include "engine/Log.h"
#include "input/InputSDKInitialization.h"
#include "platform/MobileServicesManager.h"

void GooglePlayManager::ProcessAuthentication(const MobileSignInStatus& status) {
  if (!status.Success) return;
  if (GameVersionManager::IsGooglePlayPCBuild()) {
    GoogleInputSDK::InputSDKInitialization::Initialize();
  } else {
    engine::Debug::LogWarning("This build is not googlePlayPC so GoogleInputSDK was not initialized");
  }
}
