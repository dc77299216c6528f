#pragma once
// Sends "OnPostStart" to its own object on its first frame step, after the
// start steps of that frame, then removes itself. Components of the object
// that registered a message of that name run it; none is required.

#include "engine/core/Behaviour.h"

class PostStartCaller : public engine::Behaviour {
 protected:
  void Update() override;

 private:
  bool _called = false;
};
