/*
 * Answers the build questions that need the device or a name table.
 */
#include "core/GameVersionManager.h"

#include "engine/Log.h"
#include "platform/GooglePlayPassManager.h"

void GameVersionManager::Awake() {
  Singleton<GameVersionManager>::Awake();
  engine::Debug::LogWarning("Running game on console");
}

bool GameVersionManager::IsGooglePlayPCBuild() {
  // Other flavours answer false here without asking the device.
  if constexpr (!IsAndroidBuild()) return false;
  return GooglePlayPassManager::IsGooglePlayGamesOnPC();
}

bool GameVersionManager::IsTablet() {
  if constexpr (!IsAndroidBuild()) return false;
  return IsTabletWidth(GooglePlayPassManager::SmallestScreenWidthDp());
}

std::string GameVersionManager::GetTargetedPlatformName() {
  switch (kFlavour) {
    case BuildFlavour::Android: return "Android";
    case BuildFlavour::IOS: return "iOS";
    case BuildFlavour::Steam:
    case BuildFlavour::Itch:
    case BuildFlavour::Windows: return "Windows";
    case BuildFlavour::MacOS: return "OSX";
    case BuildFlavour::Switch: return "Switch";
    case BuildFlavour::XboxOne: return "XboxOne";
    case BuildFlavour::PS4: return "PS4";
    case BuildFlavour::MultiplayerServer: return "LinuxServer";
  }
  // Reached only when the flavour number matches no enumerator: 12 would be named "Android" here,
  // although IsAndroidBuild is false for it.
  return "Android";
}
