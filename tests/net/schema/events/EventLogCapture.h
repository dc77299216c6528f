#pragma once
// Counts the warning and error lines logged while it lives: receipt checks
// on values from a peer warn, and never log at error level (which would pause
// the game).

#include <string>

#include "engine/Log.h"

class EventLogCapture {
 public:
  EventLogCapture()
      : _hook(engine::Debug::AddLogHook([this](const engine::LogEntry& entry) {
          if (entry.type == engine::LogType::Warning) {
            ++warnings;
            lastWarning = entry.message;
          }
          if (entry.type == engine::LogType::Error || entry.type == engine::LogType::Exception) ++errors;
        })) {}
  ~EventLogCapture() { engine::Debug::RemoveLogHook(_hook); }
  EventLogCapture(const EventLogCapture&) = delete;
  EventLogCapture& operator=(const EventLogCapture&) = delete;

  int warnings = 0;
  int errors = 0;
  std::string lastWarning;

 private:
  decltype(engine::Debug::AddLogHook({})) _hook;
};
