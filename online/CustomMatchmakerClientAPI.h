#pragma once
// The client of the game's own cloud matchmaker: sends a GameRequest with the
// game's version and platform to the backend's matchmaker function and hands
// back the relay session to join (with the matchmaking ticket) or a typed
// error; exactly one callback runs, on the main thread. The function is
// "customMatchmakerFindMatchForGameVersion" ("-dev" after it while the
// UseDevMatchmaker flag is on), called as an entity function while
// UseNewMatchmaker is on and as a legacy cloud script otherwise (a mobile
// build then calls "customMatchmakerFindMatchForGameVersionV2").
//
// A scene singleton with nothing to set up. Tests and tools can install a
// Backend that answers in place of the backend's function.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "core/Singleton.h"
#include "online/GameRequest.h"

namespace services {
struct FunctionExecutionResult;
}

enum class CustomMatchmakerErrorType : int {
  ErrorMatchmaking = 0,
  MatchFull = 1,
  InviteCodeNotFound = 2,
  InviteMatchFull = 3,
  WrongPlatformExclusivity = 4,
  NoSuitableRegion = 5,
  NoQuickJoinFound = 6,
  DifferentGameVersionFromMatch = 9,
};

struct CustomMatchmakeRequest {
  GameRequest Request;
};

struct CustomMatchmakeResult {
  std::string TicketID;
  std::string PhotonSessionID;
  std::string PhotonRegionCode;
};

struct CustomMatchmakerError {
  CustomMatchmakerErrorType Type = CustomMatchmakerErrorType::ErrorMatchmaking;
};

// The matchmaker function's answer, read from its JSON text with the field
// names matched exactly: the relay session to join, or an error name. A
// member that is missing or not text reads empty.
struct FindMatchResponse {
  struct ConnectData {
    std::string PhotonSessionID;
    std::string PhotonRegionCode;
    std::string TicketID;
    std::string ServerID;
  };
  struct Invite {
    std::string InviteCode;
  };
  // Absent when the answer has no object of that name.
  std::optional<ConnectData> MatchConnectData;
  std::optional<Invite> InviteData;
  // Absent or null on success; a value that is not text reads as an empty (unknown) name.
  std::optional<std::string> ErrorResponse;

  // Nullopt when `answer` is not an object.
  static std::optional<FindMatchResponse> Read(const nlohmann::json& answer);
};

class CustomMatchmakerClientAPI : public Singleton<CustomMatchmakerClientAPI> {
 public:
  using ResultCallback = std::function<void(const CustomMatchmakeResult&)>;
  using ErrorCallback = std::function<void(const CustomMatchmakerError&)>;

  class Backend {
   public:
    virtual ~Backend() = default;
    virtual void FindMatch(const CustomMatchmakeRequest& request, const ResultCallback& onResultFound,
                           const ErrorCallback& onMatchmakeError) = 0;
  };
  static void SetBackend(std::shared_ptr<Backend> backend) { backend_() = std::move(backend); }

  // Called once at scene start; nothing to do.
  void Initialize() {}

  static void FindMatch(const CustomMatchmakeRequest& request, const ResultCallback& onResultFound,
                        const ErrorCallback& onMatchmakeError);

  // The function the current flags and build call.
  static std::string FunctionName(bool useNewMatchmaker, bool useDevMatchmaker, bool mobileBuild);
  // The function's argument: the request, the version, the platform.
  static nlohmann::json MakeParameter(const GameRequest& request);
  // The answer of a finished call: the session to join, or the error.
  static void HandleResult(const services::FunctionExecutionResult& result, const ResultCallback& onResultFound,
                           const ErrorCallback& onMatchmakeError);
  // The type an answer's error name stands for (names compared exactly).
  static CustomMatchmakerErrorType ErrorTypeForName(std::string_view name);

 private:
  static std::shared_ptr<Backend>& backend_() {
    static std::shared_ptr<Backend> backend;
    return backend;
  }
};

// The server side's singleton; it has no client behaviour.
class CustomMatchmakerServerAPI : public Singleton<CustomMatchmakerServerAPI> {};
