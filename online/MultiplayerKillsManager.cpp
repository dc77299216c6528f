/*
 * Turns each robot death the server hears on the event bus into a counted kill and one network
 * event. InitializeServer has to run first, because until then onCharacterKilled returns 0 and
 * does nothing. That method settles the killer, updates the combo table kept per player id, may
 * hand over upgrades, then fills a kill event whose names arrive through callbacks. A shared
 * PendingKill carries the event between those callbacks and sends it when the last needed name is
 * in. On a client, OnEvent puts the received event on the local bus.
 */
#include "online/MultiplayerKillsManager.h"

#include <array>
#include <memory>
#include <string_view>

#include "combat/melee/AttackManager.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"
#include "modes/BattleRoyaleManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"
#include "voxels/bodyparts/DamageSourceNames.h"

namespace {

// The kill event being filled while the names arrive; sent once both are in.
struct PendingKill {
  MultiplayerKillEvent* Event = nullptr;
  bool VictimNamed = false;
  bool KillerNamed = false;
  void SendWhenNamed() {
    // Both name callbacks end here in either order, and only the later one sends. Clearing Event
    // afterwards keeps a repeated call from sending it twice.
    if (Event == nullptr || !VictimNamed || !KillerNamed) return;
    Event->Send();
    Event = nullptr;
  }
};

}  // namespace

std::string MultiplayerKillsManager::GetKillFeedWeaponDescription(DamageSourceType damageSourceType, bool wasKicked) {
  const auto value = static_cast<std::size_t>(damageSourceType);
  // A value past the end of the name table is shown as its number instead of being read out of
  // range.
  const std::string name =
      value < kDamageSourceNames.size() ? std::string(kDamageSourceNames[value]) : std::to_string(value);
  return wasKicked ? "kick >> " + name : name;
}

void MultiplayerKillsManager::InitializeServer() {
  // A second call would add a second listener, counting each death twice, and would wipe running
  // combos. Without an event bus the flag stays false, so a later call can still succeed.
  if (_hasAddedEventListeners) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  _hasAddedEventListeners = true;
  _playfabIDToDouleKillData.clear();
  events->AddEventListener<Character*>(
      GlobalEvents::CharacterKilled,
      engine::Delegate<void(Character*)>::Bind(this, [this](Character* dead) { onCharacterKilled(dead); }));
}

void MultiplayerKillsManager::OnDestroy() { _hasAddedEventListeners = false; }

const MultiplayerKillsManager::DoubleKillData* MultiplayerKillsManager::GetDoubleKillData(
    const std::string& playFabID) const {
  const auto found = _playfabIDToDouleKillData.find(playFabID);
  return found == _playfabIDToDouleKillData.end() ? nullptr : &found->second;
}

int MultiplayerKillsManager::onCharacterKilled(Character* deadCharacter) {
  if (!_hasAddedEventListeners || deadCharacter == nullptr || !engine::net::Network::IsServer()) return 0;
  FirstPersonMover* killer = dynamic_cast<FirstPersonMover*>(deadCharacter->GetKiller());
  bool wasKicked = false;
  // A hazard that finished a kicked-over robot: its death already names the kicker.
  if (killer != nullptr && killer == deadCharacter->GetCharacterWhoKickedUsServer() &&
      AttackManager::IsDamageFromEnvironmentHazard(deadCharacter->GetKilledByDamageSourceType()))
    wasKicked = true;
  // Without a humanoid killer, the death is credited to the kicker only while the victim is still
  // down from that kick.
  if (killer == nullptr) {
    const auto* fallen = dynamic_cast<const FirstPersonMover*>(deadCharacter);
    if (fallen != nullptr && fallen->IsDownFromKickByOtherCharacter()) {
      killer = dynamic_cast<FirstPersonMover*>(deadCharacter->GetCharacterWhoKickedUsServer());
      wasKicked = killer != nullptr;
    }
  }
  int combo = 0;
  const std::string killerID = killer != nullptr ? killer->GetPlayFabID() : std::string();
  // A detached killer or one without a player id gets no kill count and no combo, so 0 is
  // returned, but the kill event below still goes out.
  if (killer != nullptr && !killer->IsDetached() && !killerID.empty()) {
    MultiplayerPlayerInfoManager::IncreaseKillCount(killerID);
    DoubleKillData& data = _playfabIDToDouleKillData[killerID];
    const float now = TimeManager::GetNetworkServerTime();
    // With the default delay of 3, kills at 10, 12 and 14.5 seconds give combos 1, 2 and 3, since
    // each gap is measured from the previous kill. One at 17.5 is exactly 3 seconds later and
    // starts again at 1.
    data.ComboCount =
        data.LastKillTime > 0.0f && now < data.LastKillTime + MaxDoubleKillDelay ? data.ComboCount + 1 : 1;
    data.LastKillTime = now;
    combo = data.ComboCount;
  }
  const BattleRoyaleManager* battle = BattleRoyaleManager::Instance();
  if (GameModeManager::ShouldKillsAbsorbUpgrades() && battle != nullptr &&
      battle->IsProgressAtLeast(BattleRoyaleMatchProgress::FightingStarted))
    transferUpgradesBetween(deadCharacter, killer);

  // To everyone: the server hears its own news too (and leaves it to the clients).
  MultiplayerKillEvent* evnt =
      MultiplayerKillEvent::Create(engine::net::GlobalTargets::Everyone, engine::net::Delivery::ReliableOrdered);
  if (evnt == nullptr) return combo;
  evnt->SetDamageType(static_cast<int>(deadCharacter->GetKilledByDamageSourceType()));
  evnt->SetWasKicked(wasKicked);
  evnt->SetVictimPlayFabID(deadCharacter->GetPlayFabID());
  // Held by shared pointer because the callbacks capture it and may outlive this call.
  auto pending = std::make_shared<PendingKill>();
  pending->Event = evnt;
  // With no killer there is no second name to wait for, so the victim's name alone releases the
  // event.
  pending->KillerNamed = killer == nullptr;
  const std::string robotName = "[" + deadCharacter->CharacterName + "]";
  MultiplayerPlayerInfoManager::TryGetDisplayName(
      deadCharacter->GetPlayFabID(), [pending, robotName](const std::string* name) {
        pending->Event->SetVictimName(name != nullptr && !name->empty() ? *name : robotName);
        pending->VictimNamed = true;
        pending->SendWhenNamed();
      });
  if (killer != nullptr) {
    evnt->SetKillerPlayFabID(killerID);
    MultiplayerPlayerInfoManager::TryGetDisplayName(killerID, [pending](const std::string* name) {
      if (pending->Event == nullptr) return;
      pending->Event->SetKillerName(name != nullptr ? *name : std::string());
      pending->KillerNamed = true;
      pending->SendWhenNamed();
    });
  }
  return combo;
}

void MultiplayerKillsManager::transferUpgradesBetween(Character* deadCharacter, Character* killerCharacter) {
  auto* victim = dynamic_cast<FirstPersonMover*>(deadCharacter);
  const auto* killer = dynamic_cast<const FirstPersonMover*>(killerCharacter);
  // The casts give null for a null or non-humanoid robot, so a death without a killer may be
  // passed in and simply ends here.
  if (victim == nullptr || killer == nullptr || !killer->HasUpgrade(UpgradeType::KillsAbsorbsUpgrades)) return;
  const std::string victimID = victim->GetPlayFabID();
  const std::string killerID = killer->GetPlayFabID();
  if (victimID.empty() || killerID.empty()) return;
  if (UpgradeManager* upgrades = UpgradeManager::Instance())
    upgrades->TransferUpgradesToPlayerAsMultiplayerServer(killerID, victim->GetUpgradeTypesAndLevels());
}

void MultiplayerKillsManager::OnEvent(MultiplayerKillEvent& evnt) {
  if (engine::net::Network::IsServer()) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch<MultiplayerKillEvent*>(GlobalEvents::MultiplayerKillEventReceived, &evnt);
}
