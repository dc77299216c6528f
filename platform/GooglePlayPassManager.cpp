#include "platform/GooglePlayPassManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "platform/AdaptiveFrameRateScaler.h"

namespace {
// The desktop build has no touch screen; the device layer has no query for one.
constexpr bool kDeviceHasTouchScreen = false;
}  // namespace

bool GooglePlayPassManager::IsGooglePlayGamesOnPC() {
  if (_override.has_value()) return *_override;
  return !kDeviceHasTouchScreen;
}

int GooglePlayPassManager::SmallestScreenWidthDp() { return 0; }

void GooglePlayPassManager::ReadCommandLine(std::span<const char* const> arguments) {
  constexpr std::string_view kKey = "-google_play_pc=";
  for (const char* argument : arguments) {
    if (argument == nullptr) continue;
    const std::string_view text(argument);
    if (!text.starts_with(kKey)) continue;
    std::string_view value = text.substr(kKey.size());
    value = value.substr(0, value.find('='));
    if (value == "true") _override = true;
    if (value == "false") _override = false;
  }
}

void GooglePlayPassManager::DisableFrameRateScaler() {
  for (AdaptiveFrameRateScaler* scaler : engine::FindObjectsOfType<AdaptiveFrameRateScaler>(true))
    scaler->SetEnabled(false);
}
