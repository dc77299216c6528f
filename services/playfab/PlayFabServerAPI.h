#pragma once
// The backend calls a match server makes with its own key (X-SecretKey):
// the key is a setting (the environment's VORNAK_SERVER_SECRET, given to
// each server the matchmaker starts), never built in and never logged.

#include <functional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "services/playfab/PlayFabClientAPI.h"

namespace services {

class PlayFabServerAPI {
 public:
  static void SetSecretKey(std::string key) { secretKey_() = std::move(key); }
  static bool HasSecretKey() { return !secretKey_().empty(); }

  // Bans a player for `hours` (0: for good) with `reason` as the ban's reason text.
  static void BanUser(const std::string& playFabId, const std::string& reason, int hours,
                      std::function<void()> onSuccess, PlayFabClientAPI::FailureCallback onError) {
    Call(
        "/Server/BanUsers",
        nlohmann::json{{"Bans", {{{"PlayFabId", playFabId}, {"Reason", reason}, {"DurationInHours", hours}}}}},
        [onSuccess = std::move(onSuccess)](const nlohmann::json&) {
          if (onSuccess) onSuccess();
        },
        std::move(onError));
  }
  static void Call(const std::string& call, const nlohmann::json& request, PlayFabClientAPI::DataCallback onSuccess,
                   PlayFabClientAPI::FailureCallback onError) {
    PlayFabClientAPI::Call(call, request, "X-SecretKey", std::move(onSuccess), std::move(onError), secretKey_());
  }
  // A call with the entity token the server's key got it (the queues' calls).
  static void CallAsEntity(const std::string& call, const nlohmann::json& request, const std::string& entityToken,
                           PlayFabClientAPI::DataCallback onSuccess, PlayFabClientAPI::FailureCallback onError) {
    PlayFabClientAPI::Call(call, request, "X-EntityToken", std::move(onSuccess), std::move(onError), entityToken);
  }

 private:
  static std::string& secretKey_() {
    static std::string key;
    return key;
  }
};

}  // namespace services
