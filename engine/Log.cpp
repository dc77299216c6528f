// The only source file that includes spdlog.
#include "engine/Log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include "engine/LogCapture.h"

namespace engine {
namespace {

// One registered hook; shared so a hook removed while it runs stays alive
// until it returns.
struct HookSlot {
  std::uint64_t id = 0;
  LogHook hook;
  std::atomic<bool> removed{false};
};

// Everything the log keeps between calls.
struct LogState {
  std::mutex mutex;  // guards hooks, pending, captures, nested
  std::vector<std::shared_ptr<HookSlot>> hooks;
  std::uint64_t nextHookId = 1;
  std::vector<LogEntry> pending;  // logged off the main thread, awaiting a flush
  std::atomic<bool> hasPending{false};
  std::vector<LogCapture*> captures;

  // Main-thread delivery state (touched only on the main thread).
  int deliveryDepth = 0;
  bool deliveringNested = false;
  std::vector<LogEntry> nested;  // logged by a hook, delivered after it returns

  std::atomic<std::thread::id> mainThread{};
  std::atomic<bool> mainThreadExplicit{false};
  std::atomic<LogLevel> consoleLevel{LogLevel::All};
  std::array<std::atomic<bool>, 5> captureTrace{};

  std::shared_ptr<spdlog::logger> console;

  LogState() {
    captureTrace[static_cast<int>(LogType::Error)] = true;
    captureTrace[static_cast<int>(LogType::Assert)] = true;
    captureTrace[static_cast<int>(LogType::Exception)] = true;
    // Synchronous, unregistered, so nothing of ours lives in spdlog's registry.
    console = std::make_shared<spdlog::logger>("vornak", std::make_shared<spdlog::sinks::stderr_sink_mt>());
    console->set_pattern("%v");
    console->set_level(spdlog::level::trace);
    console->flush_on(spdlog::level::trace);
  }
};

LogState& State() {
  static LogState* const state = new LogState();  // never destroyed: logging works during exit
  return *state;
}

LogLevel SeverityOf(LogType type) {
  switch (type) {
    case LogType::Log: return LogLevel::All;
    case LogType::Warning: return LogLevel::Warning;
    case LogType::Error:
    case LogType::Assert:
    case LogType::Exception: return LogLevel::Error;
  }
  return LogLevel::Error;
}

std::string_view PrefixOf(LogType type) {
  switch (type) {
    case LogType::Log: return "";
    case LogType::Warning: return "Warning: ";
    case LogType::Error: return "Error: ";
    case LogType::Assert: return "Assertion failed: ";
    case LogType::Exception: return "Exception: ";
  }
  return "";
}

spdlog::level::level_enum SpdlogLevelOf(LogType type) {
  switch (type) {
    case LogType::Log: return spdlog::level::info;
    case LogType::Warning: return spdlog::level::warn;
    case LogType::Error:
    case LogType::Assert: return spdlog::level::err;
    case LogType::Exception: return spdlog::level::critical;
  }
  return spdlog::level::err;
}

// A line as the console prints it: the colour tags the in-game console shows
// ("<color=#FF0000>" ... "</color>") are left out. Hooks get the line as logged.
std::string ConsoleText(std::string_view message) {
  constexpr std::string_view kOpen = "<color=";
  constexpr std::string_view kClose = "</color>";
  std::string out;
  out.reserve(message.size());
  std::size_t at = 0;
  while (at < message.size()) {
    if (message.substr(at, kClose.size()) == kClose) {
      at += kClose.size();
    } else if (const std::size_t end = message.find('>', at);
               message.substr(at, kOpen.size()) == kOpen && end != std::string_view::npos) {
      at = end + 1;
    } else {
      out += message[at++];
    }
  }
  return out;
}

void Print(LogState& state, LogType type, std::string_view message) {
  const LogLevel level = state.consoleLevel.load(std::memory_order_relaxed);
  if (level == LogLevel::Off || static_cast<int>(SeverityOf(type)) < static_cast<int>(level)) return;
  const std::string_view prefix = PrefixOf(type);
  if (message.find("color") != std::string_view::npos) {
    state.console->log(SpdlogLevelOf(type), "{}{}", prefix, ConsoleText(message));
  } else {
    state.console->log(SpdlogLevelOf(type), "{}{}", prefix, message);
  }
}

// Claims the main thread for the caller when no thread has it yet.
void ClaimMainThreadIfUnset(LogState& state) {
  std::thread::id none{};
  state.mainThread.compare_exchange_strong(none, std::this_thread::get_id());
}

// Demangles the symbol part of one backtrace_symbols line
// ("binary(_ZN6engine5Debug3LogEv+0x1a) [0x...]") when it can.
std::string DescribeFrame(const char* raw) {
  const std::string_view line(raw);
  const auto open = line.find('(');
  const auto plus = line.find('+', open == std::string_view::npos ? 0 : open);
  const auto close = line.find(')', open == std::string_view::npos ? 0 : open);
  if (open == std::string_view::npos || close == std::string_view::npos) return std::string(line);
  const auto nameEnd = (plus != std::string_view::npos && plus < close) ? plus : close;
  const std::string mangled(line.substr(open + 1, nameEnd - open - 1));
  if (mangled.empty()) return std::string(line);
  int status = 0;
  char* const demangled = abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status);
  std::string text = (status == 0 && demangled != nullptr) ? std::string(demangled) : mangled;
  std::free(demangled);
  if (nameEnd < close) text.append(" (").append(line.substr(nameEnd, close - nameEnd)).append(")");
  return text;
}

void DeliverToHooks(LogState& state, const LogEntry& entry) {
  for (std::size_t i = 0;; ++i) {
    std::shared_ptr<HookSlot> slot;
    {
      std::lock_guard lock(state.mutex);
      if (i >= state.hooks.size()) break;
      slot = state.hooks[i];
    }
    if (slot->removed.load()) continue;
    try {
      slot->hook(entry);
    } catch (const std::exception& error) {
      Print(state, LogType::Exception, Format("log hook failed: {}", error.what()));
    } catch (...) {
      Print(state, LogType::Exception, "log hook failed");
    }
  }
}

// Removes slots marked as removed once no delivery is walking the list.
void CompactHooks(LogState& state) {
  std::lock_guard lock(state.mutex);
  std::erase_if(state.hooks, [](const std::shared_ptr<HookSlot>& slot) { return slot->removed.load(); });
}

// Delivers one entry on the main thread, then the lines hooks logged meanwhile.
void DeliverOnMainThread(LogState& state, LogEntry entry) {
  if (state.deliveryDepth > 0) {
    // Logged by a hook: delivered after the current hook returns, once.
    if (!state.deliveringNested) state.nested.push_back(std::move(entry));
    return;
  }
  ++state.deliveryDepth;
  DeliverToHooks(state, entry);
  state.deliveringNested = true;
  for (std::size_t i = 0; i < state.nested.size(); ++i) {
    const LogEntry nested = std::move(state.nested[i]);
    DeliverToHooks(state, nested);
  }
  state.nested.clear();
  state.deliveringNested = false;
  --state.deliveryDepth;
  CompactHooks(state);
}

}  // namespace

void Debug::Write(LogType type, std::string_view message) {
  LogState& state = State();
  ClaimMainThreadIfUnset(state);
  Print(state, type, message);

  LogEntry entry;
  entry.type = type;
  entry.message = std::string(message);
  if (state.captureTrace[static_cast<int>(type)].load(std::memory_order_relaxed)) {
    entry.stackTrace = CaptureStackTrace();
  }

  {
    std::lock_guard lock(state.mutex);
    for (LogCapture* capture : state.captures) capture->Record(entry);
    if (state.hooks.empty()) return;
    if (!IsMainThread()) {
      state.pending.push_back(std::move(entry));
      state.hasPending = true;
      return;
    }
  }
  DeliverOnMainThread(state, std::move(entry));
}

void Debug::LogException(const std::exception& exception) { Write(LogType::Exception, exception.what()); }

void Debug::LogException(const std::exception& exception, std::string_view context) {
  std::string message(context);
  message += ": ";
  message += exception.what();
  Write(LogType::Exception, message);
}

LogHookHandle Debug::AddLogHook(LogHook hook) {
  if (!hook) return {};
  LogState& state = State();
  auto slot = std::make_shared<HookSlot>();
  slot->hook = std::move(hook);
  std::lock_guard lock(state.mutex);
  slot->id = state.nextHookId++;
  state.hooks.push_back(slot);
  return LogHookHandle{slot->id};
}

void Debug::RemoveLogHook(LogHookHandle handle) {
  if (!handle) return;
  LogState& state = State();
  {
    std::lock_guard lock(state.mutex);
    for (const auto& slot : state.hooks) {
      if (slot->id == handle.id) slot->removed = true;
    }
  }
  // Off the main thread, or inside a hook, a delivery may be walking the list:
  // the slot is only marked then and dropped when that delivery ends.
  if (IsMainThread() && state.deliveryDepth == 0) CompactHooks(state);
}

void Debug::FlushPendingHooks() {
  LogState& state = State();
  if (!state.hasPending.load(std::memory_order_acquire) || !IsMainThread()) return;
  if (state.deliveryDepth > 0) return;  // a hook flushing: the outer call delivers
  std::vector<LogEntry> batch;
  {
    std::lock_guard lock(state.mutex);
    batch.swap(state.pending);
    state.hasPending = false;
  }
  for (LogEntry& entry : batch) DeliverOnMainThread(state, std::move(entry));
}

void Debug::SetMainThread() {
  LogState& state = State();
  bool expected = false;
  if (state.mainThreadExplicit.compare_exchange_strong(expected, true)) {
    state.mainThread = std::this_thread::get_id();
  }
}

bool Debug::IsMainThread() {
  LogState& state = State();
  ClaimMainThreadIfUnset(state);
  return state.mainThread.load() == std::this_thread::get_id();
}

void Debug::SetConsoleLevel(LogLevel level) { State().consoleLevel = level; }

LogLevel Debug::consoleLevel() { return State().consoleLevel.load(); }

void Debug::SetStackTraceCapture(LogType type, bool capture) { State().captureTrace[static_cast<int>(type)] = capture; }

bool Debug::stackTraceCapture(LogType type) { return State().captureTrace[static_cast<int>(type)].load(); }

std::string Debug::CaptureStackTrace(int skipFrames) {
  constexpr int kMaxFrames = 64;
  std::array<void*, kMaxFrames> frames{};
  const int count = ::backtrace(frames.data(), kMaxFrames);
  char** const symbols = ::backtrace_symbols(frames.data(), count);
  if (symbols == nullptr) return {};
  std::string text;
  // Frame 0 is this function; the log's own frames are left out as well.
  bool inLog = true;
  int skipped = 0;
  for (int i = 1; i < count; ++i) {
    std::string frame = DescribeFrame(symbols[i]);
    if (inLog && frame.starts_with("engine::Debug::")) continue;
    inLog = false;
    if (skipped < skipFrames) {
      ++skipped;
      continue;
    }
    text += frame;
    text += '\n';
  }
  std::free(symbols);
  return text;
}

void Debug::AttachCapture(LogCapture* capture) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.captures.push_back(capture);
}

void Debug::DetachCapture(LogCapture* capture) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  std::erase(state.captures, capture);
}

}  // namespace engine
