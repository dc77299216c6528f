/*
 * Declares the event for a robot launched by a jump pad, with its descriptor. It carries the new
 * velocity next to the values for the visual effect, so one event covers both movement and
 * display.
 */
#pragma once
// A jump pad launched a robot.

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class JumpPadEvent_Meta;

// clang-format off
#define JUMP_PAD_EVENT_PROPERTIES(P) \
  P(NetworkId, PlayerID, 0) \
  P(Vector, VFXPosition, 1) \
  P(Vector, VFXEulerAngles, 2) \
  P(Vector, NewPlayerVelocity, 3) \
  P(Bool, IsVFXForward, 4) \
  P(Int, JumpPadUniqueIndex, 5)
// clang-format on

class JumpPadEvent : public GlobalNetEvent<JumpPadEvent, JumpPadEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(JUMP_PAD_EVENT_PROPERTIES)
  void SetProperties(engine::net::NetworkId playerID, const engine::Vector3& vfxPosition,
                     const engine::Vector3& vfxEulerAngles, const engine::Vector3& newPlayerVelocity, bool isVFXForward,
                     std::int32_t jumpPadUniqueIndex) {
    // The three vectors that follow the id share a type, so effect position, Euler angles and
    // velocity must be passed in exactly that order.
    SetPlayerID(playerID);
    SetVFXPosition(vfxPosition);
    SetVFXEulerAngles(vfxEulerAngles);
    SetNewPlayerVelocity(newPlayerVelocity);
    SetIsVFXForward(isVFXForward);
    SetJumpPadUniqueIndex(jumpPadUniqueIndex);
  }
};

class JumpPadEvent_Meta : public engine::net::EventMeta<JumpPadEvent, IJumpPadEventListener> {
 public:
  // Also passed to the base constructor in the .cpp, so the number is written in one place.
  static constexpr int Id = 19;
  static const JumpPadEvent_Meta& Instance();

 private:
  JumpPadEvent_Meta();
};

NET_REGISTER_TYPE(JumpPadEvent)
