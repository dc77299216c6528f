#pragma once
// One row of the endless result screen's high-score list: "rank. full name"
// and the level reached in the colour of that level's tier. Our own row
// shows itself with a short delay and its intro animation.

#include "core/persistence/records/HighScoreData.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class RectTransform;
}

class EndlessHighScoreDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> LevelReachedLabel;
  engine::Ref<engine::Text> HumanNameLabel;
  engine::Ref<engine::Animator> Animator;
  float WaitBeforeShowingPlayerName = 0.6f;

  static EndlessHighScoreDisplay* Create(const std::string& name, engine::RectTransform* parent);

  void Populate(int rank, const HighScoreData& highScoreData);
  void PlayPlayerIntro();
  // Game time at which the delayed intro plays; -1 with none pending.
  float GetTimeToAnimateIn() const { return _timeToAnimateIn; }

 protected:
  void Update() override;

 private:
  float _timeToAnimateIn = -1.0f;
};
