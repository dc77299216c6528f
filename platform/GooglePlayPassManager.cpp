/*
 * Asks Android through the engine's Java bridge whether the game runs on the PC edition, lets a
 * program argument change the bridge's answer, and switches off frame-rate scalers.
 */
#include "platform/GooglePlayPassManager.h"

#include <string>

#include "core/GameVersionManager.h"
#include "engine/core/GameObject.h"
#include "platform/AdaptiveFrameRateScaler.h"

// In the editor _packageManager stays null, which is why IsGooglePlayGamesOnPC tests for the
// editor before it calls through it.
GooglePlayPassManager::GooglePlayPassManager() {
  if (GameVersionManager::IsEngineEditor()) return;
  const engine::AndroidJavaClass player(engine::AndroidJavaClass::PlayerClassName);
  const engine::AndroidJavaObject activity = player.GetStatic("currentActivity");
  _packageManager = activity.CallObject("getPackageManager");
}

GooglePlayPassManager& GooglePlayPassManager::Instance() {
  if (_instance == nullptr) _instance.reset(new GooglePlayPassManager());
  return *_instance;
}

bool GooglePlayPassManager::IsGooglePlayGamesOnPC() {
  if (GameVersionManager::IsEngineEditor()) return false;
  return Instance()._packageManager.CallBool("hasSystemFeature", DesktopEditionFeature);
}

int GooglePlayPassManager::SmallestScreenWidthDp() { return 0; }

void GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(std::optional<bool> value) {
  if (value.has_value())
    engine::AndroidJavaObject::SetSystemFeature(DesktopEditionFeature, *value);
  else
    engine::AndroidJavaObject::ResetSystemFeatures();
}

void GooglePlayPassManager::ReadCommandLine(std::span<const char* const> arguments) {
  constexpr std::string_view kKey = "-google_play_pc=";
  for (const char* argument : arguments) {
    if (argument == nullptr) continue;
    const std::string_view text(argument);
    if (!text.starts_with(kKey)) continue;
    std::string_view value = text.substr(kKey.size());
    // A second '=' ends the value: "-google_play_pc=true=x" gives "true". Without one, find
    // returns npos and substr keeps the whole text.
    value = value.substr(0, value.find('='));
    // The match is exact, so "True" or an empty value changes nothing. If several arguments are
    // valid, the last one wins.
    if (value == "true") SetGooglePlayGamesOnPCOverride(true);
    if (value == "false") SetGooglePlayGamesOnPCOverride(false);
  }
}

void GooglePlayPassManager::DisableFrameRateScaler() {
  // Reaches just the scalers that exist now; one created later keeps its own state.
  for (AdaptiveFrameRateScaler* scaler : engine::FindObjectsOfType<AdaptiveFrameRateScaler>(true))
    scaler->SetEnabled(false);
}
