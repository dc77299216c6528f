#pragma once
// Catches every error-level line and uncaught error that reaches the log. The
// first genuine crash pauses the game, shows the error window and posts one
// report to the log-collection service; from then on nothing more is handled
// until the manager is made anew with its scene. Known harmless lines are
// ignored; a few known failures are reported as suppressed without pausing.
// Code that meets an expected failure reports it through
// LogExceptionWithoutPausingGame and play goes on.

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "engine/Log.h"
#include "services/http/HttpClient.h"

class ErrorManager : public Singleton<ErrorManager> {
 public:
  // Where reports go: "https://<host>/inputs/<token>/tag/Mobile". Without a
  // token no report is posted.
  std::string LogCollectionHost = "logs-01.loggly.com";
  std::string LogCollectionInputToken;

  // The line the splash screen logs when it is reached with the network running.
  static constexpr const char* SplashScreenNetworkRunningError = "Splash screen reached with the network running";
  // The prefixes of the lines of the Twitch chat client and of the input-mapping layer.
  static constexpr const char* TwitchChatClientPrefix = "[TwitchChatClient]";
  static constexpr const char* InputMappingPrefix = "[InputMapping]";

  void HandleLog(const std::string& logString, const std::string& stackTrace, engine::LogType type);
  bool HasCrashed() const { return _hasCrashed; }
  static bool HasSuppressedDestroyForceCrash() { return _hasSuppressedDestroyForceCrash; }

  void LogExceptionWithoutPausingGame(const std::exception& exception, const std::string& errorData = {},
                                      bool onlyLogOnce = false);
  void LogExceptionWithoutPausingGame(const std::string& errorMessage, const std::string& stackTrace,
                                      const std::string& errorData = {}, bool onlyLogOnce = false);

  void AddContextInfoForFutureCrash(const std::string& stacktraceContains, const std::string& dataToAddToInfoString);
  void ClearContextInfoForFutureCrash(const std::string& stacktraceContains);
  // The stored context text of a key ("" when none).
  std::string GetContextInfoForFutureCrash(std::string_view stacktraceContains) const;

  // The report's fields, in order, as they are posted.
  services::HttpFields BuildReport(engine::LogType type, const std::string& logString, const std::string& stackTrace,
                                   const std::string& errorData, bool isSuppressed) const;

 protected:
  void Awake() override;
  void OnDisable() override;
  // Also drops the handler of a manager destroyed while disabled.
  void OnDestroy() override { OnDisable(); }

 private:
  void sendExceptionDetailsToLoggly(engine::LogType type, const std::string& logString, const std::string& stackTrace,
                                    const std::string& errorData, bool isSuppressed);
  engine::Routine SendDataToLoggly(services::HttpFields report);
  std::string networkRunningErrorData() const;

  bool _hasCrashed = false;
  static inline bool _hasSuppressedDestroyForceCrash = false;
  std::unordered_set<std::string> _alreadyLoggedSuppressedExceptions;
  // Keys in the order they were first added.
  std::vector<std::pair<std::string, std::string>> _contextInfoForFutureCrash;
  engine::LogHookHandle _logHook;
};

// Writes "Assert Failed: <message>" as an error when the condition fails;
// the error capture treats it as a crash.
class Asserter {
 public:
  static void Assert(bool condition, std::string_view errorMessage);
};

// Log lines of the iOS platform code, tagged "iOS".
class IOSLogger {
 public:
  static constexpr const char* Tag = "iOS";
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);
};
