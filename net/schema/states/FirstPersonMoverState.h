#pragma once
// The replicated state of every humanoid robot: the five character values,
// then its pose (body and torso headings, walking, jumping), the server frames
// and directions of its attacks and kicks, falls, stuns and get-ups, the
// weapon in hand, its ability, riding and summoning links, its emote, its
// construction at a spawn point and the stealth search of an AI robot.

#include "net/schema/NetAssets.h"
#include "net/schema/states/CharacterState.h"

// clang-format off
#define FIRST_PERSON_MOVER_STATE_PROPERTIES(P)                                                           \
  P(Bool, IsWaitingForConstruction, 5) P(Bool, HasConstructionFinished, 6) P(Bool, IsMoving, 7)          \
  P(Bool, IsMovingBack, 8) P(Float, TorsoTiltX, 9) P(Float, RotationY, 10)                              \
  P(Float, CharacterModelRotationY, 11) P(Bool, IsJumping, 12) P(Int, LatestAttackServerFrame, 13)       \
  P(Int, LatestKickServerFrame, 14) P(Int, AttackDirection, 15) P(Bool, IsAirCleaving, 16)              \
  P(Bool, IsJetpackEngaged, 17) P(Bool, IsFalling, 18) P(Float, TimeToRecoverFromFall, 19)              \
  P(Int, EquippedWeaponType, 20) P(Float, HammerIdleRight, 21) P(Bool, IsUsingCurrentAbility, 22)        \
  P(Float, NockedArrowRotation, 23) P(NetworkId, CharacterWeAreRidingID, 24)                            \
  P(Bool, HasInitialNetworkPackageBeenSent, 25) P(Bool, IsStunned, 26)                                  \
  P(Float, TimeToRecoverFromStunned, 27) P(Float, DanglingX, 28) P(Float, DanglingZ, 29)                 \
  P(Int, CurrentAbilityIndex, 30) P(NetworkId, BeingSummonedBy, 31) P(Int, GetUpCount, 32)               \
  P(Int, GetUpFacingDirection, 33) P(Int, ActiveEmoteIndex, 34) P(Bool, IsOnFloorFromKick, 35)           \
  P(Float, LockedTorsoAngleYForMeleeAttack, 36) P(Bool, HasRestrictedYRotationForMeleeAttack, 37)        \
  P(Int, LookForPlayerState, 38) P(Float, LookForPlayerFillAmount, 39) P(Bool, PlayerStartedAttack, 40)  \
  P(Bool, LastMeleeAttackWasHeavy, 41) P(Float, PlayerStartedAttackTime, 42)                            \
  P(Float, HoldAttackDirection, 43)
// clang-format on

class IFirstPersonMoverState : public ICharacterState {
 public:
  NET_DECLARE_ACCESSORS(FIRST_PERSON_MOVER_STATE_PROPERTIES)
};

class FirstPersonMoverState : public engine::net::NetState, public IFirstPersonMoverState {
  NET_STATE_BODY(FirstPersonMoverState)
  NET_DEFINE_CHARACTER_STATE_ACCESSORS()
  NET_DEFINE_ACCESSORS(FIRST_PERSON_MOVER_STATE_PROPERTIES)
};

class FirstPersonMoverState_Meta : public engine::net::TypeMeta<FirstPersonMoverState> {
 public:
  static constexpr int Id = 73;
  static const FirstPersonMoverState_Meta& Instance();

 private:
  FirstPersonMoverState_Meta();
};

NET_REGISTER_TYPE(FirstPersonMoverState)
NET_ASSETS(FirstPersonMoverState, FIRST_PERSON_MOVER_STATE_PROPERTIES)
