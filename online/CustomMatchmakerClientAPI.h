#pragma once
// The client of the cloud matchmaker that finds a match by invite code.
// What is here so far: the request, result and error records and the call,
// answered by the installed backend; with none installed (no network) every
// request fails at once with ErrorMatchmaking.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "online/GameRequest.h"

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

class CustomMatchmakerClientAPI {
 public:
  using ResultCallback = std::function<void(const CustomMatchmakeResult&)>;
  using ErrorCallback = std::function<void(const CustomMatchmakerError&)>;

  class Backend {
   public:
    virtual ~Backend() = default;
    virtual void FindMatch(const CustomMatchmakeRequest& request, const ResultCallback& onResult,
                           const ErrorCallback& onError) = 0;
  };
  static void SetBackend(std::shared_ptr<Backend> backend) { backend_() = std::move(backend); }

  static void FindMatch(const CustomMatchmakeRequest& request, const ResultCallback& onResult,
                        const ErrorCallback& onError) {
    if (const std::shared_ptr<Backend> backend = backend_()) {
      backend->FindMatch(request, onResult, onError);
      return;
    }
    onError(CustomMatchmakerError{});
  }

 private:
  static std::shared_ptr<Backend>& backend_() {
    static std::shared_ptr<Backend> backend;
    return backend;
  }
};
