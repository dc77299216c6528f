#pragma once
// Records logged lines while it lives, so tests can assert on them. Lines from
// every thread are recorded as they are logged (no frame flush needed).
//
//   LogCapture capture;           // optionally LogCapture capture(/*quiet=*/true);
//   loader.Load("broken.json");
//   EXPECT_TRUE(capture.Contains(LogType::Warning, "broken.json"));

#include <cstddef>
#include <mutex>
#include <string_view>
#include <vector>

#include "engine/Log.h"

namespace engine {

class LogCapture {
 public:
  // quiet: silence the console while the capture lives.
  explicit LogCapture(bool quiet = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  // A copy of the lines recorded so far, in order.
  std::vector<LogEntry> entries() const;
  // True when some recorded line of the type contains the text.
  bool Contains(LogType type, std::string_view text) const;
  // True when some recorded line of any type contains the text.
  bool Contains(std::string_view text) const;
  // Number of recorded lines of the type.
  std::size_t Count(LogType type) const;
  void Clear();

 private:
  friend class Debug;
  void Record(const LogEntry& entry);

  mutable std::mutex _mutex;
  std::vector<LogEntry> _entries;
  bool _quiet = false;
  LogLevel _previousLevel = LogLevel::All;
};

}  // namespace engine
