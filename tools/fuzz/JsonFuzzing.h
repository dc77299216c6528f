#pragma once
// Set-up of the fuzz targets that read the game's JSON records: console
// output off and the program-wide value converters installed, as the game
// does at start, once before the first input.

#include "core/persistence/JsonCustomSettings.h"
#include "engine/Log.h"

inline void StartJsonFuzzing() {
  static const bool started = [] {
    engine::Debug::SetConsoleLevel(engine::LogLevel::Off);
    RuntimeJsonSettings::ApplyCustomConverters();
    return true;
  }();
  (void)started;
}
