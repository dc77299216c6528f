/*
 * Swaps a robot's animation controllers for construction ones and undoes the swap in separate
 * steps. OverrideAnimationControllers has to run first: it fills the robot, model, legs controller
 * and pose list that the animator and pose restores read, and these do nothing while that state is
 * empty. Another pair of methods moves the listed parts to the robot's parent and back under the
 * props. The arena template builds such props with a voxel frame and puts the frame on that list.
 */
#include "story/cutscenes/ConstructionProps.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/Log.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "robots/CharacterModel.h"
#include "robots/FirstPersonMover.h"
#include "voxels/Volume.h"
#include "voxels/VoxelModel.h"

void ConstructionProps::OverrideAnimationControllers(FirstPersonMover* robot) {
  _robot = robot;
  // The robot's model, else the model these props are fitted to.
  CharacterModel* model = robot != nullptr ? robot->GetCharacterModel() : nullptr;
  if (model == nullptr) model = GetComponentInParent<CharacterModel>();
  _model = model;
  if (model == nullptr) return;
  _poseBeforeConstruction.clear();
  // Props without a construction controller leave that animator as it is.
  engine::Animator* upper = model->UpperAnimator.get();
  if (upper != nullptr && UpperConstructionController) {
    // The pose is noted before the swap; afterwards the parts could already stand as the
    // construction poses them.
    rememberPoseOfAnimatedParts(*upper->transform(), *UpperConstructionController);
    upper->SetRuntimeAnimatorController(UpperConstructionController);
  }
  if (engine::Animator* legs = model->LegsAnimator.get()) {
    // Read before the swap below, as the animator then holds the construction controller and the
    // robot's own could no longer be found there.
    _originalLegsController = legs->sharedController();
    if (LowerConstructionController) {
      rememberPoseOfAnimatedParts(*legs->transform(), *LowerConstructionController);
      legs->SetRuntimeAnimatorController(LowerConstructionController);
    }
  }
  model->SetUpperAnimatorSettingDisabled(true);
}

void ConstructionProps::RestoreLegsAnimator() {
  CharacterModel* model = _model.get();
  engine::Animator* legs = model != nullptr ? model->LegsAnimator.get() : nullptr;
  if (legs != nullptr && _originalLegsController) legs->SetRuntimeAnimatorController(_originalLegsController);
}

// Goes through the transform tracks of the controller's clips and notes the present local pose of
// each part they name. An empty path means the animated root itself; a path that finds no part is
// skipped.
void ConstructionProps::rememberPoseOfAnimatedParts(engine::Transform& animated,
                                                    const engine::AnimatorController& controller) {
  for (const std::shared_ptr<const engine::AnimationClip>& clip : controller.animationClips()) {
    if (!clip) continue;
    for (const engine::AnimationTransformTrack& track : clip->transformTracks()) {
      engine::Transform* part = track.path.empty() ? &animated : animated.Find(track.path);
      if (part == nullptr) continue;
      // Several clips, or both controllers, may move the same part. Only the first record is kept:
      // a second would stand later in the list and overwrite the first one when the poses are
      // written back.
      const bool known = std::ranges::any_of(_poseBeforeConstruction,
                                             [part](const PartPose& pose) { return pose.part.get() == part; });
      if (!known)
        _poseBeforeConstruction.push_back({part, part->localPosition(), part->localRotation(), part->localScale()});
    }
  }
}

void ConstructionProps::RestorePoseBeforeConstruction() {
  // The poses are local, so the robot may have walked or turned since they were noted. The list is
  // not emptied here; the next override does that.
  for (const PartPose& pose : _poseBeforeConstruction) {
    engine::Transform* part = pose.part.get();
    if (part == nullptr) continue;
    part->SetLocalPosition(pose.position);
    part->SetLocalRotation(pose.rotation);
    part->SetLocalScale(pose.scale);
  }
}

void ConstructionProps::RestoreUpperAnimator() {
  CharacterModel* model = _model.get();
  FirstPersonMover* robot = _robot.get();
  // For a detached robot both steps are passed over, so its model keeps the upper animator setting
  // disabled.
  if (model == nullptr || robot == nullptr || robot->IsDetached()) return;
  model->SetUpperAnimatorSettingDisabled(false);
  robot->RefreshWeaponAnimatorProperties();
}

void ConstructionProps::UnparentThingsForIncineration() {
  const FirstPersonMover* robot = _robot.get();
  // Null when the robot is gone or has no parent itself; the parts are then given a null parent.
  engine::Transform* away = robot != nullptr ? robot->transform()->parent() : nullptr;
  for (const engine::Ref<engine::Transform>& part : TransformsToUnparentForIncineration)
    if (engine::Transform* moved = part.get()) moved->SetParent(away, true);
}

void ConstructionProps::RestoreUnparentedIncinerationObjects() {
  // Each part goes directly under the props, whatever its parent was before. For the arena frame
  // that is its old place, since it is created under the root.
  for (const engine::Ref<engine::Transform>& part : TransformsToUnparentForIncineration)
    if (engine::Transform* moved = part.get()) moved->SetParent(transform(), true);
}

namespace {

// Four corner posts and a ring at shoulder height, in the robot's spine space.
void BuildArenaProps(engine::GameObject& root, const engine::TemplateValues& values) {
  auto* props = root.AddComponent<ConstructionProps>();
  props->UpperConstructionController =
      engine::AnimationLibrary::LoadController(values.GetString("UpperController", "MechUpper_Construction"));
  props->LowerConstructionController =
      engine::AnimationLibrary::LoadController(values.GetString("LowerController", "MechLegs_Construction"));
  props->ConstructionAnimationName = values.GetString("ConstructionAnimationName", props->ConstructionAnimationName);
  const std::string model = values.GetString("Model");
  // Props without a model still work: the controllers and the animation name are set by now, and
  // there is only no frame to show or to move.
  if (model.empty()) return;
  try {
    // The frame is an object of its own, so it can leave the robot as a whole while the component
    // stays on the root.
    engine::GameObject* frame = engine::GameObject::Create("Scaffolding", root.transform());
    Cubrix::Volume* struts = Cubrix::VoxelModel::Load(model).Instantiate(frame->transform());
    // Only seen: the robot inside must not collide with its own scaffolding.
    if (struts != nullptr && struts->Hitbox) engine::Destroy(struts->Hitbox->gameObject());
    frame->transform()->SetLocalPosition(values.GetVector3("ModelOffset"));
    // Only reached once the model is built, so a failed load leaves the list empty and nothing is
    // moved off the robot later.
    props->TransformsToUnparentForIncineration.emplace_back(frame->transform());
  } catch (const std::exception& error) {
    engine::Debug::LogWarning("Construction props model {} could not be built: {}", model, error.what());
  }
}

}  // namespace

engine::Template ConstructionProps::MakeArenaTemplate() {
  return engine::Template("Story/ArenaConstructionProps", BuildArenaProps);
}
