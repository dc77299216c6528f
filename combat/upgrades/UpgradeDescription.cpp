/*
 * Decides whether an upgrade is offered, what it costs and what happens when it is credited. The
 * base class tests story locks, mode, level and finally the player's robot; subclasses narrow that
 * or add an effect. The credit hooks run after UpgradeManager has settled the player's level, one
 * for a local purchase and one for crediting on the server. Effects that need a manager instance
 * look it up at call time and do nothing when it is absent.
 */
#include "combat/upgrades/UpgradeDescription.h"

#include "arena/FireManager.h"
#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeUI.h"
#include "engine/core/GameObject.h"
#include "engine/net/NetEntity.h"
#include "engine/net/NetSession.h"
#include "flow/CloneManager.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "modes/ArenaCoopManager.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/states/FirstPersonMoverState.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "ui/root/GameUIRoot.h"
#include "voxels/bodyparts/ArmorManager.h"

// A missing tracker, no player and a player of another character class all give null, which the
// IsCompatibleWithCharacter overrides must handle.
FirstPersonMover* UpgradeDescription::GetPlayerRobot() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr ? dynamic_cast<FirstPersonMover*>(tracker->GetPlayer()) : nullptr;
}

bool UpgradeDescription::IsUpgradeCurrentlyVisible() const {
  // Both story tests are skipped where blocked upgrades are shown. Without a manager only
  // HideInStoryMode is tested.
  if (!GameModeManager::ShowsStoryBlockedUpgrades()) {
    const UpgradeManager* manager = UpgradeManager::Instance();
    if (HideInStoryMode || (manager != nullptr && manager->IsUpgradeLockedByCurrentMetagameProgress(this)))
      return false;
  }
  if (GameModeManager::IsMultiplayerDuel() && !IsAvailableInDuels) return false;
  if (GameModeManager::IsBattleRoyale() && !IsAvailableInBattleRoyale) return false;
  if (GameModeManager::IsCoop() && !IsAvailableInCoop) return false;
  const LevelManager* levels = LevelManager::Instance();
  if (levels != nullptr && levels->IsCurrentLevelHidingTheArena() && !IsAvailableOutsideArena) return false;
  if (!IsUpgradeVisible && !GameModeManager::IsMultiplayer()) return false;
  return IsCompatibleWithCharacter(GetPlayerRobot());
}

// The default battle-royale price of -1 means unset. With prices of -1, 2 and 1 for battle royale,
// multiplayer and default, a mode using multiplayer costs charges 2.
int UpgradeDescription::GetSkillPointCost() const {
  if (GameModeManager::UsesBattleRoyaleUpgradeCosts() && SkillPointCostBattleRoyale > 0)
    return SkillPointCostBattleRoyale;
  if (GameModeManager::UsesMultiplayerUpgradeCosts()) return SkillPointCostMultiplayer;
  return SkillPointCostDefault;
}

// With limits of 3 and 5 for normal and streaming play, streaming gives 5; a streaming value of 0
// falls back to 3.
int UpgradeDescription::GetMaxRepetitions() const {
  return GameModeManager::IsTwitchMode() && MaxRepetitionsTwitch > 0 ? MaxRepetitionsTwitch : MaxRepetitions;
}

// Neither pointer may be null. Orders 5 and 2 give -1, which puts a first; the manager's sort
// relies on this sign.
int UpgradeDescription::CompareSortOrder(const UpgradeDescription* a, const UpgradeDescription* b) {
  if (a->SortOrder > b->SortOrder) return -1;
  if (a->SortOrder < b->SortOrder) return 1;
  return 0;
}

// --- armour ---

void ArmorUpgrade::OnUpgradeCredited() {
  if (ArmorManager* armor = ArmorManager::Instance()) armor->AddArmorToPlayerData();
}

void ArmorUpgrade::OnUpgradeCreditedToServerInMultiplayer(const std::string& playFabID) {
  ArmorManager::SendArmorAppliedInMultiplayerEvent(playFabID);
}

bool ArmorUpgrade::IsCompatibleWithCharacter(FirstPersonMover* character) const {
  if (ArmorManager::Instance() == nullptr) return false;
  // No robot counts as compatible, so the upgrade can be offered before a player exists.
  return character == nullptr || !ArmorManager::HasFullArmor(character);
}

// --- clones ---

void CloneUpgrade::OnUpgradeCredited() {
  if (CloneManager* clones = CloneManager::Instance()) clones->CreateClone(true);
}

// The clone rules come first and can only hide; if neither applies, the base rules decide.
bool CloneUpgrade::IsUpgradeCurrentlyVisible() const {
  const GameUIRoot* root = GameUIRoot::Instance();
  const UpgradeUI* menu = root != nullptr ? root->UpgradeUI.get() : nullptr;
  if (menu != nullptr && menu->IsInCutSceneMode()) return false;
  if (GameModeManager::ConsciousnessTransferToKillerEnabled()) return false;
  return UpgradeDescription::IsUpgradeCurrentlyVisible();
}

bool CloneUpgrade::IsUpgradeDisabledByLevel() const {
  if (!GameModeManager::IsAdventureLevel()) return false;
  const CloneManager* clones = CloneManager::Instance();
  // A missing manager disables the upgrade as well, since no spawn point can be found.
  return clones == nullptr || !clones->HasSpawnPointForClone();
}

void CoopCloneUpgrade::OnUpgradeCreditedToServerInMultiplayer(const std::string& /*playFabID*/) {
  if (ArenaCoopManager* coop = ArenaCoopManager::Instance()) coop->CreateSharedClone();
}

// --- fire ---

const FireSpreadDefinition* FireUpgrade::GetFireSpreadDefinition() const {
  return FireManager::GetFireSpreadDefinition(FireType);
}

// --- raptor ---

bool RaptorMountUpgrade::IsCompatibleWithCharacter(FirstPersonMover* character) const {
  return character == nullptr || !character->IsRidingOtherCharacter();
}

// The server builds a raptor where the player stands and puts him on it.
void RaptorMountUpgrade::OnUpgradeCreditedToServerInMultiplayer(const std::string& playFabID) {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  auto* player = dynamic_cast<FirstPersonMover*>(
      tracker != nullptr ? tracker->TryGetLivingCharacterWithPlayFabID(playFabID) : nullptr);
  // Checked before spawning, so a dead or detached player does not leave a raptor behind.
  if (player == nullptr || player->IsDetached() || !player->IsAlive()) return;
  engine::net::NetEntity* entity = engine::net::Network::Instantiate(
      NetTemplates::Mech_FlameRaptor, player->transform()->position(), player->transform()->rotation());
  engine::GameObject* raptorObject = entity != nullptr ? entity->gameObject() : nullptr;
  auto* raptor = raptorObject != nullptr ? raptorObject->GetComponent<FirstPersonMover>() : nullptr;
  if (raptor == nullptr) return;
  // Marks the new robot as AI-controlled and already built, so that it does not wait for
  // construction.
  if (auto* state = dynamic_cast<IFirstPersonMoverState*>(entity->state())) {
    state->SetIsAIControlled(true);
    state->SetHasConstructionFinished(true);
    state->SetIsWaitingForConstruction(false);
  }
  // The model first: riding seats the player in the model's saddle and makes
  // each immune to the other's weapons.
  raptor->CreateCharacterModel(raptor->CharacterModelTemplate);
  raptor->transform()->SetPosition(player->transform()->position());
  raptor->transform()->SetLocalEulerAngles(player->transform()->localEulerAngles());
  if (GameModeManager::IsMultiplayer())
    if (ArmorManager* armor = ArmorManager::Instance())
      armor->SendArmorAppliedInMultiplayerEventOnceWeHaveNetworkID(raptor);
  player->StartRiding(raptor);
}

// --- repair ---

bool RepairUpgrade::IsCompatibleWithCharacter(FirstPersonMover* character) const {
  // The editor accepts even a null robot; elsewhere null means the repair is not offered.
  if (GameModeManager::Is(GameMode::LevelEditor)) return true;
  return character != nullptr && character->HasLimbDamage();
}
