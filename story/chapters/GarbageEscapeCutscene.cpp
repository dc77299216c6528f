#include "story/chapters/GarbageEscapeCutscene.h"

#include "core/persistence/records/MetagameData.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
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

FirstPersonMover* playerRobot() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
}

void destroyChildren(engine::Transform* parent) {
  if (parent == nullptr) return;
  for (int i = parent->childCount() - 1; i >= 0; --i) engine::Destroy(parent->GetChild(i)->gameObject());
}

}  // namespace

GarbageEscapeCutscene::GarbageEscapeCutscene() {
  RegisterMessage("StartSynchingPlayerCamera", &GarbageEscapeCutscene::StartSynchingPlayerCamera);
  RegisterMessage("StartRunning", &GarbageEscapeCutscene::StartRunning);
  RegisterMessage("StopRunning", &GarbageEscapeCutscene::StopRunning);
  RegisterMessage("StartJumping", &GarbageEscapeCutscene::StartJumping);
  RegisterMessage("StopJumping", &GarbageEscapeCutscene::StopJumping);
  RegisterMessage("ReparentPlayerToBarge", &GarbageEscapeCutscene::ReparentPlayerToBarge);
  RegisterMessage("ShowGhostWinScene", &GarbageEscapeCutscene::ShowGhostWinScene);
}

void GarbageEscapeCutscene::Start() { CleanUpCutscene(); }

void GarbageEscapeCutscene::StartCutscene() {
  if (_isPlaying) return;
  _isPlaying = true;
  CutSceneManager::SetIsInCutscene(true);
  if (MetagameProgressManager* progress = MetagameProgressManager::Instance()) {
    progress->SetProgress(MetagameProgress::P2_FirstHumanEscaped);
    progress->SaveFirstEscapedHumanData();
  }
  if (CutSceneManager* cutscenes = CutSceneManager::Instance())
    cutscenes->SetStoryModeFirstLevelIntroSpeechOverride("LevelIntroAfterEscape");
  if (engine::Animator* animator = Animator.get(); animator != nullptr && animator->isActiveAndEnabled())
    animator->Play("Escape", 0, 0.0f);
}

void GarbageEscapeCutscene::StartSynchingPlayerCamera() {
  FirstPersonMover* robot = playerRobot();
  if (robot == nullptr) return;
  _playerTransform = robot->transform();
  _playerCharacterModel = robot->GetCharacterModel();
  if (engine::Camera* camera = CutSceneCamera.get())
    robot->ReparentCamera(camera->transform(), InitialMoveTime, true, {});
  if (PlayerInputController* input = robot->GetPlayerInputController()) input->SetEnabled(false);
  if (auto* body = robot->GetComponent<engine::Rigidbody>()) {
    body->SetIsKinematic(true);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  }
  if (engine::Transform* follow = PlayerFollowTarget.get()) {
    robot->transform()->SetParent(follow, true);
    robot->gameObject()->AddComponent<MoveLocalToZero>()->StartMoving(InitialMoveTime);
  }
  robot->SetEnabled(false);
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
    model->SetLegsBool("IsJumping", true);
    model->PlayLegs("Jump");
  }
}

void GarbageEscapeCutscene::StopJumping() {
  if (CharacterModel* model = playerModel()) model->SetLegsBool("IsJumping", false);
}

void GarbageEscapeCutscene::ReparentPlayerToBarge() {
  engine::Transform* robot = _playerTransform.get();
  if (robot != nullptr && EscapeBargeTransform) robot->SetParent(EscapeBargeTransform.get(), true);
}

void GarbageEscapeCutscene::ShowGhostWinScene() {
  if (engine::Camera* main = engine::Camera::main(); main != nullptr && main != CutSceneCamera.get())
    main->gameObject()->SetActive(false);
  if (engine::Camera* camera = CutSceneCamera.get()) camera->SetEnabled(true);
  if (GhostWin1Cutscene* ghost = GhostWinScene.get()) ghost->StartCutscene();
}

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
  if (GarbageEscapeCutscene* escape = CutScene.get()) escape->StartCutscene();
}
