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
};

VORNAK_JSON_RECORD(TouchControlsLayoutData, Version, MovementJoystickAnchoredPos, WeaponsBarAnchoredPos,
                   AttackButtonAnchoredPos, JumpButtonAnchoredPos, JetpackButtonAnchoredPos,
                   JetpackKickButtonAnchoredPos, SecondaryAttackButtonAnchoredPos, SpecialAttackButtonAnchoredPos,
                   TransferButtonAnchoredPos, EmoteButtonAnchoredPos, AutotargetButtonAnchoredPos,
                   SpaceshipFlightJoystickAnchoredPos, ThrustersButtonAnchoredPos, LasersButtonAnchoredPos,
                   MissilesButtonAnchoredPos, BarrelRollLeftButtonAnchoredPos, BarrelRollRightButtonAnchoredPos)
