#pragma once
// The device questions of the Android build: whether it runs on the desktop
// edition of the mobile games service (the package manager's system feature
// "com.google.android.play.feature.HPE_EXPERIENCE", asked through the
// engine's Android bridge), and the smallest screen width of the current
// display in density-independent pixels.
//
// On our desktop build the bridge answers for the desktop edition; the
// program argument "-google_play_pc=false" (or "=true") changes that answer,
// as does SetGooglePlayGamesOnPCOverride.

#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "engine/AndroidJavaObject.h"

class GooglePlayPassManager {
 public:
  static constexpr std::string_view DesktopEditionFeature = "com.google.android.play.feature.HPE_EXPERIENCE";

  // Made on first use: keeps the package manager of the current activity.
  static GooglePlayPassManager& Instance();
  // Asks the package manager anew on every call; false inside the engine's editor.
  static bool IsGooglePlayGamesOnPC();
  // 0 where the device has no touch screen (a desktop): never a tablet.
  static int SmallestScreenWidthDp();
  // Switches off every adaptive frame-rate scaler, inactive ones included.
  static void DisableFrameRateScaler();

  // Whether the device reports the desktop edition's feature; none gives back the device's own answer.
  static void SetGooglePlayGamesOnPCOverride(std::optional<bool> value);
  // Reads "-google_play_pc=<true|false>" among the program arguments.
  static void ReadCommandLine(std::span<const char* const> arguments);

 private:
  GooglePlayPassManager();

  static inline std::unique_ptr<GooglePlayPassManager> _instance;
  // Null inside the engine's editor.
  engine::AndroidJavaObject _packageManager;
};
