#pragma once
// A tutorial zone that fires once the player's robot has made the kinds of
// sword strikes it asks for: forward, sideways (a left or right strike) and
// heavy. A heavy strike also counts as forward or sideways, whichever it was.
// It fires at most once, on the server.

#include "levels/triggers/LevelEditorBaseTrigger.h"

class PlayerAttacksTrigger : public LevelEditorBaseTrigger {
 public:
  bool RequireForwardAttack = false;
  bool RequireSidewaysAttack = false;
  bool RequireChargeAttack = false;

  bool HasSeenForwardAttack() const { return _hasSeenForwardAttack; }
  bool HasSeenSidewaysAttack() const { return _hasSeenSidewaysAttack; }
  bool HasSeenChargeAttack() const { return _hasSeenChargeAttack; }

  // One frame's look at the robot's sword: notes what kind of strike it
  // makes and fires the zone once every required kind has been seen.
  void NoteStrike(bool isSwinging, bool isSwingingHorizontally, bool lastAttackWasHeavy);

  VORNAK_LEVEL_EDITOR_FIELDS(PlayerAttacksTrigger)

 protected:
  void Update() override;

 private:
  bool _hasSeenForwardAttack = false;
  bool _hasSeenSidewaysAttack = false;
  bool _hasSeenChargeAttack = false;
  bool _hasFired = false;
};
