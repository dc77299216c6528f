#pragma once
// Builds the touch HUD of the in-game interface: the look pad and the move
// stick's region, the robot's, the space ship's and the spectator's control
// sets, the menu and developer buttons, the touch emote wheel and the
// tutorial templates, each on-screen control wired to its element of the
// input-mapping layer's custom controller. Where everything sits and how it
// looks is data/ui/touch_controls.json.

namespace engine {
class RectTransform;
}
class AutoAimController;
class TouchControlsEditor;
class TouchControlsUI;

class TouchControlsUIBuilder {
 public:
  // The custom controller's elements the controls write (the touch maps of
  // data/input/InputConfiguration.json read them).
  struct Elements {
    static constexpr int MoveX = 0, MoveY = 1, LookX = 2, LookY = 3, AttackX = 4, Jump = 5, Jetpack = 6, Kick = 7,
                         Ability = 8, Use = 9, NextWeapon = 10, Transfer = 11, Emote = 14, JetpackKick = 15,
                         Weapon1 = 16, Weapon2 = 17, Weapon3 = 18, Weapon4 = 19, AutoTarget = 20, RollLeft = 30,
                         RollRight = 31, Laser = 32, Rockets = 33;
  };
  static constexpr const char* LayoutName = "touch_controls";
  static constexpr const char* EditorLayoutName = "touch_controls_editor";

  // The touch HUD under the parent, inactive until the UI root initialises it.
  // The aim touch inputs (swipe, hold to clear, camera aiming, tap targeting)
  // drive the given aim assist, or the scene's one when none is given.
  static TouchControlsUI* Build(engine::RectTransform* parent, AutoAimController* aim = nullptr);
  // The layout editor over the live controls, inactive until opened
  // (data/ui/touch_controls_editor.json).
  static TouchControlsEditor* BuildEditor(engine::RectTransform* parent, TouchControlsUI* touchControls);
};
