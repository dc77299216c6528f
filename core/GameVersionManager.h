#pragma once
// Which flavour the running build is. Every answer is a constant fixed when
// the build is made, so the code paths of other flavours stay compiled in
// behind them; only IsGooglePlayPCBuild and IsTablet ask the device.
//
// Our Linux build is the Android flavour run on a desktop. Another flavour is
// chosen with the compile definition VORNAK_BUILD_FLAVOUR (a BuildFlavour
// number).

#include <optional>
#include <string>
#include <string_view>

#include "core/Singleton.h"

enum class BuildFlavour {
  Android = 0,
  IOS = 1,
  Steam = 2,
  Itch = 3,
  Switch = 4,
  XboxOne = 5,
  PS4 = 6,
  MultiplayerServer = 7,
  Windows = 8,
  MacOS = 9,
};

#ifndef VORNAK_BUILD_FLAVOUR
#define VORNAK_BUILD_FLAVOUR 0
#endif

class GameVersionManager : public Singleton<GameVersionManager> {
 public:
  static constexpr BuildFlavour kFlavour = static_cast<BuildFlavour>(VORNAK_BUILD_FLAVOUR);

  static constexpr bool IsEngineEditor() { return false; }
  static constexpr bool IsItchBuild() { return kFlavour == BuildFlavour::Itch; }
  static constexpr bool IsSteamBuild() { return kFlavour == BuildFlavour::Steam; }
  // The match-server build, or this process running as a dedicated match
  // server (vornak-server runs the same build as the game).
  static bool IsMultiplayerServerBuild() { return kFlavour == BuildFlavour::MultiplayerServer || _runsAsMatchServer; }
  static void SetRunsAsMatchServer(bool server) { _runsAsMatchServer = server; }
  static constexpr bool IsSwitchBuild() { return kFlavour == BuildFlavour::Switch; }
  static constexpr bool IsXboxOneBuild() { return kFlavour == BuildFlavour::XboxOne; }
  static constexpr bool IsPS4Build() { return kFlavour == BuildFlavour::PS4; }
  static constexpr bool IsConsoleBuild() { return IsSwitchBuild() || IsXboxOneBuild() || IsPS4Build(); }
  static constexpr bool IsIOSBuild() { return kFlavour == BuildFlavour::IOS; }
  static constexpr bool IsAndroidBuild() { return kFlavour == BuildFlavour::Android; }
  static constexpr bool IsMobileBuild() { return IsAndroidBuild() || IsIOSBuild(); }
  static constexpr bool IsConsoleOrMobileBuild() { return IsConsoleBuild() || IsMobileBuild(); }
  static constexpr bool IsWindowsBuild() { return kFlavour == BuildFlavour::Windows; }
  static constexpr bool IsMacOSBuild() { return kFlavour == BuildFlavour::MacOS; }

  bool IsDevelopmentPreviewBuild() const { return false; }

  // The Android build running on the desktop edition of the mobile games service.
  static bool IsGooglePlayPCBuild();
  // The streamer mode runs on the desktop and on Google Play Games on PC.
  static bool IsStreamerModeAvailable() { return !IsConsoleOrMobileBuild() || IsGooglePlayPCBuild(); }
  // A smallest screen width of at least 600 density-independent pixels.
  static bool IsTablet();
  static constexpr bool IsTabletWidth(int smallestWidthDp) { return smallestWidthDp >= 600; }

  // "Android" in the Android build; selects platform overrides and reports.
  static std::string GetTargetedPlatformName();
  static std::string GetPlatformName() { return GetTargetedPlatformName(); }
  static std::string GetOperatingSystemString() { return {}; }

 protected:
  void Awake() override;

 private:
  static inline bool _runsAsMatchServer = false;
};
