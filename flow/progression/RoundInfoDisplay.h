#pragma once
// The small display of the round number and the tier, shown for half a
// second whenever a run starts, a level is spawned or the lift arrives (and
// when the language changes). In a challenge the round reads 3/10; in a
// single-level playtest a playtest panel shows the level's own tier and the
// round that tier starts at; a challenge-editor playtest shows a warning.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Text.h"

namespace engine {
class RectTransform;
}

class RoundInfoDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Panel;
  engine::Ref<engine::Text> RoundNumberLabel;
  engine::Ref<engine::Text> DifficultyLabel;
  engine::Ref<engine::GameObject> ChallengePlaytestWarningLabel;
  engine::Ref<engine::GameObject> PlaytestPanel;
  engine::Ref<engine::Text> PlaytestRoundNumberLabel;
  engine::Ref<engine::Text> PlaytestDifficultyLabel;
  // The camera that renders the display (none: the display is drawn on the HUD).
  engine::Ref<engine::GameObject> DisplayCamera;

  static RoundInfoDisplay* Create(engine::RectTransform* parent);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void refresh();
  void setShown(bool shown);

  engine::Vector2 _endlessTextPosition;
  float _disableTimer = -1.0f;
  bool _hasAddedEventListeners = false;
  engine::Ref<engine::GameObject> _content;
};
