/*
 * Builds the single descriptor of the robot input, whose 35 properties pair with the accessors
 * generated from the header's table. FPMoveCommand_Meta attaches it to the command, ahead of the
 * two results.
 */
#include "net/schema/commands/FPMoveCommandInput.h"

using engine::net::PropertyDescriptor;
using engine::net::TypeKind;

const FPMoveCommandInput_Meta& FPMoveCommandInput_Meta::Instance() {
  // Made on the first call and never deleted, so references to it stay valid even while other
  // statics are destroyed at exit.
  static const FPMoveCommandInput_Meta* const instance = new FPMoveCommandInput_Meta();
  return *instance;
}

FPMoveCommandInput_Meta::FPMoveCommandInput_Meta()
    : TypeMeta(TypeKind::CommandData, Id, NetKey(9, 83, 137, 161, 133, 3, 16, 78, 144, 172, 225, 230, 62, 76, 234, 201),
               "FPMoveCommandInput") {
  // No index is passed, so the order of these calls must follow the wire indices in the header:
  // Forward is 0, Jump is 4.
  for (const char* key : {"Forward", "Back", "Left", "Right", "Jump"}) AddProperty(PropertyDescriptor::Bool(key));
  AddProperty(PropertyDescriptor::Float("VerticalCursorMovement"));
  AddProperty(PropertyDescriptor::Float("HorizontalCursorMovement"));
  for (const char* key : {"AttackKeyDown", "AttackKeyUp", "AttackKeyHeld", "SecondAttackDown", "SecondAttackUp",
                          "SecondAttackHeld", "JetpackHeld"})
    AddProperty(PropertyDescriptor::Bool(key));
  AddProperty(PropertyDescriptor::Float("ScrollWheelDelta"));
  // These eleven take wire indices 15 to 25, so VerticalMovement below is 26.
  for (const char* key :
       {"UseAbilityDown", "UseAbilityHeld", "NextAbilityDown", "UseKeyDown", "TransferConsciousnessDown", "Weapon1",
        "Weapon2", "Weapon3", "Weapon4", "Weapon5", "NextWeapon"})
    AddProperty(PropertyDescriptor::Bool(key));
  AddProperty(PropertyDescriptor::Float("VerticalMovement"));
  AddProperty(PropertyDescriptor::Float("HorizontalMovement"));
  AddProperty(PropertyDescriptor::Bool("IsEmoteKeyHeld"));
  AddProperty(PropertyDescriptor::Bool("IsResetLookKeyDown"));
  AddProperty(PropertyDescriptor::Float("AttackDirection"));
  AddProperty(PropertyDescriptor::Bool("HaveCameraTarget"));
  AddProperty(PropertyDescriptor::Float("CameraTargetRotationX"));
  AddProperty(PropertyDescriptor::Float("CameraTargetRotationY"));
  AddProperty(PropertyDescriptor::Id("LockedTargetNetworkID"));
}
