#pragma once
// The device questions of the Android build: whether it runs on the desktop
// edition of the mobile games service (the system feature
// "com.google.android.play.feature.HPE_EXPERIENCE"), and the smallest screen
// width of the current display in density-independent pixels.
//
// On our desktop build there is no touch screen, so the desktop edition is
// where the game runs; the program argument "-google_play_pc=false" (or
// "=true") overrides that answer, as does SetGooglePlayGamesOnPCOverride.

#include <optional>
#include <span>
#include <string_view>

class GooglePlayPassManager {
 public:
  static bool IsGooglePlayGamesOnPC();
  // 0 where the device has no touch screen (a desktop): never a tablet.
  static int SmallestScreenWidthDp();
  // Switches off every adaptive frame-rate scaler, inactive ones included.
  static void DisableFrameRateScaler();

  static void SetGooglePlayGamesOnPCOverride(std::optional<bool> value) { _override = value; }
  // Reads "-google_play_pc=<true|false>" among the program arguments.
  static void ReadCommandLine(std::span<const char* const> arguments);

 private:
  static inline std::optional<bool> _override;
};
