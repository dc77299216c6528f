#include "platform/SignedInMobileServices.h"

#include "engine/Log.h"

IMobileSavingManager& SignedInMobileServices::Saving() { return MobileServicesManager::OfflineSaving(); }

void SignedInMobileServices::SignIn() {
  _signedIn = true;
  OnSignInStatusChanged.Invoke(MobileSignInStatus(0));
  // The read of the cloud slot a sign-in starts ends at once with no slot:
  // the repository keeps the saves of this machine.
  Saving().OnLoadingCloudSaveEnded.Invoke(OnCloudSaveLoadedEventArgs{});
}

void SignedInMobileServices::RequestServerAuthCode(std::function<void(const std::string& code)> onCode) {
  if (!_signedIn) return;
  _client.RequestServerAuthCode(std::move(onCode), [](const std::string& reason) {
    engine::Debug::LogWarning("The games service gave no server auth code: {}", reason);
  });
}

void MobileServicesManager::UseSignedInGamesService(const std::string& account, const std::string& backendUrl) {
  ForceNullImplementation = false;
  SetImplementation(std::make_shared<SignedInMobileServices>(account, backendUrl));
}
