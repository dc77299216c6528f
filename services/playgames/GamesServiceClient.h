#pragma once
// The mobile games service as the game reaches it on this machine: a player
// signed in under an account name (`--games-account=<name>`), whose one-time
// server auth codes for the backend login come from the backend's
// games-service route. The code is a credential: it goes to the login only,
// never to a log line or a file.

#include <functional>
#include <string>

namespace services {

class GamesServiceClient {
 public:
  // `backendUrl`: where the backend serves the games-service route.
  GamesServiceClient(std::string account, std::string backendUrl)
      : _account(std::move(account)), _backendUrl(std::move(backendUrl)) {}

  const std::string& Account() const { return _account; }
  const std::string& BackendUrl() const { return _backendUrl; }
  // The player's name on the service: the account's name.
  const std::string& DisplayName() const { return _account; }
  // Asks for a fresh code; exactly one of the callbacks runs, on the main thread.
  void RequestServerAuthCode(std::function<void(const std::string& code)> onCode,
                             std::function<void(const std::string& reason)> onError) const;

 private:
  std::string _account;
  std::string _backendUrl;
};

}  // namespace services
