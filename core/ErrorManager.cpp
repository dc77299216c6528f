/*
 * Sorts log entries into ignored, reported quietly or fatal, and posts a form for the last two.
 * Awake hooks HandleLog into the engine's log; the order of its tests matters, since a test that
 * settles the entry returns at once. Both kinds of report meet in sendExceptionDetailsToLoggly,
 * which fills the form and leaves posting and waiting to a routine. Other code can store context
 * text beforehand under a piece of a stack trace, and a crash whose trace contains that piece can
 * carry the text.
 */
#include "core/ErrorManager.h"

#include "services/logservice/LogServiceClient.h"

#include <algorithm>

#include "arena/ArenaLiftManager.h"
#include "core/GameVersionManager.h"
#include "core/SceneTransitionManager.h"
#include "core/TimeManager.h"
#include "core/VersionNumberManager.h"
#include "engine/Device.h"
#include "engine/Format.h"
#include "engine/core/Time.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "ui/root/ErrorWindow.h"
#include "ui/root/GameUIRoot.h"

namespace {

// Counted in UTF-16 units, while the context limit below counts bytes.
constexpr std::size_t kShortStackTraceLength = 450;
constexpr std::size_t kContextInfoLength = 500;

// Where our networking package runs entity behaviours and tears entities down.
constexpr std::string_view kNetEntityInvocation = "engine::net::EntityBehaviour";
constexpr std::string_view kNetForcedDestroy = "engine::net::NetSessionDetail::RemoveEntity";
constexpr std::string_view kNetAlreadyRunning = "the network is already running";

const char* TypeName(engine::LogType type) { return type == engine::LogType::Exception ? "Exception" : "Error"; }
const char* Flag(bool value) { return value ? "True" : "False"; }
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The first `count` UTF-16 units of a UTF-8 text (whole characters only).
std::string FirstUtf16Units(const std::string& text, std::size_t count) {
  // Counts as UTF-16 would: a four-byte UTF-8 character takes two units, a shorter one takes one.
  // With 449 of 450 units used, a four-byte character would make 451, so the text ends before it.
  std::size_t units = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 1;
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    }
    const std::size_t width = length == 4 ? 2 : 1;
    if (units + width > count) break;
    units += width;
    // A character cut off at the end of the text would step past it, so the index is held at the
    // size.
    i = std::min(text.size(), i + length);
  }
  return text.substr(0, i);
}

}  // namespace

void ErrorManager::Awake() {
  Singleton<ErrorManager>::Awake();
  _alreadyLoggedSuppressedExceptions.clear();
  _contextInfoForFutureCrash.clear();
  // The hook captures this object, so it has to be removed before the object goes; the handle is
  // kept for that.
  _logHook = engine::Debug::AddLogHook(
      [this](const engine::LogEntry& entry) { HandleLog(entry.message, entry.stackTrace, entry.type); });
}

void ErrorManager::OnDisable() {
  // Runs again from OnDestroy; the emptied handle makes the second call do nothing.
  if (_logHook) engine::Debug::RemoveLogHook(_logHook);
  _logHook = {};
}

std::string ErrorManager::networkRunningErrorData() const {
  return engine::Format(
      "Time: {}, last disconnect {}, was connected {}, suppressed: {}, has loaded scene with network {}",
      engine::Time::realtimeSinceStartup(), SceneTransitionManager::LastDisconnectTime,
      Flag(SceneTransitionManager::LastDisconnectHadNetworkRunning), Flag(_hasSuppressedDestroyForceCrash),
      Flag(false));
}

void ErrorManager::HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type) {
  if (_hasCrashed) return;
  if (type != engine::LogType::Error && type != engine::LogType::Exception) return;
  if (logString.starts_with(TwitchChatClientPrefix)) return;

  if (logString.starts_with(InputMappingPrefix) || stackTrace.starts_with("PlayFabPlayerStatsManager")) {
    LogExceptionWithoutPausingGame(logString, stackTrace, {}, true);
    return;
  }
  if (Contains(stackTrace, kNetEntityInvocation) || Contains(stackTrace, kNetForcedDestroy)) {
    LogExceptionWithoutPausingGame(logString, stackTrace, {}, true);
    // The flag is static, so it outlives this manager and shows up in later network-running data.
    _hasSuppressedDestroyForceCrash = true;
    return;
  }
  if (Contains(logString, "invoked wrong io operation and will be deleted") ||
      Contains(logString, "out of bound or host has been already removed")) {
    return;
  }

  std::string errorData;
  const bool splashError = Contains(logString, SplashScreenNetworkRunningError);
  if (Contains(logString, kNetAlreadyRunning) ||
      Contains(logString, "Multiplayer server start called when already running") || splashError) {
    // The splash error is reported with this data and returns; the other two messages carry it on
    // towards the crash report, where context text may replace it.
    errorData = networkRunningErrorData();
  }
  if (splashError) {
    LogExceptionWithoutPausingGame(logString, stackTrace, errorData, true);
    return;
  }
  if (Contains(stackTrace, "MakeSureConsoleAlwaysOnlyOne")) return;

  // Set before pausing and showing the window, since an error logged by those steps would
  // otherwise come back in here as a second crash.
  _hasCrashed = true;
  for (const auto& [key, text] : _contextInfoForFutureCrash) {
    // Keys are tried in the order added and the last match wins, replacing any network data. With
    // keys A and B both in the trace, B's text is sent, even when it is empty.
    if (Contains(stackTrace, key)) errorData = text;
  }
  if (TimeManager* time = TimeManager::Instance()) time->OnGamePaused();
  if (GameUIRoot* ui = GameUIRoot::Instance()) {
    if (ErrorWindow* window = ui->ErrorWindow.get()) window->Show(logString + " " + stackTrace);
    ui->RefreshCursorEnabled();
  }
  sendExceptionDetailsToLoggly(type, logString, stackTrace, errorData, false);
}

void ErrorManager::LogExceptionWithoutPausingGame(const std::exception& exception, const std::string& errorData,
                                                  bool onlyLogOnce) {
  // A std::exception carries no stack trace, so one is captured at this call; it also becomes the
  // key for logging once.
  LogExceptionWithoutPausingGame(exception.what(), engine::Debug::CaptureStackTrace(1), errorData, onlyLogOnce);
}

void ErrorManager::LogExceptionWithoutPausingGame(const std::string& errorMessage, const std::string& stackTrace,
                                                  const std::string& errorData, bool onlyLogOnce) {
  // Only the trace is compared, so two different messages with the same trace count as one.
  if (onlyLogOnce && _alreadyLoggedSuppressedExceptions.contains(stackTrace)) return;
  // Recorded even when the caller did not ask for once, so a later once-only call with this trace
  // stays silent.
  _alreadyLoggedSuppressedExceptions.insert(stackTrace);
  sendExceptionDetailsToLoggly(engine::LogType::Exception, errorMessage, stackTrace, errorData, true);
}

void ErrorManager::AddContextInfoForFutureCrash(const std::string& stacktraceContains,
                                                const std::string& dataToAddToInfoString) {
  for (auto& [key, text] : _contextInfoForFutureCrash) {
    if (key != stacktraceContains) continue;
    text += "|" + dataToAddToInfoString;
    // Keeps the newest text: 495 bytes plus a bar and 10 more make 506, so the first 6 are
    // dropped.
    if (text.size() > kContextInfoLength) text = text.substr(text.size() - kContextInfoLength);
    return;
  }
  _contextInfoForFutureCrash.emplace_back(stacktraceContains, dataToAddToInfoString);
}

void ErrorManager::ClearContextInfoForFutureCrash(const std::string& stacktraceContains) {
  for (auto& [key, text] : _contextInfoForFutureCrash) {
    if (key == stacktraceContains) {
      text.clear();
      return;
    }
  }
  // An unknown key gets an empty entry, which takes its place in the key order and can match a
  // crash like any other.
  _contextInfoForFutureCrash.emplace_back(stacktraceContains, std::string());
}

std::string ErrorManager::GetContextInfoForFutureCrash(std::string_view stacktraceContains) const {
  for (const auto& [key, text] : _contextInfoForFutureCrash) {
    if (key == stacktraceContains) return text;
  }
  return {};
}

services::HttpFields ErrorManager::BuildReport(engine::LogType type, const std::string& logString,
                                               const std::string& stackTrace, const std::string& errorData,
                                               bool isSuppressed) const {
  services::HttpFields form;
  form.emplace_back("LEVEL", TypeName(type));
  form.emplace_back("Message", logString);
  form.emplace_back("Stack_Trace", stackTrace);
  if (!stackTrace.empty()) form.emplace_back("ShortStackTrace", FirstUtf16Units(stackTrace, kShortStackTraceLength));
  form.emplace_back("Suppressed", Flag(isSuppressed));
  form.emplace_back("DeviceUID", GameVersionManager::IsConsoleBuild() ? std::string("No ID for console users")
                                                                      : engine::Device::deviceUniqueIdentifier());
  form.emplace_back("Platform", GameVersionManager::GetPlatformName());
  form.emplace_back("CPU", std::to_string(engine::Device::processorFrequency()));
  form.emplace_back("Memory", std::to_string(engine::Device::systemMemorySize()));
  // A manager without an instance leaves its field out, so the number of fields varies between
  // reports.
  if (VersionNumberManager* versions = VersionNumberManager::Instance()) {
    form.emplace_back("Version", versions->GetVersionString());
  }
  if (const LevelManager* levels = LevelManager::Instance()) {
    form.emplace_back("LevelID", levels->GetLastSpawnedLevelID());
  }
  if (const ArenaLiftManager* lift = ArenaLiftManager::Instance()) {
    form.emplace_back("LiftTarget", std::string(ArenaLiftPositionName(lift->GetLiftTarget())));
  }
  if (const GameFlowManager* flow = GameFlowManager::Instance()) {
    form.emplace_back("GameMode", std::string(GameModeName(flow->GetCurrentGameMode())));
  }
  if (!errorData.empty()) form.emplace_back("ErrorData", errorData);
  form.emplace_back("IsServer", "false");
  form.emplace_back("IsEditor", "false");
  return form;
}

void ErrorManager::sendExceptionDetailsToLoggly(engine::LogType type, const std::string& logString,
                                                const std::string& stackTrace, const std::string& errorData,
                                                bool isSuppressed) {
  if (!isActiveAndEnabled()) return;  // routines need an active object
  // The form is filled here, before the routine runs, so it shows the state at the time of the
  // error.
  StartRoutine(SendDataToLoggly(BuildReport(type, logString, stackTrace, errorData, isSuppressed)));
}

// Takes the form by value so the coroutine's frame owns it; a reference to the caller's temporary
// would dangle once the routine is suspended.
engine::Routine ErrorManager::SendDataToLoggly(services::HttpFields report) {
  if (LogCollectionInputToken.empty()) co_return;
  const std::shared_ptr<services::HttpResponse> response =
      services::LogServiceClient::PostTo("https://" + LogCollectionHost, LogCollectionInputToken, "Mobile", report);
  // The frame keeps the response alive; the condition holds a plain pointer
  // (a capturing temporary in a co_await expression is not safe with g++ 12).
  const services::HttpResponse* pending = response.get();
  co_await engine::Wait::Until([pending] { return pending->done(); });
}

void Asserter::Assert(bool condition, std::string_view errorMessage) {
  if (!condition) engine::Debug::LogError(std::string("Assert Failed: ").append(errorMessage));
}

void IOSLogger::Log(std::string_view message) { engine::Debug::Log(engine::Format("{}: {}", Tag, message)); }
void IOSLogger::LogWarning(std::string_view message) {
  engine::Debug::LogWarning(engine::Format("{}: {}", Tag, message));
}
// A message x is written as "iOS: x", which does not start with a prefix that HandleLog filters
// on.
void IOSLogger::LogError(std::string_view message) { engine::Debug::LogError(engine::Format("{}: {}", Tag, message)); }
