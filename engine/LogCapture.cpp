/*
 * Copies log entries into a list guarded by its own mutex, from attachment in the constructor to
 * detachment in the destructor, so one thread can query while others log.
 */
#include "engine/LogCapture.h"

#include <algorithm>

namespace engine {

LogCapture::LogCapture(bool quiet) : _quiet(quiet) {
  if (_quiet) {
    _previousLevel = Debug::consoleLevel();
    Debug::SetConsoleLevel(LogLevel::Off);
  }
  Debug::AttachCapture(this);
}

LogCapture::~LogCapture() {
  // Comes first: Debug::Write holds the log's mutex while it calls Record and detaching takes the
  // same mutex, so no Record is running or can start once this returns.
  Debug::DetachCapture(this);
  if (_quiet) Debug::SetConsoleLevel(_previousLevel);
}

// Runs with the log's mutex held, so logging from here would deadlock.
void LogCapture::Record(const LogEntry& entry) {
  std::lock_guard lock(_mutex);
  _entries.push_back(entry);
}

std::vector<LogEntry> LogCapture::entries() const {
  std::lock_guard lock(_mutex);
  return _entries;
}

bool LogCapture::Contains(LogType type, std::string_view text) const {
  std::lock_guard lock(_mutex);
  return std::any_of(_entries.begin(), _entries.end(), [&](const LogEntry& entry) {
    return entry.type == type && entry.message.find(text) != std::string::npos;
  });
}

bool LogCapture::Contains(std::string_view text) const {
  std::lock_guard lock(_mutex);
  return std::any_of(_entries.begin(), _entries.end(),
                     [&](const LogEntry& entry) { return entry.message.find(text) != std::string::npos; });
}

std::size_t LogCapture::Count(LogType type) const {
  std::lock_guard lock(_mutex);
  return static_cast<std::size_t>(
      std::count_if(_entries.begin(), _entries.end(), [&](const LogEntry& entry) { return entry.type == type; }));
}

void LogCapture::Clear() {
  std::lock_guard lock(_mutex);
  _entries.clear();
}

}  // namespace engine
