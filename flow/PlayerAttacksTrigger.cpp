/*
 * Samples the player's robot once per frame and turns what its weapon is doing into lasting flags.
 * Update feeds NoteStrike, which gathers the flags over any number of swings and sets off the zone
 * when the required ones are present.
 */
#include "flow/PlayerAttacksTrigger.h"

#include "engine/net/NetSession.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    PlayerAttacksTrigger, LevelEditorBaseTrigger,
    ({VORNAK_FIELD(PlayerAttacksTrigger, RequireForwardAttack, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(PlayerAttacksTrigger, RequireSidewaysAttack, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(PlayerAttacksTrigger, RequireChargeAttack, IncludeInLevelEditor::Plain())}),
    ({}))

void PlayerAttacksTrigger::Update() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const FirstPersonMover* player = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
  if (player == nullptr || !player->IsAlive()) return;
  NoteStrike(player->IsSwingingMeleeWeapon(), player->IsSwingingMeleeWeaponHorizontally(),
             player->WasLastMeleeWeaponAttackHeavy());
}

void PlayerAttacksTrigger::NoteStrike(bool isSwinging, bool isSwingingHorizontally, bool lastAttackWasHeavy) {
  // A heavy horizontal frame sets two flags at once, charge and sideways, so one swing can meet
  // two requirements.
  if (isSwinging && lastAttackWasHeavy) _hasSeenChargeAttack = true;
  if (isSwingingHorizontally)
    _hasSeenSidewaysAttack = true;
  else if (isSwinging)
    _hasSeenForwardAttack = true;
  if (_hasFired) return;
  // With no requirement switched on, this passes on the first call, even without a swing.
  if ((RequireForwardAttack && !_hasSeenForwardAttack) || (RequireSidewaysAttack && !_hasSeenSidewaysAttack) ||
      (RequireChargeAttack && !_hasSeenChargeAttack))
    return;
  if (!engine::net::Network::IsServer()) return;  // only the server fires it
  _hasFired = true;
  triggerAllReceiversAndEnemies(false);
}
