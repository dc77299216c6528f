#pragma once
// The card that introduces the human whose mind drives the robot: "Next
// human:" before the run's first win, "Current human:" after, the name, the
// occupation, the age and the favourite colour written in a readable shade
// of itself. The card is switched on for half a second of unscaled time on
// each refresh (a run start, a new human, a lift arrival, a level spawn, a
// language change), long enough for its own camera to draw it.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

namespace engine {
class RectTransform;
}

class HumanFactsUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> NextHumanLabel;
  engine::Ref<engine::Text> NameLabel;
  engine::Ref<engine::Text> OccupationLabel;
  engine::Ref<engine::Text> AgeLabel;
  engine::Ref<engine::Text> FavColorLabel;
  // The card's camera (none: the card is drawn with the HUD).
  engine::Ref<engine::Camera> cam;
  float timeToDisable = 0.0f;

  // The card under a parent object of its own, which refreshes switch on.
  static HumanFactsUI* Create(engine::RectTransform* parent);

  void Refresh();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::GameObject* cardParent() const;

  bool _hasAddedEventListeners = false;
};
