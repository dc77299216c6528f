#pragma once
// Stacks the side panels of a streamer game down the screen edge: each
// panel sits below the one before it, by that panel's content and a gap, and
// shifts aside as far as it asks; panels slide to their new places when the
// content above them grows.

#include <vector>

#include "core/util/TweenHash.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "streaming/betting/TwitchSlidingSidePanel.h"

class TwitchBetPoolDisplayGroup : public engine::Behaviour {
 public:
  float SpacingBetweenGroups = 16.0f;
  // Top to bottom.
  std::vector<engine::Ref<TwitchSlidingSidePanel>> Children;
  TweenHash MoveHash;

  void RefreshLayout();

 protected:
  void Start() override;
};
