#include "platform/MobileServicesManager.h"

#include "core/persistence/SaveDataContainer.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "platform/GooglePlayManager.h"

namespace {

// No cloud: nothing is stored, no read ever starts.
class OfflineSavingManager : public IMobileSavingManager {
 public:
  std::shared_ptr<::SaveDataContainer> LastLoadedSaveDataContainer() override {
    return std::make_shared<::SaveDataContainer>();
  }
  void ResetGameData(DataRepository&, const std::string&) override {}
  void SaveGame(const ::SaveDataContainer&, const std::string&) override {}
  bool TryLoadGame(std::shared_ptr<::SaveDataContainer>& container, const std::string&) override {
    container.reset();
    return false;
  }
};

// No service on this device: a sign-in attempt fails at once.
class OfflineMobileServices : public IMobileServices {
 public:
  bool IsAuthenticated() const override { return false; }
  IMobileSavingManager& Saving() override { return MobileServicesManager::OfflineSaving(); }
  void SignIn() override { OnSignInStatusChanged.Invoke(MobileSignInStatus(1)); }
};

}  // namespace

IMobileSavingManager& MobileServicesManager::OfflineSaving() {
  static OfflineSavingManager saving;
  return saving;
}

void MobileServicesManager::SetImplementation(std::shared_ptr<IMobileServices> implementation) {
  _implementation = std::move(implementation);
}

IMobileServices& MobileServicesManager::Implementation() {
  if (IsForceNull() || _implementation == nullptr) {
    static OfflineMobileServices offline;
    return offline;
  }
  return *_implementation;
}

void MobileServicesManager::Awake() {
  MobileServicesManager* const current = Instance();
  if (current != nullptr && current != this) {
    engine::DestroyImmediate(gameObject());
    return;
  }
  Singleton<MobileServicesManager>::Awake();
  gameObject()->transform()->SetParent(nullptr);
  engine::DontDestroyOnLoad(gameObject());
}

void MobileServicesManager::Start() {
  if (Instance() != this) return;
  OnSignInStatusChanged().AddListener(
      engine::Event<const MobileSignInStatus&>::Listener::Bind(this, &MobileServicesManager::onSignInAnswered));
  engine::Debug::Log("Signing in to the mobile games service");
  SignIn();
}

void MobileServicesManager::onSignInAnswered(const MobileSignInStatus& status) {
  GooglePlayManager::ProcessAuthentication(status);
}
