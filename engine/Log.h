#pragma once
// The game's log: plain lines on the console, and hooks that see every line
// (message, stack trace and type) on the main thread. The error capture and the
// in-game console subscribe through AddLogHook.
//
//   Debug::Log("[GameFlowManager] level {} spawned", levelId);
//   Debug::LogWarning("missing sound");
//   try { ... } catch (const std::exception& e) { Debug::LogException(e); }
//
// Lines may be logged from any thread. They are printed at once; hooks receive
// them on the main thread, immediately when logged there, otherwise when the
// frame loop calls FlushPendingHooks().

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/Format.h"

namespace engine {

enum class LogType { Error, Assert, Warning, Log, Exception };

// The lowest severity printed on the console (tests run quiet with Error or Off).
enum class LogLevel { All, Warning, Error, Off };

// One logged line as hooks receive it.
struct LogEntry {
  std::string message;
  std::string stackTrace;  // empty when not captured for this type
  LogType type = LogType::Log;
};

using LogHook = std::function<void(const LogEntry&)>;

// Names one hook for RemoveLogHook; a default handle names none.
struct LogHookHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(LogHookHandle, LogHookHandle) = default;
};

class LogCapture;

// Static facade of the log.
class Debug {
 public:
  // Plain text: printed as given, braces included.
  static void Log(std::string_view message) { Write(LogType::Log, message); }
  static void LogWarning(std::string_view message) { Write(LogType::Warning, message); }
  static void LogError(std::string_view message) { Write(LogType::Error, message); }
  static void LogAssertion(std::string_view message) { Write(LogType::Assert, message); }

  // A format string with arguments, as engine::Format.
  template <class... Args>
  requires(sizeof...(Args) > 0) static void Log(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogType::Log, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  requires(sizeof...(Args) > 0) static void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogType::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  requires(sizeof...(Args) > 0) static void LogError(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogType::Error, fmt::format(format, std::forward<Args>(args)...));
  }
  template <class... Args>
  requires(sizeof...(Args) > 0) static void LogAssertion(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogType::Assert, fmt::format(format, std::forward<Args>(args)...));
  }

  // An exception: the message is its what() text.
  static void LogException(const std::exception& exception);
  // An exception with the caller's context: "<context>: <what()>".
  static void LogException(const std::exception& exception, std::string_view context);
  // An exception known only by its text (something other than std::exception).
  static void LogException(std::string_view message) { Write(LogType::Exception, message); }

  // Logs a line of the given type (every form above ends here).
  static void Write(LogType type, std::string_view message);

  // Hooks. A hook may add or remove hooks and may log; lines it logs are
  // delivered after it returns (lines logged while handling such a line are
  // printed but not delivered again, so two hooks cannot feed each other forever).
  static LogHookHandle AddLogHook(LogHook hook);
  static void RemoveLogHook(LogHookHandle handle);
  // Delivers lines logged from other threads; call on the main thread once a frame.
  static void FlushPendingHooks();

  // The main thread: the first thread to call SetMainThread, else the first to log.
  static void SetMainThread();
  static bool IsMainThread();

  // Console output.
  static void SetConsoleLevel(LogLevel level);
  static LogLevel consoleLevel();

  // Which types capture a stack trace (by default Error, Assert and Exception).
  static void SetStackTraceCapture(LogType type, bool capture);
  static bool stackTraceCapture(LogType type);
  // The current stack, one frame a line, demangled where possible, starting at
  // the caller of this function (skipFrames more frames are left out).
  static std::string CaptureStackTrace(int skipFrames = 0);

 private:
  friend class LogCapture;
  static void AttachCapture(LogCapture* capture);
  static void DetachCapture(LogCapture* capture);
};

}  // namespace engine
