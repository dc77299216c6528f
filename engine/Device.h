#pragma once
// What the game asks about the machine it runs on: screen size and safe area,
// platform name, device identifier, memory and processor, language. Headless
// runs get fixed screen answers (1920x1080 at 96 dpi, safe area = the whole
// screen); the window layer sets the real screen, and tests may set anything.
// The device identifier, memory and processor figures are read from the
// system when it tells them, else fixed values are used.

#include <string>

#include "engine/math/Rect.h"

namespace engine {

class Device {
 public:
  static int screenWidth();
  static int screenHeight();
  static float dpi();
  // The part of the screen not covered by notches or rounded corners, in
  // pixels from the bottom-left corner; the whole screen unless set.
  static Rect safeArea();
  // "Linux" on this build.
  static std::string platformName();
  // Stable for this machine: a hash of the system's machine id (never the
  // id itself), or a fixed text when the system has none.
  static std::string deviceUniqueIdentifier();
  // Megabytes of system memory.
  static int systemMemorySize();
  // Megahertz of the processor (0 when unknown).
  static int processorFrequency();
  static int processorCount();
  // The operating system's language as an English name ("English", "German", …).
  static std::string systemLanguage();
  static std::string applicationIdentifier();

  static void SetScreenSize(int width, int height);
  static void SetDpi(float dpi);
  // Set a safe area; ResetSafeArea makes it follow the whole screen again.
  static void SetSafeArea(const Rect& area);
  static void ResetSafeArea();
  static void SetPlatformName(const std::string& name);
  static void SetDeviceUniqueIdentifier(const std::string& id);
  static void SetSystemMemorySize(int megabytes);
  static void SetProcessorFrequency(int megahertz);
  static void SetProcessorCount(int count);
  static void SetSystemLanguage(const std::string& language);
  static void SetApplicationIdentifier(const std::string& id);
  // Back to the start-up answers.
  static void Reset();
};

}  // namespace engine
