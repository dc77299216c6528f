/*
 * Drives one assistant robot from the game's global events and keeps the saved record of its
 * cooldowns. Start subscribes the handlers and loads the record; from then on the restart, lift,
 * clone and level events arrive through them and mostly end in Activate, Deactivate or ChangeState
 * on the robot. The robot is made on a restart event, so the handlers check that it exists before
 * they use it. The static queries answer from the same robot, and answer false when there is no
 * manager, no robot or no fitting mode.
 */
#include "platform/ArpuManager.h"

#include <algorithm>

#include "arena/ArenaLiftManager.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/DataRepository.h"
#include "core/persistence/ExperimentalBranchManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "flow/CloneManager.h"
#include "flow/GameModeManager.h"

namespace {
using Callback = GlobalEventManager::Callback;
bool haveRobot(const ArpuManager& manager) { return manager.arpu.get() != nullptr; }
}  // namespace

bool ArpuManager::IsValidMode() {
  return GameModeManager::IsChallenge() || GameModeManager::Is(GameMode::Endless) ||
         (GameModeManager::Is(GameMode::Story) && !GameModeManager::IsStoryModeAfterChapter3());
}

bool ArpuManager::ShouldBlockUpgradeStation() {
  const ArpuManager* manager = Instance();
  return manager != nullptr && IsValidMode() && haveRobot(*manager) && manager->arpu->IsBlockingActions();
}

bool ArpuManager::ShouldBlockLift() {
  const ArpuManager* manager = Instance();
  if (manager == nullptr || !IsValidMode() || !haveRobot(*manager)) return false;
  // A busy robot holds the lift wherever it is, so this is asked before its position.
  if (manager->arpu->IsBlockingActions()) return true;
  const ArenaLiftManager* lift = ArenaLiftManager::Instance();
  // A hidden robot still has a position, so its activity is asked first: one hidden above the lift
  // floor must not hold the lift.
  return lift != nullptr && manager->arpu->gameObject()->activeInHierarchy() &&
         lift->IsPositionInsideElevatorXZ(manager->arpu->transform()->position(), 0.0f);
}

void ArpuManager::Start() {
  const ExperimentalBranchManager* branch = ExperimentalBranchManager::Instance();
  if (!GameVersionManager::IsMobileBuild() || (branch != nullptr && branch->DisableArpu)) {
    // This path leaves before listen(true), so _listening stays false and OnDestroy has nothing to
    // remove.
    engine::Destroy(gameObject());
    return;
  }
  // Must come before LoadData, which may take the advert cooldown from this data.
  if (arpuData == nullptr) arpuData = ArpuData::Shipped();
  listen(true);
  LoadData();
}

void ArpuManager::OnDestroy() {
  if (_listening) listen(false);
}

void ArpuManager::listen(bool add) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Without an event manager _listening keeps its value, so a subscription that never happened is
  // not recorded as one.
  if (events == nullptr) return;
  const std::pair<const char*, void (ArpuManager::*)()> table[] = {
      {GlobalEvents::GameRestarted, &ArpuManager::GameInitializationCompleted},
      {GlobalEvents::ArenaLiftStartedDown, &ArpuManager::ArenaLiftStartedDown},
      {GlobalEvents::ArenaLiftStartedUp, &ArpuManager::ArenaLiftStartedUp},
      {GlobalEvents::ArenaLiftArrivedAtArena, &ArpuManager::ArenaLiftArrivedAtArena},
      {GlobalEvents::ArenaLiftArrivedAtUpgradeRoom, &ArpuManager::ArenaLiftArrivedAtUpgradeRoom},
      {GlobalEvents::CloneActivated, &ArpuManager::CloneActivated},
      {GlobalEvents::LevelDefeated, &ArpuManager::LevelDefeated},
      {GlobalEvents::ArpuFinishedShowingAd, &ArpuManager::ArpuFinishedShowingAd},
  };
  // Removal binds the same object and method as adding did. Running both over one table means that
  // an event added here is also removed.
  for (const auto& [name, handler] : table) {
    if (add)
      events->AddEventListener(name, Callback::Bind(this, handler));
    else
      events->RemoveEventListener(name, Callback::Bind(this, handler));
  }
  _listening = add;
}

void ArpuManager::GameInitializationCompleted() {
  if (!IsValidMode()) {
    // The robot is hidden but kept, so a later restart in a valid mode uses it again instead of
    // making a second one.
    if (haveRobot(*this)) arpu->Deactivate();
    return;
  }
  if (!haveRobot(*this) && arpuTemplate) {
    arpu = arpuTemplate(arpuSpot ? arpuSpot->transform() : nullptr);
    if (haveRobot(*this)) {
      // Fills in just what the template left unset, and does so before Activate below.
      if (arpu->Data == nullptr) arpu->Data = arpuData;
      if (!arpu->ArpuSpot) arpu->ArpuSpot = arpuSpot;
    }
  }
  if (haveRobot(*this)) arpu->Activate();
}

void ArpuManager::ArenaLiftStartedDown() {
  if (IsValidMode() && haveRobot(*this)) arpu->Activate();
}

void ArpuManager::ArenaLiftStartedUp() {
  if (IsValidMode() && haveRobot(*this)) arpu->ChangeState(ArpuState::Idle);
}

void ArpuManager::ArenaLiftArrivedAtArena() {
  if (IsValidMode() && haveRobot(*this)) arpu->Deactivate();
}

void ArpuManager::ArenaLiftArrivedAtUpgradeRoom() {
  if (IsValidMode() && haveRobot(*this) && arpu->CanShowAd) arpu->ChangeState(ArpuState::MovingToPlayer);
}

void ArpuManager::CloneActivated() {
  if (!IsValidMode() || !haveRobot(*this)) return;
  arpu->Activate();
  const CloneManager* clones = CloneManager::Instance();
  if (clones != nullptr && clones->GetNumClones() == 0) {
    const std::int32_t mode = static_cast<std::int32_t>(GameModeManager::CurrentMode());
    // A mode without an entry counts as 0. With a cooldown of 3, the last clone taking over stores
    // 3 and starts the offer; three LevelDefeated calls bring it to 2, 1 and 0, and then the next
    // last clone can bring an offer again.
    const auto entry = adsSaveData.CurrentCloneCooldowns.find(mode);
    if (entry == adsSaveData.CurrentCloneCooldowns.end() || entry->second == 0) {
      adsSaveData.CurrentCloneCooldowns[mode] = arpu->Data ? arpu->Data->OfferCloneCooldown : 0;
      arpu->ChangeState(ArpuState::OfferClone);
    }
  }
  SaveData();
}

void ArpuManager::LevelDefeated() {
  if (!IsValidMode() || !haveRobot(*this)) return;
  const std::int32_t mode = static_cast<std::int32_t>(GameModeManager::CurrentMode());
  // A mode not yet in the map enters it here with 0, and the max below keeps it at 0 instead of
  // letting it turn negative.
  int& left = adsSaveData.CurrentCloneCooldowns[mode];
  left = std::max(0, left - 1);
  SaveData();
}

void ArpuManager::ArpuFinishedShowingAd() {
  if (haveRobot(*this) && arpu->Data) adsSaveData.AdsCooldown = arpu->Data->AdsCooldown;
}

void ArpuManager::LoadData() {
  DataRepository* repository = DataRepository::Instance();
  bool loaded = false;
  // On console and mobile builds the record lives inside the save container, elsewhere and in the
  // editor under its own name. SaveData has to choose by the same test, or it would write where
  // this method does not look.
  if (!GameVersionManager::IsConsoleOrMobileBuild() || GameVersionManager::IsEngineEditor()) {
    loaded = repository != nullptr && repository->TryLoad(adsSaveDataName, adsSaveData);
  } else if (repository != nullptr && repository->saveDataContainer != nullptr) {
    adsSaveData = repository->saveDataContainer->GetAdsSaveData();
    loaded = true;
  }
  if (!loaded) {
    adsSaveData = AdsSaveData{};
    if (repository != nullptr && repository->saveDataContainer != nullptr)
      repository->saveDataContainer->SetAdsSaveData(adsSaveData);
  }
  // A cooldown below zero is replaced by the full one from the tuning data; 0 is left as it is.
  if (adsSaveData.AdsCooldown < 0.0f && arpuData != nullptr) adsSaveData.AdsCooldown = arpuData->AdsCooldown;
}

void ArpuManager::SaveData() {
  DataRepository* repository = DataRepository::Instance();
  if (repository == nullptr) return;
  if (!GameVersionManager::IsConsoleOrMobileBuild() || GameVersionManager::IsEngineEditor()) {
    repository->Save(adsSaveData, adsSaveDataName);
  } else if (repository->saveDataContainer != nullptr) {
    repository->saveDataContainer->SetAdsSaveData(adsSaveData);
  }
}

::Arpu* ArpuManager::MakeShippedArpu(engine::Transform* parent) {
  engine::GameObject* body = engine::GameObject::Create("Arpu", parent);
  // Nothing in this method switches the body on again; the robot comes back inactive.
  body->SetActive(false);
  auto* rigidbody = body->AddComponent<engine::Rigidbody>();
  // A kinematic body is not moved by forces, so the robot hangs in the air until code moves it.
  rigidbody->SetIsKinematic(true);
  rigidbody->SetUseGravity(false);
  body->AddComponent<engine::SphereCollider>()->SetRadius(0.45f);
  auto* robot = body->AddComponent<::Arpu>();
  robot->Rigidbody = rigidbody;
  engine::GameObject* tabletObject = engine::GameObject::Create("Tablet", body->transform());
  tabletObject->transform()->SetLocalPosition({0.0f, 0.1f, 0.5f});
  auto* tablet = tabletObject->AddComponent<::ArpuTablet>();
  engine::GameObject* panel = engine::GameObject::Create("DefaultAd", tabletObject->transform());
  tablet->defaultAdTransform = panel;
  robot->ArpuTablet = tablet;
  engine::GameObject* cameraPoint = engine::GameObject::Create("CameraTabletTransform", body->transform());
  // The tablet sits at 0.5 along the same axis and at the same height, so this point is 0.9 in
  // front of it; the half turn below makes it look back at the tablet.
  cameraPoint->transform()->SetLocalPosition({0.0f, 0.1f, 1.4f});
  cameraPoint->transform()->SetLocalRotation(engine::Quaternion::Euler(0.0f, 180.0f, 0.0f));
  robot->CameraTabletTransform = cameraPoint->transform();
  engine::GameObject* buttonPoint = engine::GameObject::Create("GetCloneButtonTransform", body->transform());
  buttonPoint->transform()->SetLocalPosition({0.0f, 0.8f, 0.0f});
  robot->GetCloneButtonTransform = buttonPoint->transform();
  return robot;
}
