/*
 * Runs the chapter's opening as a chain of callbacks on one scene object. The game's restart event
 * either drops the object and lets the spawned robots go, or swaps them for two display figures
 * and plays the animation. Key frames of that animation call back into the methods registered by
 * name in the constructor, and the last of them hands control to the upgrade screen. There one
 * flag records whose upgrades sit in the current game data, so each switch has to save one human
 * before loading the other. Starting the mission undoes the cutscene's global settings, spawns the
 * playable robots and destroys the object.
 */
#include "story/chapters/Story3_IntroCutScene.h"

#include "ai/controllers/AIController.h"
#include "ai/enemies/PlayerAllyManager.h"
#include "arena/props/SkyBoxManager.h"
#include "combat/upgrades/UpgradeManager.h"
#include "combat/upgrades/UpgradeUI.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/StoryModeMusicMonitor.h"
#include "core/persistence/GameDataManager.h"
#include "core/persistence/records/MetagameData.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "input/PlayerInputController.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/cutscenes/CutSceneManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/photo/PhotoManager.h"
#include "ui/root/GameUIRoot.h"

namespace {

using Callback = GlobalEventManager::Callback;

// A missing manager counts as progress not reached, so the cutscene then plays instead of being
// skipped.
bool progressHasReached(MetagameProgress progress) {
  const MetagameProgressManager* manager = MetagameProgressManager::Instance();
  return manager != nullptr && manager->CurrentProgressHasReached(progress);
}

void setHUDVisible(bool visible) {
  if (GameUIRoot* ui = GameUIRoot::Instance()) ui->SetPlayerHUDVisible(visible);
}

void setPhotoModeActivatable(bool activatable) {
  if (PhotoManager* photo = PhotoManager::Instance()) photo->SetPhotoModeActivatable(activatable);
}

// Null stands for three cases: no tracker, no ally, or an ally that is not a FirstPersonMover.
// Callers need a single check.
FirstPersonMover* playerAllyRobot() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  return tracker != nullptr ? dynamic_cast<FirstPersonMover*>(tracker->GetPlayerAlly()) : nullptr;
}

}  // namespace

Story3_IntroCutScene::Story3_IntroCutScene() {
  // The strings are the names by which messages find these methods, so renaming one here breaks
  // whatever sends it.
  RegisterMessage("StartIntroMusic", &Story3_IntroCutScene::StartIntroMusic);
  RegisterMessage("RefreshHideoutRobotAnimations", &Story3_IntroCutScene::RefreshHideoutRobotAnimations);
  RegisterMessage("SetCitySkybox", &Story3_IntroCutScene::SetCitySkybox);
  RegisterMessage("SetIndoorSkybox", &Story3_IntroCutScene::SetIndoorSkybox);
  RegisterMessage("StartUpgradeSequenceForHuman1", &Story3_IntroCutScene::StartUpgradeSequenceForHuman1);
}

void Story3_IntroCutScene::Start() {
  // Only the camera and the animator are turned off here. The object stays alive, because the
  // restart event must still reach it to start the robots.
  if (GameModeManager::IsInLevelEditor() || progressHasReached(MetagameProgress::P6_EnteredFleetBeacon)) {
    if (engine::Camera* camera = Camera.get()) camera->SetEnabled(false);
    if (engine::Animator* animator = Animator.get()) animator->SetEnabled(false);
  }
  // The flag is set only once a listener has really been added, so a repeated Start adds no second
  // one and OnDestroy removes nothing that was never registered.
  if (_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::GameRestarted, Callback::Bind(this, &Story3_IntroCutScene::onGameRestarted));
    _hasAddedEventListeners = true;
  }
}

void Story3_IntroCutScene::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::GameRestarted,
                                Callback::Bind(this, &Story3_IntroCutScene::onGameRestarted));
  _hasAddedEventListeners = false;
}

void Story3_IntroCutScene::onGameRestarted() {
  if (!GameModeManager::Is(GameMode::Story)) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  FirstPersonMover* player = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
  FirstPersonMover* ally = playerAllyRobot();
  // Skip path: the robots already spawned are kept, and the object removes itself because it has
  // nothing left to do.
  if (progressHasReached(MetagameProgress::P6_EnteredFleetBeacon)) {
    for (FirstPersonMover* robot : {player, ally})
      if (robot != nullptr)
        if (CharacterModel* model = robot->GetCharacterModel()) model->DestroyConstructionProps();
    if (ally != nullptr)
      if (auto* ai = ally->GetComponent<AIController>()) ai->SetEnabled(true);
    // Combat is started only if the round is not running yet, so an earlier start is not repeated.
    if (GameFlowManager* flow = GameFlowManager::Instance(); flow != nullptr && !flow->HasRoundStarted())
      flow->StartCombat();
    setHUDVisible(true);
    engine::Destroy(gameObject());
    return;
  }
  // Layer 0 at time 0 plays the intro from its beginning on each restart. An animator that Start
  // turned off is left alone.
  if (engine::Animator* animator = Animator.get(); animator != nullptr && animator->isActiveAndEnabled())
    animator->Play("Intro", 0, 0.0f);
  setPhotoModeActivatable(false);
  setHUDVisible(false);
  // The playable robots go, since the scene shows separate figures built from the saved human
  // data. startMission spawns new playable ones later.
  for (FirstPersonMover* robot : {player, ally})
    if (robot != nullptr) engine::Destroy(robot->gameObject());
  // This stays set through the animation and both upgrade screens until startMission clears it.
  CutSceneManager::SetIsInCutscene(true);
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
    speech->PlaySequence("StoryC3Intro", false, 1.0f, nullptr);
  CutSceneManager* cutscenes = CutSceneManager::Instance();
  MetagameProgressManager* progress = MetagameProgressManager::Instance();
  if (cutscenes != nullptr && progress != nullptr) {
    _firstHumanRobot =
        cutscenes->SpawnPreviousHumanForCutscene(FirstHumanContainer.get(), progress->GetFirstEscapedHumanData());
    _secondHumanRobot =
        cutscenes->SpawnPreviousHumanForCutscene(SecondHumanContainer.get(), progress->GetSecondEscapedHumanData());
  }
}

void Story3_IntroCutScene::StartIntroMusic() {
  AudioManager* audio = AudioManager::Instance();
  if (const AudioLibrary* library = AudioLibrary::Instance(); audio != nullptr && library != nullptr)
    audio->PlayMusicClip(library->Chapter3IntroMusic, true, true);
}

// Upper body and legs are animated separately, so each pose is started twice. Either figure may be
// missing without stopping the other, and only the first has his weapon put away.
void Story3_IntroCutScene::RefreshHideoutRobotAnimations() {
  if (FirstPersonMover* first = _firstHumanRobot.get(); first != nullptr && first->HasCharacterModel()) {
    first->SetEquippedWeaponType(WeaponType::None, true);
    first->GetCharacterModel()->PlayUpper("Chapter3Intro_Idle1");
    first->GetCharacterModel()->PlayLegs("Chapter3Intro_Idle1");
  }
  if (FirstPersonMover* second = _secondHumanRobot.get(); second != nullptr && second->HasCharacterModel()) {
    second->GetCharacterModel()->PlayUpper("Chapter3Intro_Idle2");
    second->GetCharacterModel()->PlayLegs("Chapter3Intro_Idle2");
  }
}

void Story3_IntroCutScene::SetCitySkybox() {
  if (SkyBoxManager* skies = SkyBoxManager::Instance()) skies->SetChapter3IntroSkybox();
}

void Story3_IntroCutScene::SetIndoorSkybox() {
  if (SkyBoxManager* skies = SkyBoxManager::Instance()) skies->SetSkyboxToChapter3Indoors();
}

// ---- the two humans' upgrades -------------------------------------------------------------------

void Story3_IntroCutScene::setUpgradingSecondRobot(bool value) {
  // The flag and the animator's copy change together here. The flag alone decides what a confirm
  // click does and which human is saved.
  _isSelectingUpgradesForHuman2 = value;
  if (engine::Animator* animator = Animator.get()) animator->SetBool("UpgradingSecondRobot", value);
}

// A human's points: the chapter's grant less his own counted upgrade levels.
void Story3_IntroCutScene::setSkillPointsForCurrentHuman() {
  const UpgradeManager* upgrades = UpgradeManager::Instance();
  GameDataManager* data = GameDataManager::Instance();
  // With a grant of 10 and 4 counted levels, 6 points remain. Callers copy the human's data into
  // the current data first.
  if (upgrades != nullptr && data != nullptr)
    data->SetAvailableSkillPoints(upgrades->Chapter3SkillPoints - upgrades->GetNumNonCloneUpgrades());
}

void Story3_IntroCutScene::StartUpgradeSequenceForHuman1() {
  // Read before the flag is cleared below: true means the player stepped back from the second
  // human, false that the intro has just arrived here.
  const bool comingBack = _isSelectingUpgradesForHuman2;
  MetagameProgressManager* progress = MetagameProgressManager::Instance();
  // The second human's choices must be saved before the first human's data overwrites the current
  // data, or they would be lost.
  if (comingBack && progress != nullptr) progress->SaveSecondEscapedHumanData();
  setUpgradingSecondRobot(false);
  if (progress != nullptr) progress->CopyFirstEscapedHumanDataToCurrentData();
  setSkillPointsForCurrentHuman();
  if (comingBack) {
    StartRoutine(openUpgradeScreenAfter(1.0f));
  } else {
    openUpgradeScreen();
  }
}

// The same swap in the other direction: save the first human, flip the flag, then load the second
// and work out his points.
void Story3_IntroCutScene::StartUpgradeSequenceForHuman2() {
  MetagameProgressManager* progress = MetagameProgressManager::Instance();
  if (progress != nullptr) progress->SaveFirstEscapedHumanData();
  setUpgradingSecondRobot(true);
  if (progress != nullptr) progress->CopySecondEscapedHumanDataToCurrentData();
  setSkillPointsForCurrentHuman();
  StartRoutine(openUpgradeScreenAfter(1.0f));
}

// The first click finds the flag false and moves on to the second human; the next finds it true
// and starts the mission. After a step back the flag is false again, so both confirmations are
// needed once more.
void Story3_IntroCutScene::OnUpgradeConfirmButtonClicked() {
  if (_isSelectingUpgradesForHuman2) {
    startMission();
  } else {
    StartUpgradeSequenceForHuman2();
  }
}

engine::Routine Story3_IntroCutScene::openUpgradeScreenAfter(float wait) {
  co_await engine::Wait::Seconds(wait);
  openUpgradeScreen();
}

void Story3_IntroCutScene::openUpgradeScreen() {
  GameUIRoot* ui = GameUIRoot::Instance();
  if (ui == nullptr) return;
  if (UpgradeUI* screen = ui->UpgradeUI.get()) screen->Show(false, true, false);
  // Refreshed after the screen is shown, so that the cursor state takes the open screen into
  // account.
  ui->RefreshCursorEnabled();
}

// ---- the mission --------------------------------------------------------------------------------

void Story3_IntroCutScene::startMission() {
  MetagameProgressManager* progress = MetagameProgressManager::Instance();
  // The last choices exist only in the current data until this save, so it comes before either
  // robot is spawned.
  if (_isSelectingUpgradesForHuman2 && progress != nullptr) progress->SaveSecondEscapedHumanData();
  PlayerAllyManager* allies = PlayerAllyManager::Instance();
  FirstPersonMover* player = allies != nullptr ? allies->SpawnPreviousHuman(true, true, nullptr) : nullptr;
  if (player != nullptr) {
    if (PlayerInputController* input = player->GetPlayerInputController()) input->SetEnabled(false);
    // The player's robot keeps its camera holder on, while the ally's is turned off, which leaves
    // the view with the player.
    player->SetCameraHolderEnabled(true);
    if (CutSceneManager* cutscenes = CutSceneManager::Instance()) cutscenes->StartConstructionSequence(player, true);
  }
  setHUDVisible(true);
  // The ally's routine runs on the manager that outlives this object.
  if (CutSceneManager* cutscenes = CutSceneManager::Instance()) cutscenes->StartRoutine(spawnAllyAfter(5.0f));
  if (StoryModeMusicMonitor* music = StoryModeMusicMonitor::Instance()) music->PlayChapter3NonElevatorMusic();
  // This and the next line undo what onGameRestarted set, as the HUD call above does.
  setPhotoModeActivatable(true);
  CutSceneManager::SetIsInCutscene(false);
  engine::Destroy(gameObject());
}

// Uses no members, and looks the managers up only after the wait, so nothing found earlier can
// have gone stale in those five seconds. If no ally can be spawned it simply ends.
engine::Routine Story3_IntroCutScene::spawnAllyAfter(float wait) {
  co_await engine::Wait::Seconds(wait);
  PlayerAllyManager* allies = PlayerAllyManager::Instance();
  FirstPersonMover* ally = allies != nullptr ? allies->SpawnPreviousHuman(false, false, nullptr) : nullptr;
  if (ally == nullptr) co_return;
  ally->SetCameraHolderEnabled(false);
  if (PlayerInputController* input = ally->GetPlayerInputController()) input->SetEnabled(false);
  if (CutSceneManager* cutscenes = CutSceneManager::Instance()) cutscenes->StartConstructionSequence(ally, true);
}
