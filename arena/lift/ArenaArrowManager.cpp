/*
 * Works out which of four arrow sets should show and writes all four on every refresh. Awake ties
 * RefreshArrowVisibility to the lift, skill-point and defeat events, and OnDestroy unties it. Each
 * refresh starts from all sets off and reads the lift's target, whether all players are in the
 * lift, the unspent points and the round's result afresh as needed, so no earlier decision carries
 * over.
 */
#include "arena/lift/ArenaArrowManager.h"

#include "arena/ArenaLiftManager.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "online/MultiplayerLoginManager.h"

namespace {

constexpr const char* kRefreshEvents[] = {GlobalEvents::ArenaLiftArrived,
                                          GlobalEvents::ArenaLiftStarted,
                                          GlobalEvents::ArenaLiftPositionSet,
                                          GlobalEvents::PlayerExitedLift,
                                          GlobalEvents::AvailableSkillPointsChanged,
                                          GlobalEvents::LevelDefeated};

}  // namespace

void ArenaArrowManager::Awake() {
  Singleton::Awake();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    for (const char* name : kRefreshEvents)
      events->AddEventListener(name, engine::Delegate<void()>::Bind(this, &ArenaArrowManager::RefreshArrowVisibility));
    _hasAddedListeners = true;
  }
}

void ArenaArrowManager::OnDestroy() {
  if (!_hasAddedListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    for (const char* name : kRefreshEvents)
      events->RemoveEventListener(name,
                                  engine::Delegate<void()>::Bind(this, &ArenaArrowManager::RefreshArrowVisibility));
  _hasAddedListeners = false;
}

void ArenaArrowManager::SetVisible(const ArrowSet& arrows, bool visible) {
  for (const engine::Ref<engine::GameObject>& arrow : arrows)
    if (engine::GameObject* object = arrow.get()) object->SetActive(visible);
}

void ArenaArrowManager::RefreshArrowVisibility() {
  // Written in this order always: an arrow in two sets ends as the later set says.
  bool toLift = false, toElevator = false, toUpgrade = false, toArena = false;
  const ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  // With arrows hidden by the game mode, or no lift manager, the four flags stay false and the
  // calls at the end switch every set off.
  if (!GameModeManager::HidesArenaArrows() && lifts != nullptr) {
    const bool allInLift = lifts->AreAllPlayersInTheLift();
    switch (lifts->GetLiftTarget()) {
      case ArenaLiftPosition::StartArea: toArena = true; break;
      // Unspent points decide between lift and upgrade arrows, never both: 2 points give
      // toUpgrade, 0 points give toLift. The elevator set depends only on everyone being in the
      // lift, so it can join either. Without an UpgradeManager the points count as 0.
      case ArenaLiftPosition::UpgradeRoom: {
        const UpgradeManager* upgrades = UpgradeManager::Instance();
        const int points =
            upgrades != nullptr
                ? upgrades->GetAvailableSkillPoints(MultiplayerLoginManager::GetLocalPlayFabIDForUpgrades())
                : 0;
        toLift = points == 0;
        toElevator = allInLift;
        toUpgrade = points > 0;
        break;
      }
      case ArenaLiftPosition::Arena: {
        const GameFlowManager* flow = GameFlowManager::Instance();
        // After a won round the elevator and upgrade sets go on together if the level sends
        // players back to the elevator; otherwise no arrows show. Before that, the lift set shows,
        // and the arena set joins it once all players are in the lift.
        if (flow != nullptr && flow->HasWonRound()) {
          const LevelManager* levels = LevelManager::Instance();
          const bool returns = levels != nullptr && levels->ShouldReturnToElevatorAfterVictory();
          toElevator = returns;
          toUpgrade = returns;
        } else {
          toLift = true;
          toArena = allInLift;
        }
        break;
      }
    }
  }
  SetVisible(UpgradeRoomGoToArenaArrows, toLift);
  SetVisible(TopGotoElevatorArrows, toElevator);
  SetVisible(UpgradeRoomGoToUpgradeArrows, toUpgrade);
  SetVisible(TopGotoArenaArrows, toArena);
}
