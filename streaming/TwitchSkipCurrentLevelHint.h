#pragma once
// The hint that the streamer may skip the coming level: shown in a streamer
// game while the arena lift heads for the upgrade room, refreshed whenever
// the lift starts, arrives or is placed and when a level is skipped.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

class TwitchSkipCurrentLevelHint : public engine::Behaviour {
 public:
  // The hint, hidden: a line above the energy bar (laid out by data/ui/skip_level_hint.json).
  static TwitchSkipCurrentLevelHint* Create(engine::RectTransform* parent);

  // Listens once to the lift and level-skip events and refreshes the hint.
  void Initialize();
  void Refresh();

 protected:
  void OnDestroy() override;

 private:
  void listen(bool add);

  bool _hasAddedEventListeners = false;
};
