/*
 * Runs the escape as a chain of triggers and animation messages. The chute's trigger has the
 * cutscene manager show the area, the quay's trigger calls StartCutscene, and that plays the
 * "Escape" state, whose key frames call the registered methods by name. StartSynchingPlayerCamera
 * has to come before the run, jump and barge messages, because it stores the robot's transform and
 * model that they use; until then they do nothing. ShowGhostWinScene hands over to the ghost's
 * scene, and CleanUpCutscene empties the rig and releases the cutscene flag.
 */
#include "story/chapters/GarbageEscapeCutscene.h"

#include "core/persistence/records/MetagameData.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "flow/progression/MetagameProgressManager.h"
#include "input/PlayerInputController.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/chapters/GhostWin1Cutscene.h"
#include "story/chapters/MoveLocalToZero.h"
#include "story/chapters/StoryPlayerTrigger.h"
#include "story/cutscenes/CutSceneManager.h"
#include "ui/root/GameUIRoot.h"

namespace {

// Null when there is no tracker or no player robot, so callers must test the result.
FirstPersonMover* playerRobot() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
}

// Counts down so that the remaining indices stay valid even if a child leaves the parent as soon
// as it is destroyed.
void destroyChildren(engine::Transform* parent) {
  if (parent == nullptr) return;
  for (int i = parent->childCount() - 1; i >= 0; --i) engine::Destroy(parent->GetChild(i)->gameObject());
}

// The position is local to the parent, so the whole area can be placed by moving its root.
engine::GameObject* part(engine::Transform* parent, const char* name, const engine::Vector3& at) {
  engine::GameObject* made = engine::GameObject::Create(name, parent);
  made->transform()->SetLocalPosition(at);
  return made;
}

engine::Animator* animated(engine::GameObject& object, const char* controller) {
  auto* animator = object.AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController(controller));
  return animator;
}

}  // namespace

engine::Template GarbageEscapeCutscene::MakeCityEscapeAreaTemplate() {
  return engine::Template("Story/CityEscapeArea", [](engine::GameObject& root, const engine::TemplateValues& v) {
    engine::GameObject* rig = part(root.transform(), "EscapeRig", engine::Vector3::zero());
    auto* escape = rig->AddComponent<GarbageEscapeCutscene>();
    escape->Animator = animated(*rig, "GarbageEscapeCutscene");
    escape->InitialMoveTime = v.GetFloat("initialMoveTime", 0.5f);
    escape->PlayerFollowTarget = part(rig->transform(), "PlayerFollowTarget", engine::Vector3::zero())->transform();
    engine::GameObject* camera = part(rig->transform(), "CutSceneCamera", engine::Vector3(0.0f, 2.5f, -5.0f));
    escape->CutSceneCamera = camera->AddComponent<engine::Camera>();
    // Stays off until ShowGhostWinScene. Before that its transform serves as the moving mount for
    // the player's camera.
    escape->CutSceneCamera->SetEnabled(false);
    escape->EscapeBargeTransform =
        part(rig->transform(), "EscapeBarge", v.GetVector3("bargePosition", engine::Vector3(0.0f, -2.0f, 16.0f)))
            ->transform();
    engine::GameObject* ghost = part(root.transform(), "GhostWinScene", engine::Vector3::zero());
    auto* win = ghost->AddComponent<GhostWin1Cutscene>();
    win->Animator = animated(*ghost, "GhostWin1Cutscene");
    win->DelayBeforeSpeech = v.GetFloat("delayBeforeSpeech", 1.0f);
    ghost->SetActive(false);
    escape->GhostWinScene = win;
    // The quay: the player stepping onto it hands his robot to the rig.
    engine::GameObject* quay = part(root.transform(), "EscapeTrigger", engine::Vector3::zero());
    auto* volume = quay->AddComponent<engine::BoxCollider>();
    volume->SetSize(v.GetVector3("triggerSize", engine::Vector3(4.0f, 3.0f, 4.0f)));
    // Half the default height of 3, so the box spans y 0 to 3 and stands on the quay. The centre
    // does not follow triggerSize: a height of 5 would span -1 to 4.
    volume->SetCenter(engine::Vector3(0.0f, 1.5f, 0.0f));
    volume->SetIsTrigger(true);
    quay->AddComponent<GarbageEscapeCutsceneTrigger>()->CutScene = escape;
    // Switched off last, when all parts are wired, so that neither the quay's trigger nor the rig
    // is live before the area is shown.
    root.SetActive(false);
  });
}

GarbageEscapeCutscene::GarbageEscapeCutscene() {
  // The strings are the names that the animation's key frames send. Renaming a method is harmless,
  // but changing a string here without changing the animation cuts that step out of the escape.
  RegisterMessage("StartSynchingPlayerCamera", &GarbageEscapeCutscene::StartSynchingPlayerCamera);
  RegisterMessage("StartRunning", &GarbageEscapeCutscene::StartRunning);
  RegisterMessage("StopRunning", &GarbageEscapeCutscene::StopRunning);
  RegisterMessage("StartJumping", &GarbageEscapeCutscene::StartJumping);
  RegisterMessage("StopJumping", &GarbageEscapeCutscene::StopJumping);
  RegisterMessage("ReparentPlayerToBarge", &GarbageEscapeCutscene::ReparentPlayerToBarge);
  RegisterMessage("ShowGhostWinScene", &GarbageEscapeCutscene::ShowGhostWinScene);
}

// Clears whatever hangs under the follow point and the camera before the escape. As nothing is
// playing yet, the manager's cutscene flag is left alone.
void GarbageEscapeCutscene::Start() { CleanUpCutscene(); }

void GarbageEscapeCutscene::StartCutscene() {
  // The player can enter the quay's trigger again while the escape runs; a repeat must neither
  // write the progress again nor restart the animation.
  if (_isPlaying) return;
  _isPlaying = true;
  CutSceneManager::SetIsInCutscene(true);
  if (MetagameProgressManager* progress = MetagameProgressManager::Instance()) {
    progress->SetProgress(MetagameProgress::P2_FirstHumanEscaped);
    progress->SaveFirstEscapedHumanData();
  }
  if (CutSceneManager* cutscenes = CutSceneManager::Instance())
    cutscenes->SetStoryModeFirstLevelIntroSpeechOverride("LevelIntroAfterEscape");
  // Progress and the speech override are already set by now, so they do not depend on the animator
  // being present and active.
  if (engine::Animator* animator = Animator.get(); animator != nullptr && animator->isActiveAndEnabled())
    animator->Play("Escape", 0, 0.0f);
}

// Takes the robot out of the player's hands and puts it on the rig. The transform and model are
// stored first, since the later key frames work from them and not from the tracker.
void GarbageEscapeCutscene::StartSynchingPlayerCamera() {
  FirstPersonMover* robot = playerRobot();
  if (robot == nullptr) return;
  _playerTransform = robot->transform();
  _playerCharacterModel = robot->GetCharacterModel();
  if (engine::Camera* camera = CutSceneCamera.get())
    robot->ReparentCamera(camera->transform(), InitialMoveTime, true, {});
  if (PlayerInputController* input = robot->GetPlayerInputController()) input->SetEnabled(false);
  // Kinematic and frozen, so that gravity and collisions do not pull the robot away from the
  // animated point that now carries it.
  if (auto* body = robot->GetComponent<engine::Rigidbody>()) {
    body->SetIsKinematic(true);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  }
  if (engine::Transform* follow = PlayerFollowTarget.get()) {
    // Keeping the world pose avoids a visible jump: a robot 3 units from the point starts with
    // that offset, and the mover takes it to zero over InitialMoveTime, the same time the camera
    // gets.
    robot->transform()->SetParent(follow, true);
    robot->gameObject()->AddComponent<MoveLocalToZero>()->StartMoving(InitialMoveTime);
  }
  robot->SetEnabled(false);
  // A robot caught in mid-jump or mid-strike would otherwise carry that pose into the run. Upper
  // body and legs hold separate flags, so both are cleared.
  if (CharacterModel* model = _playerCharacterModel.get()) {
    model->SetUpperBool("IsJumping", false);
    model->SetUpperBool("StrikeAirCleave", false);
    model->SetLegsBool("IsJumping", false);
  }
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->SetPlayerHUDVisible(false);
}

CharacterModel* GarbageEscapeCutscene::playerModel() const { return _playerCharacterModel.get(); }

void GarbageEscapeCutscene::StartRunning() {
  if (CharacterModel* model = playerModel()) {
    model->SetUpperBool("IsMoving", true);
    model->SetLegsBool("IsMoving", true);
  }
}

void GarbageEscapeCutscene::StopRunning() {
  if (CharacterModel* model = playerModel()) {
    model->SetUpperBool("IsMoving", false);
    model->SetLegsBool("IsMoving", false);
  }
}

void GarbageEscapeCutscene::StartJumping() {
  if (CharacterModel* model = playerModel()) {
    // Sets the flag and also starts the clip directly. The upper body's jump flag stays false, as
    // the handover left it.
    model->SetLegsBool("IsJumping", true);
    model->PlayLegs("Jump");
  }
}

void GarbageEscapeCutscene::StopJumping() {
  if (CharacterModel* model = playerModel()) model->SetLegsBool("IsJumping", false);
}

void GarbageEscapeCutscene::ReparentPlayerToBarge() {
  engine::Transform* robot = _playerTransform.get();
  // From here the robot follows the barge and no longer the follow point, again without a jump in
  // position. It also stops being a child that CleanUpCutscene destroys under that point.
  if (robot != nullptr && EscapeBargeTransform) robot->SetParent(EscapeBargeTransform.get(), true);
}

void GarbageEscapeCutscene::ShowGhostWinScene() {
  // The main camera is looked up before the rig's camera is enabled, and the comparison keeps the
  // rig from switching off its own object, which would leave nothing to show the ghost's scene.
  if (engine::Camera* main = engine::Camera::main(); main != nullptr && main != CutSceneCamera.get())
    main->gameObject()->SetActive(false);
  if (engine::Camera* camera = CutSceneCamera.get()) camera->SetEnabled(true);
  if (GhostWin1Cutscene* ghost = GhostWinScene.get()) ghost->StartCutscene();
}

// May run repeatedly or without an escape. The manager's flag is cleared only if this cutscene set
// it, so a clean-up here does not end another cutscene's state. A robot still under the follow
// point is destroyed with the other children.
void GarbageEscapeCutscene::CleanUpCutscene() {
  destroyChildren(PlayerFollowTarget.get());
  if (engine::Camera* camera = CutSceneCamera.get()) destroyChildren(camera->transform());
  if (_isPlaying) CutSceneManager::SetIsInCutscene(false);
  _isPlaying = false;
}

void GarbageShuteEnterTrigger::OnTriggerEnter(engine::Collider& other) {
  if (StoryPlayerTrigger::GetLivingMainPlayer(other) == nullptr) return;
  if (CutSceneManager* cutscenes = CutSceneManager::Instance()) cutscenes->ShowCityEscapeArea();
}

void GarbageEscapeCutsceneTrigger::OnTriggerEnter(engine::Collider& other) {
  if (StoryPlayerTrigger::GetLivingMainPlayer(other) == nullptr) return;
  // Repeated entries are harmless here because StartCutscene ignores calls while it is playing.
  if (GarbageEscapeCutscene* escape = CutScene.get()) escape->StartCutscene();
}
