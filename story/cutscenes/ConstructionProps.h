#pragma once
// The scaffolding and flame jets shown while a robot is being built: its flame
// jets and the props moved off the robot while they burn, and the animator
// controllers the robot's model plays meanwhile (the legs' own controller is
// kept to be given back, and the model does not change its upper controller
// by itself until the construction gives it back).

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "robots/RepairIncinerator.h"

class CharacterModel;
class FirstPersonMover;

class ConstructionProps : public engine::Behaviour {
 public:
  std::vector<engine::Ref<RepairIncinerator>> Incinerators;
  std::shared_ptr<const engine::AnimatorController> UpperConstructionController;
  std::shared_ptr<const engine::AnimatorController> LowerConstructionController;
  // The state played on the upper body, the legs and the camera meanwhile.
  std::string ConstructionAnimationName = "ConstructionSequence";

  // The scaffolding of robots built in the arena (data/templates/Story/ArenaConstructionProps.json):
  // the construction controllers by name and a frame of struts around the robot.
  static engine::Template MakeArenaTemplate();

  // Remembers the robot and its model and gives the model's animators the
  // construction controllers (the legs' own one kept).
  void OverrideAnimationControllers(FirstPersonMover* robot);
  // The legs get their own controller back.
  void RestoreLegsAnimator();
  // The parts the construction posed (those its controllers animate) take the
  // pose they had before it again: a controller handed back moves only what
  // its own animations move, and an arm or head left where a construction cut
  // short had it stays there (the sword swings off its line).
  void RestorePoseBeforeConstruction();
  // Unless the robot has left the network game, its model chooses its upper
  // controller again and the robot's weapon parameters are set on it.
  void RestoreUpperAnimator();
  // Scaffolding parts that leave the robot while it burns.
  std::vector<engine::Ref<engine::Transform>> TransformsToUnparentForIncineration;

  // The parts move to the robot's parent, keeping their world placement.
  void UnparentThingsForIncineration();
  // And back under the props, keeping their world placement.
  void RestoreUnparentedIncinerationObjects();

 private:
  // A part the construction animates, with its local pose from before it.
  struct PartPose {
    engine::Ref<engine::Transform> part;
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale;
  };
  void rememberPoseOfAnimatedParts(engine::Transform& animated, const engine::AnimatorController& controller);

  std::vector<PartPose> _poseBeforeConstruction;
  engine::Ref<FirstPersonMover> _robot;
  engine::Ref<CharacterModel> _model;
  std::shared_ptr<const engine::AnimatorController> _originalLegsController;
};
