// The robot's key state: the setters input handlers and AI write, the
// forwarding of a rider's keys to its mount, the reset and the debug dump.
#include <cmath>

#include "engine/Format.h"
#include "robots/Character.h"

namespace {

// Each forwarding call takes a new stamp; a robot already stamped by the call
// is not written again, so a rider/mount loop ends.
unsigned gForwardStamp = 0;

}  // namespace

// Applies the setter to this robot first and then to each robot along _forwardKeysToCharacter. If
// A forwards to B and B back to A, A and B are written once and the second visit to A ends the
// loop. The setter must not call another forwarding setter, since that would take a new stamp and
// overwrite the marks this loop relies on.
template <class Setter>
void Character::forwardAlongChain(Setter&& set) {
  const unsigned stamp = ++gForwardStamp;
  for (Character* robot = this; robot != nullptr && robot->_forwardStamp != stamp;
       robot = robot->_forwardKeysToCharacter.get()) {
    robot->_forwardStamp = stamp;
    set(*robot);
  }
}

void Character::SetHorizontalMovement(float value) {
  forwardAlongChain([value](Character& c) { c._horizontalMovement = value; });
}
void Character::SetVerticalMovement(float value) {
  forwardAlongChain([value](Character& c) { c._verticalMovement = value; });
}
void Character::SetAttackDirection(float value) {
  forwardAlongChain([value](Character& c) { c._attackDirection = value; });
}
void Character::SetJumpKeyDown(bool value) {
  forwardAlongChain([value](Character& c) { c._jumpKeyDown = value; });
}
void Character::SetSecondAttackKeyDown(bool value) {
  forwardAlongChain([value](Character& c) { c._secondAttackKeyDown = value; });
}
void Character::SetSecondAttackKeyUp(bool value) {
  forwardAlongChain([value](Character& c) { c._secondAttackKeyUp = value; });
}
void Character::SetSecondAttackKeyHeld(bool value) {
  forwardAlongChain([value](Character& c) { c._secondAttackKeyHeld = value; });
}
void Character::SetUseKeyDown(bool value) {
  forwardAlongChain([value](Character& c) { c._isUseKeyDown = value; });
}
void Character::SetUseAbilityButtonDown(bool value) {
  forwardAlongChain([value](Character& c) { c._isUseAbilityKeyDown = value; });
}
void Character::SetUseAbilityButtonHeld(bool value) {
  forwardAlongChain([value](Character& c) { c._isUseAbilityKeyHeld = value; });
}
void Character::SetResetLookButtonDown(bool value) {
  forwardAlongChain([value](Character& c) { c._isResetLookKeyDown = value; });
}
void Character::SetEmoteKeyHeld(bool value) {
  forwardAlongChain([value](Character& c) { c._IsEmoteKeyHeld = value; });
}
// Cursor movement is added up where the other axes are overwritten: 0.2 followed by 0.3 leaves
// 0.5. It keeps growing until ResetInputKeys sets it back to zero, so the reset has to run between
// input frames.
void Character::SetHorizontalCursorMovement(float value) {
  forwardAlongChain([value](Character& c) { c._horizontalCursorMovement += value; });
}
void Character::SetVerticalCursorMovement(float value) {
  forwardAlongChain([value](Character& c) { c._verticalCursorMovement += value; });
}

// The key flag belongs to this robot alone. What travels on to a mount is the axis value worked
// out from the flags.
void Character::SetUpKeyDown(bool value) {
  _upKeyDown = value;
  UpdateVerticalMovementFromKeys();
}
void Character::SetDownKeyDown(bool value) {
  _downKeyDown = value;
  UpdateVerticalMovementFromKeys();
}
void Character::SetRightKeyDown(bool value) {
  _rightKeyDown = value;
  UpdateHorizontalMovementFromKeys();
}
void Character::SetLeftKeyDown(bool value) {
  _leftKeyDown = value;
  UpdateHorizontalMovementFromKeys();
}
void Character::UpdateVerticalMovementFromKeys() {
  // Up wins while both keys are held. If up is then released with down still held, the value goes
  // from 1 to -1 without stopping at 0.
  SetVerticalMovement(_upKeyDown ? 1.0f : _downKeyDown ? -1.0f : 0.0f);
}
void Character::UpdateHorizontalMovementFromKeys() {
  // Right wins over left in the same way.
  SetHorizontalMovement(_rightKeyDown ? 1.0f : _leftKeyDown ? -1.0f : 0.0f);
}

void Character::SetJetPackKickKeyHeld(bool value) {
  // Once true, the flag ignores a later false until ResetInputKeys clears it, so several callers
  // can write in one frame without undoing each other. It is not forwarded to the mount.
  if (!_jetpackKeyDown) _jetpackKeyDown = value;
  // Joined with the present value for the same reason: a false here can't release a second attack
  // key that another caller holds. Unlike the jetpack flag, the result goes along the chain.
  SetSecondAttackKeyHeld(value || _secondAttackKeyHeld);
}

// Clears this robot only; a mount that received forwarded keys needs its own reset. The four
// direction key flags, the attack direction, the scroll wheel, the camera target and the locked
// target keep their values.
void Character::ResetInputKeys() {
  _horizontalMovement = 0.0f;
  _verticalMovement = 0.0f;
  _horizontalCursorMovement = 0.0f;
  _verticalCursorMovement = 0.0f;
  _jumpKeyDown = false;
  _attackKeyDown = false;
  _attackKeyUp = false;
  _attackKeyHeld = false;
  _secondAttackKeyDown = false;
  _secondAttackKeyUp = false;
  _secondAttackKeyHeld = false;
  _jetpackKeyDown = false;
  _isUseKeyDown = false;
  _isUseAbilityKeyDown = false;
  _isUseAbilityKeyHeld = false;
  _isNextAbilityKeyDown = false;
  _isNextWeaponKeyDown = false;
  _isTransferConciousnessKeyDown = false;
  _isWeapon1Down = false;
  _isWeapon2Down = false;
  _isWeapon3Down = false;
  _isWeapon4Down = false;
  _isWeapon5Down = false;
  _IsEmoteKeyHeld = false;
  _isResetLookKeyDown = false;
  _isShipRollRightHeld = false;
  _isShipRollLeftHeld = false;
  _attackShipLaserDown = false;
  _attackShipLaserUp = false;
  _attackShipLaserHold = false;
  _attackShipRocketDown = false;
  _attackShipRocketUp = false;
  _attackShipRocketHold = false;
}

bool Character::IsAnyMovementKeyDown() const {
  // One axis past the threshold in either direction is enough. A value exactly on the threshold
  // does not count as movement.
  return std::fabs(_horizontalMovement) > MovementConsideredDirectionThreshold ||
         std::fabs(_verticalMovement) > MovementConsideredDirectionThreshold;
}

namespace {

// The type of the value picks the overload, so a flag prints as True or False and an axis as a
// number. An int would match both equally well and not compile.
void Line(std::string& out, const char* name, bool value) {
  out += name;
  out += value ? " True\n" : " False\n";
}
void Line(std::string& out, const char* name, float value) { out += engine::Format("{} {}\n", name, value); }

}  // namespace

// Writes one "name value" pair per line in a fixed order. The weapon number keys, the ship keys
// and the raw direction flags are left out.
std::string Character::GetVariablesAsString() const {
  std::string out;
  Line(out, "_horizontalMovement", _horizontalMovement);
  Line(out, "_verticalMovement", _verticalMovement);
  Line(out, "_horizontalCursorMovement", _horizontalCursorMovement);
  Line(out, "_verticalCursorMovement", _verticalCursorMovement);
  Line(out, "_jumpKeyDown", _jumpKeyDown);
  Line(out, "_attackKeyDown", _attackKeyDown);
  Line(out, "_attackKeyUp", _attackKeyUp);
  Line(out, "_attackKeyHeld", _attackKeyHeld);
  Line(out, "_secondAttackKeyDown", _secondAttackKeyDown);
  Line(out, "_secondAttackKeyUp", _secondAttackKeyUp);
  Line(out, "_secondAttackKeyHeld", _secondAttackKeyHeld);
  Line(out, "_jetpackKeyDown", _jetpackKeyDown);
  Line(out, "_scrollWheelDelta", _scrollWheelDelta);
  Line(out, "_isUseKeyDown", _isUseKeyDown);
  Line(out, "_isUseAbilityKeyDown", _isUseAbilityKeyDown);
  Line(out, "_isUseAbilityKeyHeld", _isUseAbilityKeyHeld);
  Line(out, "_isNextAbilityKeyDown", _isNextAbilityKeyDown);
  Line(out, "_isNextWeaponKeyDown", _isNextWeaponKeyDown);
  Line(out, "_isTransferConciousnessKeyDown", _isTransferConciousnessKeyDown);
  Line(out, "_IsEmoteKeyHeld", _IsEmoteKeyHeld);
  Line(out, "_isResetLookKeyDown", _isResetLookKeyDown);
  Line(out, "_attackDirection", _attackDirection);
  Line(out, "_haveCameraTarget", _haveCameraTarget);
  Line(out, "_cameraTargetRotationX", _cameraTargetRotationX);
  Line(out, "_cameraTargetRotationY", _cameraTargetRotationY);
  // The packed id, as it travels.
  out += engine::Format("_lockedTargetNetworkID {}\n", _lockedTargetNetworkID.Packed());
  return out;
}
