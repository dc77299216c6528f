/*
 * Plays the end of chapter three in one of three versions, chosen by two flags. Start ties the
 * object to its trigger zones and hides it; ActivateFromTrigger shows it and starts the version.
 * The main version only speaks at first, then waits for the living player to enter its collider
 * before startEndSequence takes over the humans. From there the scene advances through the
 * messages registered in the constructor: the arrival, the emperor's fall, landing and gestures,
 * the end panel. The flashback begins at once instead, and OnFlashbackAnimationReachedEnd gives
 * the camera back.
 */
#include "story/chapters/Story3_EndCutscene.h"

#include "ai/controllers/AIController.h"
#include "ai/controllers/AIManager.h"
#include "ai/enemies/PlayerAllyManager.h"
#include "arena/OutsideArenaSpawnPoint.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/records/MetagameData.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "input/PlayerInputController.h"
#include "levels/triggers/SimpleTriggerReceiver.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/chapters/EndChapter3Panel.h"
#include "story/chapters/GhostFace.h"
#include "story/chapters/StoryPlayerTrigger.h"
#include "story/cutscenes/CutSceneManager.h"
#include "story/speech/CommentatorAnimator.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/photo/PhotoManager.h"
#include "ui/root/GameUIRoot.h"

// The list of animation methods is empty: the scene's cues are reached through the messages
// registered in the constructor.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    Story3_EndCutscene, void,
    ({VORNAK_FIELD(Story3_EndCutscene, ActivationTrigger, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(Story3_EndCutscene, IsFlashBackVersion, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(Story3_EndCutscene, IsFlashBackSecondTransferVersion, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(Story3_EndCutscene, WaitBeforeEmperorSpeech, IncludeInLevelEditor::Range(0, 10)),
      VORNAK_FIELD(Story3_EndCutscene, TimeToDestroyBluescreen, IncludeInLevelEditor::Range(0, 30))}),
    ({}))

namespace {

void destroyChildren(engine::Transform* parent) {
  if (parent == nullptr) return;
  for (int i = parent->childCount() - 1; i >= 0; --i) engine::Destroy(parent->GetChild(i)->gameObject());
}

void setHUDVisible(bool visible) {
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->SetPlayerHUDVisible(visible);
}

// The photo mode is left at once and barred while a scene plays.
void barPhotoMode(bool barred) {
  if (barred) PhotoManager::TryExitPhotoMode(true, true);
  if (PhotoManager* photo = PhotoManager::Instance()) photo->SetPhotoModeActivatable(!barred);
}

void playSpeech(const char* sequence, bool queue, float delay) {
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
    speech->PlaySequence(sequence, queue, delay, nullptr);
}

// Parents the robot and snaps it to the container's origin and facing, so that it goes wherever
// the container is moved. With no container the robot stays where it is.
void carry(FirstPersonMover& robot, engine::Transform* container) {
  if (container == nullptr) return;
  robot.transform()->SetParent(container, true);
  robot.transform()->SetLocalPosition(engine::Vector3::zero());
  robot.transform()->SetLocalRotation(engine::Quaternion::identity());
}

void setLegsMoving(FirstPersonMover* robot, bool moving) {
  if (robot == nullptr) return;
  if (CharacterModel* model = robot->GetCharacterModel()) model->SetLegsBool("IsMoving", moving);
}

}  // namespace

// Messages are matched by this text, so a method can be renamed, but its string has to stay as the
// sender has it, letter for letter.
Story3_EndCutscene::Story3_EndCutscene() {
  RegisterMessage("OnHumansArrivedAtMainFrame", &Story3_EndCutscene::OnHumansArrivedAtMainFrame);
  RegisterMessage("OnEmperorStartedFalling", &Story3_EndCutscene::OnEmperorStartedFalling);
  RegisterMessage("OnEmerorLanded", &Story3_EndCutscene::OnEmerorLanded);
  RegisterMessage("PlayEmperor_NotThatHuman", &Story3_EndCutscene::PlayEmperor_NotThatHuman);
  RegisterMessage("PlayEmperor_Walking", &Story3_EndCutscene::PlayEmperor_Walking);
  RegisterMessage("PlayEmperor_Idle", &Story3_EndCutscene::PlayEmperor_Idle);
  RegisterMessage("PlayEmperor_ISeeYou", &Story3_EndCutscene::PlayEmperor_ISeeYou);
  RegisterMessage("PlayEmperor_DigitalCrush", &Story3_EndCutscene::PlayEmperor_DigitalCrush);
  RegisterMessage("PlayEmperor_FinalIncantation", &Story3_EndCutscene::PlayEmperor_FinalIncantation);
  RegisterMessage("StartDestroyingBluescreen", &Story3_EndCutscene::StartDestroyingBluescreen);
  RegisterMessage("ShowEndOfChapter3Panel", &Story3_EndCutscene::ShowEndOfChapter3Panel);
  RegisterMessage("SpawnNotTransferredPlayerAgain", &Story3_EndCutscene::SpawnNotTransferredPlayerAgain);
  RegisterMessage("OnFlashbackAnimationReachedEnd", &Story3_EndCutscene::OnFlashbackAnimationReachedEnd);
}

void Story3_EndCutscene::Start() {
  if (GameFlowManager::Instance() != nullptr && GameFlowManager::IsInEditorMode()) return;
  // Registered before the object is switched off; ActivateFromTrigger switches it on again. In
  // editor mode neither happens, so the scene stays visible with its containers filled.
  RegisterReceiverWithZones(this, ActivationTrigger);
  gameObject()->SetActive(false);
  destroyChildren(Human1Container.get());
  destroyChildren(Human2Container.get());
}

// This and IsOptionSelected ignore the field name and serve ActivationTrigger, which may hold
// several zone IDs separated by commas.
std::vector<ToggleListOption> Story3_EndCutscene::GetOptions(const std::string&) {
  return AIManager::GetEnableAIZoneIDOptions();
}

bool Story3_EndCutscene::IsOptionSelected(const std::string& option, const std::string&) {
  return IsCommaSeparatedEntry(ActivationTrigger, option);
}

void Story3_EndCutscene::play(const char* state) {
  // Skips an animator that is missing or inactive; otherwise the state starts from its beginning,
  // even if it is already playing.
  if (engine::Animator* animator = Animator.get(); animator != nullptr && animator->isActiveAndEnabled())
    animator->Play(state, 0, 0.0f);
}

void Story3_EndCutscene::ActivateFromTrigger(const std::string&) {
  // Must come first: play does nothing while the animator is inactive. If both flags are set, the
  // flashback wins.
  gameObject()->SetActive(true);
  if (IsFlashBackVersion) {
    startFlashback();
  } else if (IsFlashBackSecondTransferVersion) {
    play("FlashbackSecondTransfer");
  } else {
    playSpeech("StoryC3_End_BluescreenIntro", true, 0.0f);
  }
}

void Story3_EndCutscene::OnTriggerEnter(engine::Collider& other) {
  // Only the main version is started by contact, and only once.
  if (IsFlashBackVersion || IsFlashBackSecondTransferVersion || _hasStartedEndSequence) return;
  if (FirstPersonMover* player = StoryPlayerTrigger::GetLivingMainPlayer(other)) startEndSequence(*player);
}

void Story3_EndCutscene::startEndSequence(FirstPersonMover& player) {
  _hasStartedEndSequence = true;
  if (auto* collider = GetComponent<engine::Collider>()) collider->SetEnabled(false);
  const PlayerAllyManager* allies = PlayerAllyManager::Instance();
  // SpawnNotTransferredPlayerAgain negates this to pick the other human. Without an ally manager
  // it is false.
  _transferredPlayerIsFirstHuman = allies != nullptr && allies->IsFirstEscapedHuman(&player);
  if (engine::Text* label = HumanNameLabel.get(); label != nullptr && allies != nullptr)
    label->SetText(allies->GetHumanFullName(&player));
  if (MetagameProgressManager* progress = MetagameProgressManager::Instance())
    progress->SetProgress(MetagameProgress::P7_CompletedTowerAssault);
  CutSceneManager::SetIsInCutscene(true);
  barPhotoMode(true);
  AudioManager* audio = AudioManager::Instance();
  if (const AudioLibrary* library = AudioLibrary::Instance(); audio != nullptr && library != nullptr)
    audio->PlayMusicClip(library->Chapter3EndingMusic, true, true);
  playSpeech("StoryC3_End_BluescreenTransferStart", false, 0.0f);
  play("EndSequence");
  _player = &player;
  // Input goes off before the robot is carried, so that the player can't walk it off the
  // container. The legs are set moving because the container does the travelling;
  // OnHumansArrivedAtMainFrame stops them.
  if (PlayerInputController* input = player.GetPlayerInputController()) input->SetEnabled(false);
  carry(player, Human1Container.get());
  setLegsMoving(&player, true);
  player.SetCameraHolderEnabled(false);
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // No ally, or one that isn't a FirstPersonMover, gives null, and the player goes alone.
  FirstPersonMover* ally = tracker != nullptr ? dynamic_cast<FirstPersonMover*>(tracker->GetPlayerAlly()) : nullptr;
  _ally = ally;
  if (ally != nullptr) {
    // The ally's AI would otherwise go on steering the robot while the container carries it.
    if (auto* ai = ally->GetComponent<AIController>()) ai->SetEnabled(false);
    carry(*ally, Human2Container.get());
    setLegsMoving(ally, true);
  }
  CutSceneManager::SetShouldGameIgnoreCharacterDeaths(true);
  setHUDVisible(false);
}

void Story3_EndCutscene::OnHumansArrivedAtMainFrame() {
  setLegsMoving(_player.get(), false);
  setLegsMoving(_ally.get(), false);
}

void Story3_EndCutscene::OnEmperorStartedFalling() {
  if (CharacterModel* model = EmperorModel.get()) {
    model->PlayUpper("Falling");
    model->PlayLegs("Falling");
  }
  // The floor's height at the start of the fall is the reference, so the offset starts from 0 and
  // grows only as the floor moves. Without a floor object the syncing never starts.
  if (const engine::Transform* floor = EmperorFloorCollider.get()) {
    _startEmperorFloorColliderY = floor->localPosition().y;
    _isSynchingEmperorFloorCollider = true;
  }
}

void Story3_EndCutscene::Update() {
  if (!_isSynchingEmperorFloorCollider) return;
  CharacterModel* model = EmperorModel.get();
  const engine::Transform* floor = EmperorFloorCollider.get();
  if (model == nullptr || floor == nullptr) return;
  // The model moves against the floor by the same amount: from a start height of 2, a floor at 5
  // puts the model at -3 and one at -1 puts it at +3. This goes on after the landing, as
  // OnEmerorLanded doesn't clear the flag.
  model->transform()->SetLocalPosition(
      engine::Vector3(0.0f, -(floor->localPosition().y - _startEmperorFloorColliderY), 0.0f));
}

void Story3_EndCutscene::OnEmerorLanded() {
  if (CharacterModel* model = EmperorModel.get()) {
    model->PlayUpper("Land_Chapter3");
    model->PlayLegs("Land_Chapter3");
  }
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) {
    // The animator is set before the sequence is started, so that it is in place when the
    // emperor's lines begin; WaitBeforeEmperorSpeech can leave time for the landing.
    speech->SetSpeechAnimator(SpeakerNames::Emperor, EmperorSpeechAnimator.get());
    speech->PlaySequence("StoryC3_End_EmperorInterrupts", false, WaitBeforeEmperorSpeech, nullptr);
  }
}

// Changes the upper body only; the legs keep the state they last played, such as Land_Chapter3.
void Story3_EndCutscene::playEmperorUpper(const char* state) {
  if (CharacterModel* model = EmperorModel.get()) model->PlayUpper(state);
}

// The messages are told apart by name alone, so each gesture has a method of its own.
void Story3_EndCutscene::PlayEmperor_NotThatHuman() { playEmperorUpper("C3_NotThatHuman"); }
void Story3_EndCutscene::PlayEmperor_Walking() { playEmperorUpper("C3_Walking"); }
void Story3_EndCutscene::PlayEmperor_Idle() { playEmperorUpper("C3_Idle"); }
void Story3_EndCutscene::PlayEmperor_ISeeYou() { playEmperorUpper("C3_Iseeyou"); }
void Story3_EndCutscene::PlayEmperor_DigitalCrush() { playEmperorUpper("C3_digitalcrush"); }
void Story3_EndCutscene::PlayEmperor_FinalIncantation() { playEmperorUpper("C3_finalincantation"); }

void Story3_EndCutscene::StartDestroyingBluescreen() {
  // The leading :: is needed, as the member GhostFace hides the class of the same name.
  if (::GhostFace* face = GhostFace.get()) face->PlayDestroyLoop(TimeToDestroyBluescreen);
}

void Story3_EndCutscene::ShowEndOfChapter3Panel() {
  if (GameUIRoot* ui = GameUIRoot::Instance()) {
    if (EndChapter3Panel* panel = ui->EndChapter3Panel.get()) panel->Show();
    ui->RefreshCursorEnabled();
  }
  // Outside the check for the UI, so the music stops even without a panel.
  if (AudioManager* audio = AudioManager::Instance()) audio->StopMusic();
}

// ---- the flashback ------------------------------------------------------------------------------

void Story3_EndCutscene::startFlashback() {
  // Unlike startEndSequence, this leaves the robots where they are and switches only the player's
  // camera off; OnFlashbackAnimationReachedEnd turns it on again.
  CutSceneManager::SetIsInCutscene(true);
  barPhotoMode(true);
  setHUDVisible(false);
  playSpeech("StoryC3_End_BluescreenTransferStart", false, 0.0f);
  play("EndSequence_Flashback");
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr) player->SetPlayerCameraEnabled(false);
}

void Story3_EndCutscene::SpawnNotTransferredPlayerAgain() {
  // Both points are looked up before a flag is touched; with the first one's flags already
  // swapped, the second lookup could find the wrong point.
  OutsideArenaSpawnPoint* first = LevelManager::GetOutsideArenaSpawnPointForInitialSpawn(true);
  OutsideArenaSpawnPoint* second = LevelManager::GetOutsideArenaSpawnPointForInitialSpawn(false);
  // The two humans' points trade places.
  if (first != nullptr) {
    first->IsFirstEscapedHuman = false;
    first->IsSecondEscapedHuman = true;
  }
  // When both lookups give the same point, the second swap would undo the first.
  if (second != nullptr && second != first) {
    second->IsSecondEscapedHuman = false;
    second->IsFirstEscapedHuman = true;
  }
  PlayerAllyManager* allies = PlayerAllyManager::Instance();
  // If the first human was transferred, false is passed and the second is spawned, and the other
  // way round.
  FirstPersonMover* human =
      allies != nullptr ? allies->SpawnPreviousHuman(!_transferredPlayerIsFirstHuman, false, nullptr) : nullptr;
  if (human == nullptr) return;
  // Kinematic, so that gravity and collisions don't shift the robot during the construction
  // sequence.
  if (auto* body = human->GetComponent<engine::Rigidbody>()) body->SetIsKinematic(true);
  if (CutSceneManager* cutscenes = CutSceneManager::Instance())
    cutscenes->StartFatalBusinessConstructionSequence(human);
}

void Story3_EndCutscene::OnFlashbackAnimationReachedEnd() {
  // The animation sets the end, so a speech still running is cut off before the camera, the
  // cutscene flag and photo mode are given back.
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) speech->StopCurrentSequence();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr) player->SetPlayerCameraEnabled(true);
  CutSceneManager::SetIsInCutscene(false);
  if (PhotoManager* photo = PhotoManager::Instance()) photo->SetPhotoModeActivatable(true);
}
