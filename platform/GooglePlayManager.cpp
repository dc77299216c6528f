/*
 * Signs the player in to Play Games and starts what depends on the answer. Init builds both
 * sub-managers, activates the client and asks for a sign-in; the start, retry and manual sign-ins
 * all end in ProcessAuthentication, which tells the listeners and, on success, starts the cloud
 * load. The achievement calls further down go to the same shared client and are dropped while the
 * player is signed out. Until Init has built the sub-managers, the accessors hand out do-nothing
 * objects, so callers need no null test.
 */
#include "platform/GooglePlayManager.h"

#include <map>
#include <stdexcept>

#include "core/GameVersionManager.h"
#include "engine/Log.h"
#include "input/InputSDKInitialization.h"
#include "platform/GameplayAchievementManager.h"
#include "platform/GooglePlayPassManager.h"
#include "platform/GooglePlaySaveManager.h"

using services::playgames::SignInStatus;

// _alive holds a pointer back to this manager. The sign-in callbacks capture it weakly, so a
// pending answer neither prolongs the handle's life nor reaches a destroyed manager.
GooglePlayManager::GooglePlayManager(std::shared_ptr<services::playgames::PlayGamesClient> client)
    : _client(std::move(client)), _alive(std::make_shared<GooglePlayManager*>(this)) {}

// Clearing the pointer also covers a callback that has already locked the handle and would
// otherwise still read the old address.
GooglePlayManager::~GooglePlayManager() { *_alive = nullptr; }

// A reference taken before Init stays bound to the do-nothing object, so ask again after Init
// instead of keeping it.
IMobileAchievementsManager& GooglePlayManager::Achievements() {
  static NullMobileAchievementsManager none;
  if (_gpgsAchievementsManager == nullptr) return none;
  return *_gpgsAchievementsManager;
}

IMobileSavingManager& GooglePlayManager::Saving() {
  static NullMobileSavingManager none;
  if (_gpgsSaveManager == nullptr) return none;
  return *_gpgsSaveManager;
}

void GooglePlayManager::Init() {
  try {
    // Both sub-managers must exist before the sign-in is asked for, because a successful answer
    // goes straight to Saving(); with the do-nothing object still there, no cloud load would
    // start.
    _gpgsAchievementsManager = std::make_unique<GooglePlayAchievementsManager>(_client);
    _gpgsSaveManager = std::make_unique<GooglePlaySaveManager>(_client);
    InitializePlayGamesPlatform();
  } catch (const std::exception& failure) {
    // An exception skips the sign-in. Sub-managers built before it stay in place, and if Activate
    // threw, this call has not set _isInitialized.
    _onInitializeException.Invoke(std::string(failure.what()));
    return;
  }
  SignInGPGSAtStart();
}

void GooglePlayManager::InitializePlayGamesPlatform() {
  GooglePlayLogger::Log("Initializing Play Games Platform...");
#ifndef NDEBUG
  _client->SetDebugLogEnabled(true);
#endif
  _client->Activate();
  _isInitialized = true;
  GooglePlayLogger::Log("Play Games Platform initialized and activated");
}

void GooglePlayManager::SignInGPGSAtStart() {
  std::weak_ptr<GooglePlayManager*> alive = _alive;
  _client->Authenticate(false, [alive](SignInStatus status) {
    if (auto self = alive.lock(); self && *self) (*self)->ProcessAuthentication(status);
  });
}

// Differs from the start sign-in only in the flag given to Authenticate. The answer takes the same
// path, so a later manual sign-in also starts the cloud load.
void GooglePlayManager::SignInManual() {
  std::weak_ptr<GooglePlayManager*> alive = _alive;
  _client->Authenticate(true, [alive](SignInStatus status) {
    if (auto self = alive.lock(); self && *self) (*self)->ProcessAuthentication(status);
  });
}

void GooglePlayManager::LogSignInStatus(SignInStatus status) {
  if (status == SignInStatus::Success) {
    GooglePlayLogger::Log(engine::Format("Sign in status = {}, user name = {}", services::playgames::ToString(status),
                                         GetUserDisplayName()));
  } else {
    GooglePlayLogger::Log(engine::Format("Sign in status = {}", services::playgames::ToString(status)));
  }
}

void GooglePlayManager::ProcessAuthentication(SignInStatus status) {
  LogSignInStatus(status);
  // Listeners hear failures as well as success, before the steps below run. The status crosses
  // over as its number, so a change to either type's numbering changes what they are told.
  _onSignInStatusChanged.Invoke(MobileSignInStatus(static_cast<int>(status)));
  if (status != SignInStatus::Success) {
    const std::string failure =
        engine::Format("ProcessAuthentication failed {}", services::playgames::ToString(status));
    engine::Debug::Log(failure);
    // An internal error is also reported as a failed initialization; other failures end with the
    // status event and the log line.
    if (status == SignInStatus::InternalError) _onInitializeException.Invoke(failure);
    return;
  }
  // The loaded save arrives through the save manager's event. The container filled here is just a
  // placeholder and is dropped.
  std::shared_ptr<SaveDataContainer> placeholder;
  Saving().TryLoadGame(placeholder, GooglePlaySaveManager::DefaultCloudSaveName);
  const bool pcEdition = GameVersionManager::IsGooglePlayPCBuild();
  if (pcEdition) {
    GoogleInputSDK::InputSDKInitialization::Initialize();
  } else {
    engine::Debug::LogWarning("This build is not googlePlayPC so GoogleInputSDK was not initialized");
  }
  if (pcEdition) GooglePlayPassManager::DisableFrameRateScaler();
}

void GooglePlayManager::RequestServerAuthCode(std::function<void(const std::string& code)> callback) {
  // The code goes to the caller (the backend login) and nowhere else.
  _client->RequestServerSideAccess(false, std::move(callback));
}

void GooglePlayManager::OnMobileServicesButtonClick() {
  if (IsAuthenticated()) {
    Achievements().ShowAchievementsUI();
  } else {
    SignInManual();
  }
}

// --- achievements ----------------------------------------------------------

void GooglePlayAchievementsManager::RevealAchievement(const GameplayAchievement& achievement,
                                                      std::function<void(bool)> callback) {
  // While signed out the callback is not called either, so a caller must not wait for it; the same
  // holds for unlocking, incrementing and loading.
  if (!signedIn()) return;
  // Progress 0 reveals a hidden achievement without completing it; the 100 in UnlockAchievement
  // completes it.
  _client->ReportProgress(achievement.GPGSAchievementID, 0.0, std::move(callback));
}

void GooglePlayAchievementsManager::UnlockAchievement(const GameplayAchievement& achievement,
                                                      std::function<void(bool)> callback) {
  if (!signedIn()) return;
  _client->ReportProgress(achievement.GPGSAchievementID, 100.0, std::move(callback));
}

void GooglePlayAchievementsManager::IncrementAchievement(const GameplayAchievement& achievement, int incrementValue,
                                                         std::function<void(bool)> callback) {
  if (!signedIn()) return;
  _client->IncrementAchievement(achievement.GPGSAchievementID, incrementValue, std::move(callback));
}

void GooglePlayAchievementsManager::LoadAchievements(
    std::function<void(const std::vector<MobileAchievementRecord>*)> callback) {
  if (!signedIn()) return;
  _client->LoadAchievements(
      [callback = std::move(callback)](const std::vector<services::playgames::AchievementRecord>* list) {
        if (!callback) return;
        // A null list is passed on as null, so the receiver can tell "no list" from a list without
        // entries.
        if (list == nullptr) {
          callback(nullptr);
          return;
        }
        std::vector<MobileAchievementRecord> records;
        records.reserve(list->size());
        for (const auto& record : *list) records.push_back(MobileAchievementRecord{record.Id, record.IsCompleted});
        // The vector lives on this callback's stack, so the receiver must copy whatever it wants
        // to keep.
        callback(&records);
      });
}

void GooglePlayAchievementsManager::ShowAchievementsUI() {
  if (signedIn()) _client->ShowAchievementsUI();
}

void GooglePlayAchievementsManager::ShowLeaderboardsUI() {
  if (signedIn()) _client->ShowLeaderboardUI({});
}

void GooglePlayAchievementsManager::ShowLeaderboardsUI(const std::string& leaderboardsID) {
  if (signedIn()) _client->ShowLeaderboardUI(leaderboardsID);
}

// Merges completion in both directions and takes none back. If A is complete only locally and B
// only in the service, A is unlocked in the service and B is completed locally.
void GooglePlayAchievementsManager::UpdateCloudAchievementsToLocal() {
  if (!signedIn()) return;
  LoadAchievements([this](const std::vector<MobileAchievementRecord>* loaded) {
    if (loaded == nullptr) return;
    GameplayAchievementManager* manager = GameplayAchievementManager::Instance();
    if (manager == nullptr) return;
    std::map<std::string, bool> completedInService;
    for (const MobileAchievementRecord& record : *loaded) completedInService[record.id] = record.completed;
    for (const std::shared_ptr<GameplayAchievement>& definition : manager->Achievements) {
      // A definition without a service ID cannot be matched: the lookup would miss, and a locally
      // complete one would be reported under an empty ID.
      if (definition == nullptr || !definition->IsAvailableOnMobile() || definition->GPGSAchievementID.empty())
        continue;
      const auto found = completedInService.find(definition->GPGSAchievementID);
      // An ID that the service did not list counts as not completed there.
      const bool inService = found != completedInService.end() && found->second;
      const bool locally = definition->IsComplete();
      if (locally && !inService) {
        UnlockAchievement(*definition, nullptr);
      } else if (inService && !locally) {
        definition->CompleteThisAchievement(true);
      }
    }
  });
}
