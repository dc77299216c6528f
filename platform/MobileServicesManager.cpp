/*
 * Settles which games-service implementation is in force. Awake picks the forced do-nothing set,
 * an installed implementation or a new GooglePlayManager, and the facade's methods then forward to
 * that choice through active. The static _installed feeds the next Awake and also serves callers
 * of Implementation while no facade exists.
 */
#include "platform/MobileServicesManager.h"

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "platform/GooglePlayManager.h"
#include "platform/MobileSplashScreenErrorManager.h"
#include "services/playgames/PlayGamesClient.h"

namespace {
NullMobileServicesManager& nullServices() {
  static NullMobileServicesManager services;
  return services;
}
}  // namespace

bool MobileServicesManager::IsForceNull() {
  const MobileServicesManager* facade = Instance();
  return facade != nullptr ? facade->_forceNullAndroidMobileService : ForceNullImplementation;
}

void MobileServicesManager::SetImplementation(std::shared_ptr<IMobileServicesManager> implementation) {
  _installed = std::move(implementation);
}

IMobileServicesManager& MobileServicesManager::Implementation() {
  const MobileServicesManager* facade = Instance();
  if (facade != nullptr && facade->_servicesManager != nullptr) return *facade->_servicesManager;
  if (!ForceNullImplementation && _installed != nullptr) return *_installed;
  return nullServices();
}

// Until Awake has chosen, the facade forwards to the shared do-nothing services; unlike
// Implementation, this does not fall back to _installed.
IMobileServicesManager& MobileServicesManager::active() const {
  if (_servicesManager != nullptr) return *_servicesManager;
  return nullServices();
}

void MobileServicesManager::UseSignedInGamesService(const std::string& account, const std::string& backendUrl) {
  ForceNullImplementation = false;
  // The client goes in first because the manager is made over Current. A facade that is already
  // awake keeps the implementation it chose, so this has to run before one is made.
  services::playgames::PlayGamesClient::Install(
      std::make_shared<services::playgames::InMemoryPlayGamesClient>(account, backendUrl));
  SetImplementation(std::make_shared<GooglePlayManager>(services::playgames::PlayGamesClient::Current()));
}

void MobileServicesManager::Awake() {
  MobileServicesManager* const current = Instance();
  // A duplicate leaves before the base Awake and before Init, so it never starts a second sign-in.
  if (current != nullptr && current != this) {
    engine::DestroyImmediate(gameObject());
    return;
  }
  Singleton<MobileServicesManager>::Awake();
  engine::Debug::Log("[MobileServicesManager] Instance is null ?{}", Instance() == nullptr ? "True" : "False");
  if (_forceNullAndroidMobileService) {
    _servicesManager = std::make_shared<NullMobileServicesManager>();
    engine::Debug::Log("[MobileServicesManager] NullMobileServicesManager");
  } else {
    _servicesManager = _installed != nullptr
                           ? _installed
                           : std::make_shared<GooglePlayManager>(services::playgames::PlayGamesClient::Current());
    engine::Debug::Log("[MobileServicesManager] new GooglePlayManager");
  }
  // The error manager is connected before Init starts the service, so it is in place for a failure
  // raised during start-up.
  if (_initError) _initError->SetUp(this);
  if (transform()->parent() == nullptr) engine::DontDestroyOnLoad(gameObject());
  _servicesManager->Init();
}

void MobileServicesManager::OnDestroy() {
  // Keep the implementation for whoever still holds it (the repository unsubscribes on its own).
}
