#pragma once
// Where the player put each movable touch control: the anchored position of
// each control inside its parent rectangle, in canvas units. Kept whole in
// the settings record while the player has a layout of their own.

#include <memory>

#include "core/persistence/JsonMapping.h"
#include "engine/math/Vector2.h"

class TouchControlsLayoutData {
 public:
  static constexpr int CurrentVersion = 2;

  int Version = 0;
  engine::Vector2 MovementJoystickAnchoredPos;
  engine::Vector2 WeaponsBarAnchoredPos;
  engine::Vector2 AttackButtonAnchoredPos;
  engine::Vector2 JumpButtonAnchoredPos;
  engine::Vector2 JetpackButtonAnchoredPos;
  engine::Vector2 JetpackKickButtonAnchoredPos;
  engine::Vector2 SecondaryAttackButtonAnchoredPos;
  engine::Vector2 SpecialAttackButtonAnchoredPos;
  engine::Vector2 TransferButtonAnchoredPos;
  engine::Vector2 EmoteButtonAnchoredPos;
  engine::Vector2 AutotargetButtonAnchoredPos;
  engine::Vector2 SpaceshipFlightJoystickAnchoredPos;
  engine::Vector2 ThrustersButtonAnchoredPos;
  engine::Vector2 LasersButtonAnchoredPos;
  engine::Vector2 MissilesButtonAnchoredPos;
  engine::Vector2 BarrelRollLeftButtonAnchoredPos;
  engine::Vector2 BarrelRollRightButtonAnchoredPos;

  // A copy of every field.
  std::shared_ptr<TouchControlsLayoutData> Clone() const { return std::make_shared<TouchControlsLayoutData>(*this); }

  // The record to use, always a new copy or none: the defaults for a missing
  // record or one of version 0 or less; a version-1 record completed with
  // the defaults' six ship positions (and raised to version 2); any later
  // version unchanged.
  static std::shared_ptr<TouchControlsLayoutData> Migrate(const TouchControlsLayoutData* saved,
                                                          const TouchControlsLayoutData* defaults) {
    if (saved == nullptr || saved->Version <= 0) return defaults != nullptr ? defaults->Clone() : nullptr;
    std::shared_ptr<TouchControlsLayoutData> copy = saved->Clone();
    if (defaults != nullptr && copy->Version <= 1) {
      copy->SpaceshipFlightJoystickAnchoredPos = defaults->SpaceshipFlightJoystickAnchoredPos;
      copy->ThrustersButtonAnchoredPos = defaults->ThrustersButtonAnchoredPos;
      copy->LasersButtonAnchoredPos = defaults->LasersButtonAnchoredPos;
      copy->MissilesButtonAnchoredPos = defaults->MissilesButtonAnchoredPos;
      copy->BarrelRollLeftButtonAnchoredPos = defaults->BarrelRollLeftButtonAnchoredPos;
      copy->BarrelRollRightButtonAnchoredPos = defaults->BarrelRollRightButtonAnchoredPos;
      copy->Version = CurrentVersion;
    }
    return copy;
  }

  // Every position is a finite number within this many canvas units of its
  // anchor; a record from the settings or the cloud that is not counts as absent.
  static constexpr float MaxAnchoredOffset = 10000.0f;
  bool HasUsablePositions() const {
    const engine::Vector2* positions[] = {&MovementJoystickAnchoredPos,      &WeaponsBarAnchoredPos,
                                          &AttackButtonAnchoredPos,          &JumpButtonAnchoredPos,
                                          &JetpackButtonAnchoredPos,         &JetpackKickButtonAnchoredPos,
                                          &SecondaryAttackButtonAnchoredPos, &SpecialAttackButtonAnchoredPos,
                                          &TransferButtonAnchoredPos,        &EmoteButtonAnchoredPos,
                                          &AutotargetButtonAnchoredPos,      &SpaceshipFlightJoystickAnchoredPos,
                                          &ThrustersButtonAnchoredPos,       &LasersButtonAnchoredPos,
                                          &MissilesButtonAnchoredPos,        &BarrelRollLeftButtonAnchoredPos,
                                          &BarrelRollRightButtonAnchoredPos};
    for (const engine::Vector2* p : positions) {
      // NaN fails both comparisons; infinities fail the bound.
      if (!(p->x >= -MaxAnchoredOffset && p->x <= MaxAnchoredOffset)) return false;
      if (!(p->y >= -MaxAnchoredOffset && p->y <= MaxAnchoredOffset)) return false;
    }
    return true;
  }
};

VORNAK_JSON_RECORD(TouchControlsLayoutData, Version, MovementJoystickAnchoredPos, WeaponsBarAnchoredPos,
                   AttackButtonAnchoredPos, JumpButtonAnchoredPos, JetpackButtonAnchoredPos,
                   JetpackKickButtonAnchoredPos, SecondaryAttackButtonAnchoredPos, SpecialAttackButtonAnchoredPos,
                   TransferButtonAnchoredPos, EmoteButtonAnchoredPos, AutotargetButtonAnchoredPos,
                   SpaceshipFlightJoystickAnchoredPos, ThrustersButtonAnchoredPos, LasersButtonAnchoredPos,
                   MissilesButtonAnchoredPos, BarrelRollLeftButtonAnchoredPos, BarrelRollRightButtonAnchoredPos)
