#pragma once
// The mobile games service signed in on this machine: a sign-in succeeds at
// once as the games-service account it was made for, the display name is
// the account's, and server auth codes come from the backend's games-service
// route. Its cloud slot is the offline one (nothing stored, no read), so a
// signed-in run keeps its saves on this machine.

#include "platform/MobileServicesManager.h"
#include "services/playgames/GamesServiceClient.h"

class SignedInMobileServices final : public IMobileServices {
 public:
  SignedInMobileServices(std::string account, std::string backendUrl)
      : _client(std::move(account), std::move(backendUrl)) {}

  bool IsAuthenticated() const override { return _signedIn; }
  IMobileSavingManager& Saving() override;
  void SignIn() override;
  std::string GetUserDisplayName() const override { return _signedIn ? _client.DisplayName() : std::string(); }
  void RequestServerAuthCode(std::function<void(const std::string& code)> onCode) override;

 private:
  services::GamesServiceClient _client;
  bool _signedIn = false;
};
