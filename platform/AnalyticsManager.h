#pragma once
// The game's analytics. What is here so far: the record of an expected
// failure, written to the log as a warning; the analytics service comes with
// the platform code.

#include <string_view>

#include "engine/Log.h"

class AnalyticsManager {
 public:
  static void LogNonCrashingError(std::string_view errorName, std::string_view details) {
    engine::Debug::LogWarning("[AnalyticsManager] {}: {}", errorName, details);
  }
};
