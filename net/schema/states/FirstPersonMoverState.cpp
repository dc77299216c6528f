/*
 * Builds the descriptor of the humanoid robot state, putting the shared character properties first
 * and the robot's own after them. Two local helpers shorten the bounded floats and ints, whose bit
 * widths are chosen per property.
 */
#include "net/schema/states/FirstPersonMoverState.h"

using engine::net::PropertyDescriptor;

const FirstPersonMoverState_Meta& FirstPersonMoverState_Meta::Instance() {
  static const FirstPersonMoverState_Meta* const instance = new FirstPersonMoverState_Meta();
  return *instance;
}

namespace {
// Headings and tilts in degrees, in steps of 0.01 over one turn.
PropertyDescriptor Heading(const char* name) { return PropertyDescriptor::QuantisedFloat(name, 16, -180.0f, 180.0f); }
// Small enumerations: a few bits from 0, clamped to the declared maximum.
PropertyDescriptor Small(const char* name, int bits, int maximum) {
  // The bits must be able to hold the maximum: 4 bits reach 15, enough for 10.
  return PropertyDescriptor::Int(name, bits, 0, maximum);
}
}  // namespace

FirstPersonMoverState_Meta::FirstPersonMoverState_Meta()
    : TypeMeta(engine::net::TypeKind::State, Id,
               NetKey(253, 26, 144, 74, 178, 102, 45, 71, 159, 46, 36, 143, 217, 143, 237, 72),
               "FirstPersonMoverState") {
  // Must come first: it takes indices 0 to 4, and the header numbers this state's own properties
  // from 5 to 43.
  CharacterState_Meta::AddProperties(*this);
  AddProperty(PropertyDescriptor::Bool("IsWaitingForConstruction"));
  AddProperty(PropertyDescriptor::Bool("HasConstructionFinished"));
  AddProperty(PropertyDescriptor::Bool("IsMoving"));
  AddProperty(PropertyDescriptor::Bool("IsMovingBack"));
  // Angle() marks a value that wraps, where 179 and -179 degrees are 2 apart, not 358.
  AddProperty(Heading("TorsoTiltX").Angle().Interpolated(10.0f));
  AddProperty(Heading("RotationY").Angle().Interpolated(10.0f));
  // Has the range of the two headings above but is neither marked as an angle nor interpolated.
  AddProperty(Heading("CharacterModelRotationY"));
  AddProperty(PropertyDescriptor::Bool("IsJumping"));
  AddProperty(PropertyDescriptor::Int("LatestAttackServerFrame"));
  AddProperty(PropertyDescriptor::Int("LatestKickServerFrame"));
  AddProperty(Small("AttackDirection", 4, 10));
  AddProperty(PropertyDescriptor::Bool("IsAirCleaving"));
  AddProperty(PropertyDescriptor::Bool("IsJetpackEngaged"));
  AddProperty(PropertyDescriptor::Bool("IsFalling"));
  AddProperty(PropertyDescriptor::Float("TimeToRecoverFromFall"));
  AddProperty(Small("EquippedWeaponType", 4, 10));
  // In steps of 0.01 the range 0 to 1 has 101 values, which fit the 128 of 7 bits.
  AddProperty(PropertyDescriptor::QuantisedFloat("HammerIdleRight", 7, 0.0f, 1.0f).WithPriority(4).Interpolated(10.0f));
  AddProperty(PropertyDescriptor::Bool("IsUsingCurrentAbility"));
  // A full float with no declared range, unlike the headings, though still interpolated as an
  // angle.
  AddProperty(PropertyDescriptor::Float("NockedArrowRotation").Angle().Interpolated(10.0f));
  AddProperty(PropertyDescriptor::Id("CharacterWeAreRidingID"));
  AddProperty(PropertyDescriptor::Bool("HasInitialNetworkPackageBeenSent"));
  AddProperty(PropertyDescriptor::Bool("IsStunned"));
  AddProperty(PropertyDescriptor::Float("TimeToRecoverFromStunned"));
  AddProperty(PropertyDescriptor::Float("DanglingX").Angle().Interpolated(10.0f));
  AddProperty(PropertyDescriptor::Float("DanglingZ").Angle().Interpolated(10.0f));
  // An index up to 100 needs 7 bits, since 6 stop at 63.
  AddProperty(Small("CurrentAbilityIndex", 7, 100));
  AddProperty(PropertyDescriptor::Id("BeingSummonedBy"));
  AddProperty(PropertyDescriptor::Int("GetUpCount"));
  AddProperty(Small("GetUpFacingDirection", 4, 10));
  AddProperty(PropertyDescriptor::Int("ActiveEmoteIndex"));
  AddProperty(PropertyDescriptor::Bool("IsOnFloorFromKick"));
  // Covers two turns, twice a heading's range. At steps of 0.01 that is 72001 values, more than
  // the 65536 of 16 bits, hence 17.
  AddProperty(PropertyDescriptor::QuantisedFloat("LockedTorsoAngleYForMeleeAttack", 17, -360.0f, 360.0f));
  AddProperty(PropertyDescriptor::Bool("HasRestrictedYRotationForMeleeAttack"));
  // Needs 5 bits because 4 stop at 15, one short of the maximum of 16.
  AddProperty(Small("LookForPlayerState", 5, 16));
  // The range runs past 0 to 1 on both sides; 301 values at steps of 0.01 fit the 512 of 9 bits.
  AddProperty(PropertyDescriptor::QuantisedFloat("LookForPlayerFillAmount", 9, -1.0f, 2.0f));
  AddProperty(PropertyDescriptor::Bool("PlayerStartedAttack"));
  AddProperty(PropertyDescriptor::Bool("LastMeleeAttackWasHeavy"));
  AddProperty(PropertyDescriptor::Float("PlayerStartedAttackTime"));
  AddProperty(PropertyDescriptor::Float("HoldAttackDirection"));
}
