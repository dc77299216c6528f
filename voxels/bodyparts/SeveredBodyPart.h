#pragma once
// Sits on the root object of a piece cut loose from a robot and names the
// piece's top body part. A piece that falls out of the world (below -200)
// goes back to its pool, or is destroyed when it came from none.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class MechBodyPart;

class SeveredBodyPart : public engine::Behaviour {
 public:
  static constexpr float FallOutHeight = -200.0f;

  engine::Ref<MechBodyPart> RootBodyPart;

 protected:
  void Update() override;
};
