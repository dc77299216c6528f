#pragma once
// A mobile games service for tests: sign-in answers and cloud reads happen
// when the test says so, and the cloud slot keeps what the real slot keeps
// (the eight members of the cloud payload). Installed while an
// InstalledMobileServices lives.

#include <memory>
#include <optional>
#include <string>

#include "core/persistence/DataRepository.h"
#include "core/persistence/SaveDataContainer.h"
#include "platform/GooglePlayCloudSave.h"
#include "platform/MobileServicesManager.h"

class FakeMobileServices;

class FakeSavingManager : public IMobileSavingManager {
 public:
  explicit FakeSavingManager(FakeMobileServices& owner) : _owner(owner) {}

  std::shared_ptr<SaveDataContainer> LastLoadedSaveDataContainer() override {
    return lastLoaded != nullptr ? lastLoaded : std::make_shared<SaveDataContainer>();
  }
  void ResetGameData(DataRepository& repository, const std::string& slotName) override;
  void SaveGame(const SaveDataContainer& container, const std::string& slotName) override;
  bool TryLoadGame(std::shared_ptr<SaveDataContainer>& container, const std::string& slotName) override;

  // Ends the read under way: the slot's payload (when it decodes) comes back.
  void FinishRead(bool decoded = true) {
    readPending = false;
    auto restored = decoded && slot ? slot->CreateSaveDataContainer() : std::make_shared<SaveDataContainer>();
    if (decoded && slot) lastLoaded = restored;
    OnLoadingCloudSaveEnded.Invoke(OnCloudSaveLoadedEventArgs{decoded && slot.has_value(), restored});
  }
  void StartRead() {
    readPending = true;
    ++readsStarted;
  }

  std::optional<GooglePlayCloudSave> slot;
  std::string lastSlotName;
  std::shared_ptr<SaveDataContainer> lastLoaded;
  bool readPending = false;
  int readsStarted = 0;
  int saves = 0;

 private:
  FakeMobileServices& _owner;
};

class FakeMobileServices : public IMobileServicesManager {
 public:
  engine::Event<const MobileSignInStatus&>& OnSignInStatusChanged() override { return signInStatusChanged; }
  engine::Event<const std::string&>& OnInitializeException() override { return initializeException; }
  IMobileAchievementsManager& Achievements() override { return achievements; }
  bool IsAuthenticated() const override { return signedIn; }
  bool IsInitialized() const override { return true; }
  IMobileSavingManager& Saving() override { return saving; }
  // The facade initialises its implementation when it is made: that starts the first attempt.
  void Init() override { ++signInAttempts; }
  void OnMobileServicesButtonClick() override {}
  std::string GetUserDisplayName() const override { return {}; }
  void SignInManual() override { ++signInAttempts; }
  void RetrySignIn() override { ++signInAttempts; }
  void RequestServerAuthCode(std::function<void(const std::string&)>) override {}

  // The answer to the attempt under way; a success starts the read of the
  // cloud slot, as the service does.
  void Answer(int status) {
    signedIn = status == 0;
    signInStatusChanged.Invoke(MobileSignInStatus(status));
    if (signedIn) saving.StartRead();
  }

  bool signedIn = false;
  int signInAttempts = 0;
  FakeSavingManager saving{*this};
  NullMobileAchievementsManager achievements;
  engine::Event<const MobileSignInStatus&> signInStatusChanged;
  engine::Event<const std::string&> initializeException;
};

inline void FakeSavingManager::ResetGameData(DataRepository& repository, const std::string& slotName) {
  if (!_owner.signedIn) return;
  lastSlotName = slotName;
  slot.reset();
  lastLoaded.reset();
  std::shared_ptr<SaveDataContainer> immediate;
  TryLoadGame(immediate, slotName);
  repository.saveDataContainer = immediate;
}

inline void FakeSavingManager::SaveGame(const SaveDataContainer& container, const std::string& slotName) {
  if (!_owner.signedIn) return;
  lastSlotName = slotName;
  slot = GooglePlayCloudSave(container);
  ++saves;
}

inline bool FakeSavingManager::TryLoadGame(std::shared_ptr<SaveDataContainer>& container, const std::string& slotName) {
  if (!_owner.signedIn) {
    container.reset();
    return false;
  }
  lastSlotName = slotName;
  StartRead();
  container = LastLoadedSaveDataContainer();
  return true;
}

// Turns the service on with the given implementation (the offline one when
// null) for the guard's life.
struct InstalledMobileServices {
  explicit InstalledMobileServices(std::shared_ptr<IMobileServicesManager> services) {
    MobileServicesManager::ForceNullImplementation = false;
    MobileServicesManager::SetImplementation(std::move(services));
  }
  ~InstalledMobileServices() {
    MobileServicesManager::SetImplementation(nullptr);
    MobileServicesManager::ForceNullImplementation = true;
  }
};
