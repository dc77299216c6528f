#pragma once
// Short hints in the last-bot-standing HUD for what the player's robot can
// do now: getting off a robot it rides (that row alone), the energy laser
// once it has the upgrade, and auto-targeting with changing the target while
// lock-on is on. The rows stack upward from the laser row; the panel pops
// in when a row appears that was not showing. Nothing shows while the game
// UI is hidden, on touch controls, with the pointer on, without a living
// robot, or once the match has settled.

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class ControlsHintPanel : public engine::Behaviour {
 public:
  static constexpr float ROW_HEIGHT = 26.0f;
  // How often (game seconds) the rows are decided again.
  static constexpr float CheckInterval = 0.33f;

  engine::Ref<engine::GameObject> RaptorInstructions;
  engine::Ref<engine::GameObject> LaserInstructions;
  engine::Ref<engine::RectTransform> AutoTargetInstructions;
  engine::Ref<engine::RectTransform> ChangeTargetInstructions;
  // Plays "Appear" when something new shows.
  engine::Ref<engine::Animator> Animator;

  // The panel with its four rows, all off (laid out by data/ui/controls_hint_panel.json).
  static ControlsHintPanel* Create(engine::RectTransform* parent);

 protected:
  void Update() override;

 private:
  void refresh();
  void setRows(bool raptor, bool laser, bool autoTarget, bool changeTarget);

  float _timeOfLastCheck = -CheckInterval;
};
