#pragma once
// The safety net under a level: every physics step a living robot that fell
// out stays inside, it is stopped and put back (a player robot into the
// lift; idle clones back in their row). A robot firing its energy laser is
// left alone, and so are robots in garbage-escape levels when asked.

#include "engine/core/Behaviour.h"

class FalloutCatcher : public engine::Behaviour {
 public:
  // A player inside the lift's footprint (plus 2 m) is left to fall into it.
  bool RestrictXZ = false;
  bool IgnoreDuringGarbageEscape = false;

 protected:
  void OnTriggerStay(engine::Collider& other) override;
};
