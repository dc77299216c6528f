#pragma once
// The mobile games service: the player's sign-in and the cloud save slot of
// the save container. What the game reads of it goes through one active
// implementation. The build ships the offline one (no service on the device):
// never signed in, every sign-in attempt answered as a failure, a cloud-save
// manager that stores nothing. A port to a device with the service installs
// its own implementation (SetImplementation); tests install a fake one.
//
// The manager is made in the splash scene before the data repository and
// survives scene loads with it; it makes the first sign-in attempt when it
// starts, after the repository has subscribed to the answer.

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/Singleton.h"
#include "engine/core/Event.h"

class DataRepository;
class SaveDataContainer;

// The result of one sign-in attempt: status 0 is success, 1 an internal error.
struct MobileSignInStatus {
  MobileSignInStatus(int status = 1) : Success(status == 0), SignInStatus(status) {}
  bool Success;
  int SignInStatus;
};

// The end of a read of the cloud slot: the restored container when the slot
// was read and decoded, else a fresh one.
struct OnCloudSaveLoadedEventArgs {
  bool IsCloudSaveCastSuccess = false;
  std::shared_ptr<::SaveDataContainer> SaveDataContainer;
};

// The cloud-save side of the service.
class IMobileSavingManager {
 public:
  virtual ~IMobileSavingManager() = default;
  // The container of the last completed read, or a fresh one when none.
  virtual std::shared_ptr<::SaveDataContainer> LastLoadedSaveDataContainer() = 0;
  // Signed in: deletes the slot, starts a new read of "vornak_save" and gives
  // the repository that read's immediate container. Not signed in: nothing.
  virtual void ResetGameData(DataRepository& repository, const std::string& slotName) = 0;
  // Signed in: stores the container's cloud payload in the slot. Not signed
  // in: nothing.
  virtual void SaveGame(const ::SaveDataContainer& container, const std::string& slotName) = 0;
  // Signed in: starts a read of the slot (its end raises
  // OnLoadingCloudSaveEnded) and answers true at once with the container the
  // service has at hand (a fresh one while no read has completed). Not signed
  // in: false and no container.
  virtual bool TryLoadGame(std::shared_ptr<::SaveDataContainer>& container, const std::string& slotName) = 0;

  engine::Event<const OnCloudSaveLoadedEventArgs&> OnLoadingCloudSaveEnded;
};

// One implementation of the service.
class IMobileServices {
 public:
  virtual ~IMobileServices() = default;
  virtual bool IsAuthenticated() const = 0;
  virtual IMobileSavingManager& Saving() = 0;
  // Starts a sign-in attempt; its answer comes through OnSignInStatusChanged.
  virtual void SignIn() = 0;
  // The player's name on the service ("" when not signed in).
  virtual std::string GetUserDisplayName() const { return {}; }
  // Asks for a one-time server auth code for the backend login and calls back
  // with it; a service that cannot give one never calls back.
  virtual void RequestServerAuthCode(std::function<void(const std::string& code)> onCode) { (void)onCode; }

  engine::Event<const MobileSignInStatus&> OnSignInStatusChanged;
};

class MobileServicesManager : public Singleton<MobileServicesManager> {
 public:
  // The designer setting that forces the offline implementation whatever the
  // device has; with it the repository does not wait for a sign-in.
  static inline bool ForceNullImplementation = true;
  static bool IsForceNull() { return ForceNullImplementation; }

  // The implementation every manager uses from now on (null: the offline
  // one). Handlers added before stay on the implementation they were added to.
  static void SetImplementation(std::shared_ptr<IMobileServices> implementation);
  static IMobileServices& Implementation();

  bool IsAuthenticated() const { return Implementation().IsAuthenticated(); }
  IMobileSavingManager& Saving() { return Implementation().Saving(); }
  // Raised after every sign-in attempt (at start and manual).
  engine::Event<const MobileSignInStatus&>& OnSignInStatusChanged() { return Implementation().OnSignInStatusChanged; }
  // A manual sign-in attempt.
  void SignIn() { Implementation().SignIn(); }
  std::string GetUserDisplayName() const { return Implementation().GetUserDisplayName(); }
  void RequestServerAuthCode(std::function<void(const std::string& code)> onCode) {
    Implementation().RequestServerAuthCode(std::move(onCode));
  }
  // The signed-in stand-in of this machine from now on: the player is
  // `account`, and codes come from the backend at `backendUrl`.
  static void UseSignedInGamesService(const std::string& account, const std::string& backendUrl);
  // The cloud side of a service without a slot: nothing stored, no read.
  static IMobileSavingManager& OfflineSaving();

 protected:
  void Awake() override;
  void Start() override;

 private:
  // Every answer, automatic or manual, also reaches the platform's handling.
  void onSignInAnswered(const MobileSignInStatus& status);

  static inline std::shared_ptr<IMobileServices> _implementation;
};
