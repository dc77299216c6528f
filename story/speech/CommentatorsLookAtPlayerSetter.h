#pragma once
// Tells a group of commentators whether they may turn their heads towards
// the player (a booth whose commentators face their desk), once on start and
// not in the level editor.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "story/speech/CommentatorAnimator.h"

class CommentatorsLookAtPlayerSetter : public engine::Behaviour {
 public:
  bool DontLookAtPlayer = false;
  std::vector<engine::Ref<CommentatorAnimator>> CommentatorAnimators;

 protected:
  void Start() override;
};
