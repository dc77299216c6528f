/*
 * Runs the scripted moments around the player's robot: its construction, camera pans, and the
 * showing and hiding of chapter scenes. StartConstructionSequence picks the arena or the business
 * routine; both first await fitConstructionPose, which leaves the fitted props in
 * _constructedProps. The routine handle, robot and props kept in the members describe the build
 * started last, and stopRunningConstruction uses them to undo one cut short. An arena build of the
 * main player sets the in-cutscene flag, which is cleared at the routine's end, on a level spawn
 * or by HideCutsceneObjects. Other managers are looked up at each use, and the steps that need a
 * missing one are skipped.
 */
#include "story/cutscenes/CutSceneManager.h"

#include <cmath>
#include <limits>

#include "ai/controllers/AIController.h"
#include "ai/enemies/PlayerAllyManager.h"
#include "arena/OutsideArenaSpawnPoint.h"
#include "arena/lift/ArenaArrowManager.h"
#include "combat/melee/WeaponManager.h"
#include "core/StaticRoutineRunner.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/GameDataManager.h"
#include "core/persistence/records/MetagameData.h"
#include "engine/Log.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/progression/HumanFactsManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "input/PlayerInputController.h"
#include "robots/Character.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/chapters/CentauriStationCinematicManager.h"
#include "story/chapters/EmperorArrivalManager.h"
#include "story/chapters/GarbageBotEscapeScene.h"
#include "story/chapters/GarbageEscapeCutscene.h"
#include "story/chapters/GhostLowerForcefieldCutscene.h"
#include "story/chapters/GhostWin1Cutscene.h"
#include "story/cutscenes/ConstructionProps.h"
#include "story/speech/SpeechAudioManager.h"

namespace {

// One for the whole program, not one per manager object: set by StartChapter2EscapeSequence or the
// setter, destroyed and cleared by HideCutsceneObjects.
engine::Ref<GarbageBotEscapeScene> _garbageBotEscapeScene;

// The pan's way back: the look-at target cleared and, when the pan took the
// input, the input given back unless the game is paused.
engine::Routine panBackAfter(engine::Ref<Character> character, float wait, bool tookInput) {
  co_await engine::Wait::Seconds(wait);
  // Looked up only after the wait, because the character may be gone by then.
  if (Character* player = character.get()) {
    const TimeManager* time = TimeManager::Instance();
    if (tookInput && (time == nullptr || !time->IsGamePaused())) {
      if (auto* input = player->GetComponent<PlayerInputController>()) input->SetEnabled(true);
    }
    player->SetCameraLookAtSpeedMultiplier(1.0f);
    player->ClearCameraLookAtTarget();
  }
  // Reached with or without a player, since the routine may have been started on the static
  // runner, which then has to be tidied up.
  StaticRoutineRunner::CleanUpRunnerIfDone();
}

// Asked again after waits in the construction, as the robot may have died, detached or lost its
// model in the meantime.
bool isStillBuildable(const FirstPersonMover* robot) {
  return robot != nullptr && robot->IsAttachedAndAlive() && robot->HasCharacterModel();
}

// Takes a pointer to a member of AudioLibrary instead of a clip, so callers can name a clip
// without checking that the library exists; without it nothing is played.
void playGlobal(const AudioClipDefinition AudioLibrary::*entry) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipGlobal(library->*entry, 0.0f, false, 1.0f, 0.0f);
}

void setPlayerInputEnabled(FirstPersonMover& robot, bool enabled) {
  if (PlayerInputController* input = robot.GetPlayerInputController()) input->SetEnabled(enabled);
}

}  // namespace

void CutSceneManager::Awake() {
  Singleton<CutSceneManager>::Awake();
  // A new gameplay scene: no cutscene, no door, no escape scene from the last one.
  _isInCutscene = false;
  _shouldGameIgnoreCharacterDeaths = false;
  _lastObjectWithDoorOpenedFromTrigger = nullptr;
  _timeOfLastObjectOpenedFromTrigger = -1.0f;
}

void CutSceneManager::Start() {
  // The flag keeps the listener single and tells OnDestroy whether there is one to remove. It
  // stays false when no event manager was found, so a later Start could still add it.
  if (_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::LevelSpawned,
                             GlobalEventManager::Callback::Bind(this, &CutSceneManager::onLevelSpawned));
    _hasAddedEventListeners = true;
  }
}

void CutSceneManager::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  // The callback has to name the same object and method as the one added in Start, or the listener
  // would stay behind and point at a destroyed manager.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::LevelSpawned,
                                GlobalEventManager::Callback::Bind(this, &CutSceneManager::onLevelSpawned));
  _hasAddedEventListeners = false;
}

void CutSceneManager::onLevelSpawned() {
  // Lets ShowGhostLowerForcefield play once more in the new level.
  _hasShownGhostLowerForcefieldCutsceneThisLevel = false;
  if (_isInCutscene) SetIsInCutscene(false);
}

std::optional<AudioClipDefinition> CutSceneManager::GetAndClearMusicOverride() {
  std::optional<AudioClipDefinition> music;
  // The swap leaves the member empty, so an override is handed out once and a second call returns
  // nothing until a new one is set.
  music.swap(_musicOverride);
  return music;
}

void CutSceneManager::InstantlySnapPlayerOrientationTo(engine::Transform* target) {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  FirstPersonMover* robot = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr;
  if (robot == nullptr || target == nullptr) return;
  engine::Vector3 toTarget = target->position() - robot->transform()->position();
  // Without the height the robot turns about the vertical axis only: a target 3 ahead and 10 up
  // gives (0, 0, 3), and the robot does not tilt.
  toTarget.y = 0.0f;
  // A target straight above or below leaves no direction to look in, so the rotation stays as it
  // is.
  if (std::abs(toTarget.x) + std::abs(toTarget.z) <= 1e-6f) return;
  robot->transform()->SetRotation(engine::Quaternion::LookRotation(toTarget));
}

void CutSceneManager::PanToObjectAndBack(engine::Transform* targetTransform, float timeToWaitBeforePanningBack,
                                         bool disablePlayerInput) {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  Character* player = tracker != nullptr ? tracker->GetPlayer() : nullptr;
  if (player == nullptr) return;
  if (disablePlayerInput) {
    if (auto* input = player->GetComponent<PlayerInputController>()) input->SetEnabled(false);
  }
  player->SetCameraLookAtSpeedMultiplier(5.0f);
  player->SetCameraLookAtTarget(targetTransform);
  engine::Routine back = panBackAfter(engine::Ref<Character>(player), timeToWaitBeforePanningBack, disablePlayerInput);
  // The manager runs the way back when there is one; otherwise the static runner does, so the
  // camera returns in a scene without a manager too.
  if (CutSceneManager* manager = Instance())
    manager->StartRoutine(std::move(back));
  else
    StaticRoutineRunner::StartStaticRoutine(std::move(back));
}

void CutSceneManager::PanToAnyDoorJustOpened() { StartRoutine(panToAnyDoorJustOpened()); }

// The short wait also catches a door opened just after the call, and the age test leaves out old
// ones. Called at 20.0, it tests at about 20.1: a door opened at 19.3 is 0.8 seconds old and gets
// the pan, one opened at 19.0 does not.
engine::Routine CutSceneManager::panToAnyDoorJustOpened() {
  co_await engine::Wait::Seconds(0.1f);
  engine::Transform* door = _lastObjectWithDoorOpenedFromTrigger.get();
  if (door != nullptr && engine::Time::time() - _timeOfLastObjectOpenedFromTrigger < 1.0f)
    PanToObjectAndBack(door, 1.0f, true);
}

// ---- construction -------------------------------------------------------------------------------

ConstructionProps* CutSceneManager::fitProps(FirstPersonMover& player, bool isBusinessConstruction) {
  CharacterModel* model = player.GetCharacterModel();
  if (model == nullptr) return nullptr;
  ConstructionProps* props = model->ConstructionProps.get();
  // Props already on the model are used as they are. No scaffolding is made for a business build,
  // so its result can be null, as it is for an arena build without a valid template.
  if (props != nullptr || isBusinessConstruction || !ArenaConstructionPropsTemplate.valid()) return props;
  engine::Transform* spine = model->SpineTransform.get();
  // The props hang on the spine's first child, else on the spine, else on the model itself.
  engine::Transform* holder = spine != nullptr && spine->childCount() > 0 ? spine->GetChild(0) : spine;
  if (holder == nullptr) holder = model->transform();
  engine::GameObject* made = engine::Instantiate(ArenaConstructionPropsTemplate, holder);
  if (made == nullptr) return nullptr;
  made->transform()->SetLocalPosition(engine::Vector3::zero());
  made->transform()->SetLocalRotation(engine::Quaternion::identity());
  props = made->GetComponent<ConstructionProps>();
  // Kept on the model, where the next call finds these props instead of making a second set.
  model->ConstructionProps = props;
  return props;
}

// Ends a build at whatever wait it has reached. Nothing after that wait runs any more, so the
// routine's own clean-up is done here instead. The in-cutscene flag is left alone, because
// StartConstructionSequence has already set it for the build that follows.
void CutSceneManager::stopRunningConstruction() {
  if (!_constructionRoutine) return;
  StopRoutine(_constructionRoutine);
  _constructionRoutine = {};
  // The robot whose build was cut short gets its animators and input back.
  FirstPersonMover* robot = _constructedRobot.get();
  // A robot that died, detached or lost its model gets nothing back; the effect and the members
  // are still reset below.
  if (robot != nullptr && isStillBuildable(robot)) {
    if (ConstructionProps* props = _constructedProps.get()) {
      props->RestoreLegsAnimator();
      props->RestoreUpperAnimator();
      // Cut short, the construction leaves the arms raised and the head
      // bowed; the robot's own animations do not move them back.
      props->RestorePoseBeforeConstruction();
    }
    if (robot->IsMainPlayer()) setPlayerInputEnabled(*robot, true);
    // Comes last, because the restore calls above work through the props.
    if (CharacterModel* model = robot->GetCharacterModel()) model->DestroyConstructionProps();
  }
  if (ConstructionPushVFX) ConstructionPushVFX->Stop();
  _constructedRobot = nullptr;
  _constructedProps = nullptr;
}

void CutSceneManager::StartConstructionSequence(FirstPersonMover* player, bool isBusinessConstruction) {
  if (player == nullptr) return;
  if (!isBusinessConstruction) {
    if (player->IsMainPlayer()) SetIsInCutscene(true);
    stopRunningConstruction();
  }

  // A business build needs the outside-arena point that plays it; a level
  // without one puts the robot into play at once.
  OutsideArenaSpawnPoint* point = isBusinessConstruction ? nearestOutsideArenaSpawnPoint(*player) : nullptr;
  if (isBusinessConstruction && point == nullptr) {
    engine::Debug::LogWarning("[CutSceneManager] no outside-arena spawn point to build {} at; it goes into play",
                              player->gameObject()->name());
    if (player->IsMainPlayer()) {
      setPlayerInputEnabled(*player, true);
    } else if (auto* ai = player->GetComponent<AIController>()) {
      ai->SetEnabled(true);
    }
    GameFlowManager* flow = GameFlowManager::Instance();
    // The check keeps a robot put into play during a running round from starting combat a second
    // time.
    if (flow != nullptr && !flow->HasRoundStarted()) flow->StartCombat();
    return;
  }

  setPlayerInputEnabled(*player, false);
  // Both members are set before the routine starts, since the routine stores its props in
  // _constructedProps itself; clearing it afterwards could wipe them.
  _constructedRobot = player;
  _constructedProps = nullptr;
  _constructionRoutine = StartRoutine(isBusinessConstruction ? businessConstructionRoutine(player, point)
                                                             : arenaConstructionRoutine(player));
  playGlobal(&AudioLibrary::ActivateClone);
  if (!isBusinessConstruction) announceName();
}

// Null when the level has no such point. Starting from infinity lets the first candidate win, and
// of two at the same distance the one found first stays.
OutsideArenaSpawnPoint* CutSceneManager::nearestOutsideArenaSpawnPoint(const FirstPersonMover& player) {
  OutsideArenaSpawnPoint* point = nullptr;
  float nearest = std::numeric_limits<float>::infinity();
  for (OutsideArenaSpawnPoint* candidate : engine::FindObjectsOfType<OutsideArenaSpawnPoint>()) {
    const float distance =
        engine::Vector3::Distance(candidate->transform()->position(), player.transform()->position());
    if (distance < nearest) {
      nearest = distance;
      point = candidate;
    }
  }
  return point;
}

// The robot in its construction pose: the default upper body with the sword,
// the scaffolding's controllers playing the construction on the upper body,
// the legs and the camera, the input off. A robot spawned this frame gets its
// model on a later one: the pose waits for it (at most a second).
engine::Routine CutSceneManager::fitConstructionPose(engine::Ref<FirstPersonMover> player,
                                                     bool isBusinessConstruction) {
  const float until = engine::Time::time() + 1.0f;
  while (player.get() != nullptr && !player->HasCharacterModel() && engine::Time::time() < until)
    co_await engine::Wait::NextFrame();
  FirstPersonMover* robot = player.get();
  if (robot == nullptr) co_return;
  // Can still be null when the wait ran out. fitProps then gives null as well, so the sword and
  // the input are still dealt with but no construction animation is played.
  CharacterModel* model = robot->GetCharacterModel();
  if (model != nullptr)
    if (const WeaponManager* weapons = WeaponManager::Instance())
      model->SetUpperAnimator(weapons->GetDefaultUpperBodyAnimator());
  robot->SetEquippedWeaponType(WeaponType::Sword, true);
  ConstructionProps* props = fitProps(*robot, isBusinessConstruction);
  if (props != nullptr && model != nullptr) {
    // The controllers have to be in place before the Play calls, which look for the state in the
    // controller the animator holds at that moment.
    props->OverrideAnimationControllers(robot);
    model->PlayUpper(props->ConstructionAnimationName, 0.0f);
    model->PlayLegs(props->ConstructionAnimationName, 0.0f);
    robot->PlayCameraAnimation(props->ConstructionAnimationName);
  }
  setPlayerInputEnabled(*robot, false);
  GameDataManager* data = GameDataManager::Instance();
  // When the saved data names an enemy type the player was transferred to, the props' own
  // animator, if they have one, plays its variant state from the beginning.
  if (props != nullptr && data != nullptr && data->GetTransferredToEnemyType() != EnemyType::None)
    if (auto* animator = props->GetComponent<engine::Animator>())
      animator->Play("ConstructionSequence_NotPlayerModel", 0, 0.0f);
  // This is how the props reach the routine that awaited the pose; the member stays null when the
  // robot vanished during the wait.
  _constructedProps = props;
}

// Speaks the first name and has the speech manager call announceLastName when it has finished. The
// last name waits in a member because that callback is bound without arguments. Whatever sequence
// is being spoken is stopped first.
void CutSceneManager::announceName() {
  SpeechAudioManager* speech = SpeechAudioManager::Instance();
  const std::shared_ptr<HumanFactSet> facts = HumanFactsManager::GetCurrentHumanFacts();
  if (speech == nullptr || facts == nullptr) return;
  speech->StopCurrentSequence();
  _lastNameToAnnounce = facts->LastName;
  speech->PlayOneOffAudioClip(
      std::string(SpeechAudioManager::NAME_PREFIX) + facts->FirstName, SpeakerNames::NameAnnouncer, 1.0f,
      SpeechAudioManager::FinishedCallback::Bind(this, &CutSceneManager::announceLastName), -0.3f);
}

void CutSceneManager::announceLastName() {
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
    speech->PlayOneOffAudioClip(std::string(SpeechAudioManager::NAME_PREFIX) + _lastNameToAnnounce,
                                SpeakerNames::NameAnnouncer, 0.0f, {}, 0.0f);
}

void CutSceneManager::playFirstLevelintroSpeech() {
  if (GameModeManager::Is(GameMode::Story) && _storyModeFirstLevelIntroSpeechOverride) {
    // Copied out before the reset, which destroys the string. The override is used up by this call
    // even when there is no speech manager, and later intros follow the level again; outside story
    // mode it is left waiting.
    const std::string sequence = *_storyModeFirstLevelIntroSpeechOverride;
    _storyModeFirstLevelIntroSpeechOverride.reset();
    if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
      speech->PlaySequence(sequence, true, 0.0f, nullptr);
    return;
  }
  if (GameFlowManager* flow = GameFlowManager::Instance()) flow->PlayCurrentLevelIntroSpeech(0.0f);
}

// Plays the build on a fixed timetable: pose, push effect, push, intro speech, then control back
// to the player. It holds the robot by Ref and looks it up again after waits.
engine::Routine CutSceneManager::arenaConstructionRoutine(engine::Ref<FirstPersonMover> player) {
  const float started = engine::Time::time();
  {
    engine::Routine pose = fitConstructionPose(player, false);
    co_await pose;
  }
  // Kept locally, so the later steps work on this build's props whatever happens to the member.
  const engine::Ref<ConstructionProps> props = _constructedProps;
  // Time spent waiting for the model counts toward these 2 seconds: after a pose that took 0.4,
  // only 1.6 are left. The push effect so starts about 5.75 seconds in and the push itself comes
  // at about 6, however long the model took.
  co_await engine::Wait::Seconds(2.0f - (engine::Time::time() - started));
  co_await engine::Wait::Seconds(3.75f);
  if (ConstructionPushVFX) ConstructionPushVFX->Play();
  playGlobal(&AudioLibrary::PushEnergy);
  co_await engine::Wait::Seconds(0.25f);
  // If the robot cannot be built on, the remaining stages are skipped, but the members and the
  // flag at the end are still reset.
  if (FirstPersonMover* robot = player.get(); isStillBuildable(robot)) {
    robot->SetVelocity(engine::Vector3(kPushVelocityX, kPushVelocityY, 0.0f));
    co_await engine::Wait::Seconds(1.0f);
    playFirstLevelintroSpeech();
    co_await engine::Wait::Seconds(3.0f);
    if (FirstPersonMover* built = player.get(); isStillBuildable(built)) {
      if (ConstructionPushVFX) ConstructionPushVFX->Stop();
      // Both restores go through the scaffolding, so they come before DestroyConstructionProps.
      // The noted pose is not written back here; that is only done for a build cut short.
      if (ConstructionProps* scaffolding = props.get()) scaffolding->RestoreLegsAnimator();
      setPlayerInputEnabled(*built, true);
      if (ConstructionProps* scaffolding = props.get()) scaffolding->RestoreUpperAnimator();
      if (CharacterModel* model = built->GetCharacterModel()) model->DestroyConstructionProps();
    }
  }
  // Cleared by the routine itself, so a later stopRunningConstruction finds nothing to stop.
  _constructionRoutine = {};
  _constructedRobot = nullptr;
  _constructedProps = nullptr;
  // The flag may already be down, for example because a level spawned during the build.
  if (_isInCutscene) SetIsInCutscene(false);
}

engine::Routine CutSceneManager::businessConstructionRoutine(engine::Ref<FirstPersonMover> player,
                                                             engine::Ref<OutsideArenaSpawnPoint> point) {
  {
    engine::Routine pose = fitConstructionPose(player, true);
    co_await pose;
  }
  OutsideArenaSpawnPoint* at = point.get();
  // The pose step can take several frames, so both the point and the robot may be gone; the
  // sequence is then skipped and only the members are cleared.
  if (at != nullptr && player.get() != nullptr) {
    if (engine::GameObject* pointProps = at->ConstructionProps.get()) pointProps->SetActive(false);
    if (PlayerAllyManager* allies = PlayerAllyManager::Instance()) allies->RefreshPlayerUpgrades(player.get());
    engine::Routine sequence = at->PlayBusinessConstructionSequence(player.get(), _constructedProps.get());
    // Awaited to its end, so until then the members still describe this build and
    // stopRunningConstruction can end it.
    co_await sequence;
  }
  _constructionRoutine = {};
  _constructedRobot = nullptr;
  _constructedProps = nullptr;
}

// Poses the robot at once and without a routine, so the model and its props must already be there;
// otherwise it only warns. The members of a running build are not touched, so
// stopRunningConstruction knows nothing of this sequence.
void CutSceneManager::StartFatalBusinessConstructionSequence(FirstPersonMover* player) {
  if (player == nullptr) return;
  CharacterModel* model = player->GetCharacterModel();
  ConstructionProps* props = model != nullptr ? model->ConstructionProps.get() : nullptr;
  if (props == nullptr) {
    engine::Debug::LogWarning("[CutSceneManager] {} has no construction props for its fatal build",
                              player->gameObject()->name());
    return;
  }
  if (const WeaponManager* weapons = WeaponManager::Instance())
    model->SetUpperAnimator(weapons->GetDefaultUpperBodyAnimator());
  player->SetEquippedWeaponType(WeaponType::Sword, true);
  props->OverrideAnimationControllers(player);
  model->PlayUpper("BusinessConstruction_Fatal", 0.0f);
  model->PlayLegs("BusinessConstruction", 0.0f);
  player->PlayCameraAnimation(props->ConstructionAnimationName);
  setPlayerInputEnabled(*player, false);
  OutsideArenaSpawnPoint* point = nearestOutsideArenaSpawnPoint(*player);
  // The point is optional: without one the robot is already posed and without input, and only the
  // steps below are left out.
  if (point == nullptr) return;
  if (engine::GameObject* pointProps = point->ConstructionProps.get()) pointProps->SetActive(false);
  if (PlayerAllyManager* allies = PlayerAllyManager::Instance()) allies->RefreshPlayerUpgrades(player);
}

// ---- cutscene objects ---------------------------------------------------------------------------

namespace {

// The two walls are one switch: open shows the wall with the gap and hides the closed one, and the
// other way round. Either may be missing.
void setShuteGapOpen(const CutSceneManager& cutscenes, bool open) {
  if (engine::GameObject* wall = cutscenes.ArenaWallBeforeShute.get()) wall->SetActive(!open);
  if (engine::GameObject* gap = cutscenes.ArenaWallWithShuteGap.get()) gap->SetActive(open);
}

}  // namespace

// Undoes what the escape and ghost scenes switched on. Missing objects are skipped, so it can be
// called when none of them was shown, or twice in a row.
void CutSceneManager::HideCutsceneObjects() {
  if (engine::GameObject* city = CityEscapeArea.get()) city->SetActive(false);
  setShuteGapOpen(*this, false);
  if (GhostWin1Cutscene* ghost = GhostWinCutscene.get()) ghost->gameObject()->SetActive(false);
  if (GarbageEscapeCutscene* escape = GarbageEscapeCutScene.get()) escape->CleanUpCutscene();
  if (const ArenaArrowManager* arrows = ArenaArrowManager::Instance())
    if (engine::GameObject* guide = arrows->GarbageEscapeArrows.get()) guide->SetActive(false);
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) speech->ClearSpeechAnimatorOverrides();
  // This scene is made anew for each escape sequence, so it is destroyed and not just hidden.
  // Clearing the reference makes GetGarbageBotEscapeScene return null from here on.
  if (GarbageBotEscapeScene* scene = _garbageBotEscapeScene.get()) {
    engine::Destroy(scene->gameObject());
    _garbageBotEscapeScene = nullptr;
  }
  if (_isInCutscene) SetIsInCutscene(false);
}

void CutSceneManager::ShowCityEscapeArea() {
  if (engine::GameObject* city = CityEscapeArea.get()) city->SetActive(true);
}

void CutSceneManager::ShowGhostLowerForcefield() {
  if (_hasShownGhostLowerForcefieldCutsceneThisLevel) return;
  // Set before anything is made, so further calls in this level do nothing even when no ghost
  // could be created. onLevelSpawned clears it.
  _hasShownGhostLowerForcefieldCutsceneThisLevel = true;
  setShuteGapOpen(*this, true);
  if (GhostLowerForcefieldTemplate.valid())
    if (engine::GameObject* made = engine::Instantiate(GhostLowerForcefieldTemplate))
      if (auto* ghost = made->GetComponent<GhostLowerForcefieldCutscene>()) ghost->Initialize();
  if (const ArenaArrowManager* arrows = ArenaArrowManager::Instance())
    if (engine::GameObject* guide = arrows->GarbageEscapeArrows.get()) guide->SetActive(true);
}

void CutSceneManager::StartChapter2EscapeSequence() {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (FirstPersonMover* robot = tracker != nullptr ? tracker->GetPlayerRobot() : nullptr)
    if (engine::Camera* camera = robot->GetPlayerCamera()) camera->SetFarClipPlane(4000.0f);
  ShowCityEscapeArea();
  // The area as a whole is switched on first; then the parts that do not belong in this chapter
  // are switched off one by one.
  for (const engine::Ref<engine::GameObject>& part : CityEscapeArea_ThingsToHideInChapter2)
    if (engine::GameObject* object = part.get()) object->SetActive(false);
  if (EmperorArrivalManager* emperor = EmperorArrivalManager::Instance()) emperor->PlayGenericSpeechSequence();
  if (GarbageBotEscapeSceneTemplate.valid())
    if (engine::GameObject* made = engine::Instantiate(GarbageBotEscapeSceneTemplate))
      if (auto* scene = made->GetComponent<GarbageBotEscapeScene>()) {
        // Stored before Initialize, so GetGarbageBotEscapeScene already answers while the scene
        // sets itself up.
        _garbageBotEscapeScene = scene;
        scene->Initialize();
      }
  CentauriStationCinematicManager* station = CentauriStationCinematicManager::Instance();
  if (station != nullptr) station->AnimateThroneTVIn();
  MetagameProgressManager* progress = MetagameProgressManager::Instance();
  // Progress is only moved forward: a game already at this step or past it is left as it is. The
  // visibility is refreshed after the change, and only if there was one.
  if (progress != nullptr && !progress->CurrentProgressHasReached(MetagameProgress::P4_HarvestStarted)) {
    progress->SetProgress(MetagameProgress::P4_HarvestStarted);
    if (station != nullptr) station->RefreshAlphaCentauriVisibility();
  }
}

// Spawns a robot the way a player is spawned, then takes away what makes it one: body, team,
// input, camera and movement. Returns null without a container or flow manager, before anything is
// changed, and also when the spawn fails, by which time the container has been emptied.
FirstPersonMover* CutSceneManager::SpawnPreviousHumanForCutscene(engine::Transform* container,
                                                                 const EscapedHumanData& previousHumanEscapeData) {
  GameFlowManager* flow = GameFlowManager::Instance();
  if (container == nullptr || flow == nullptr) return nullptr;
  // Counts down, so the indexes still to come stay valid even if a child leaves the container at
  // once.
  for (int i = container->childCount() - 1; i >= 0; --i) engine::Destroy(container->GetChild(i)->gameObject());
  // Without facts about the earlier human, colour 0 is used.
  const int colorIndex =
      previousHumanEscapeData.HumanFacts != nullptr ? previousHumanEscapeData.HumanFacts->FavouriteColorIndex : 0;
  FirstPersonMover* robot = flow->SpawnPlayer(
      CloneSpawningData(container, true, false, HumanFactsManager::GetFavColor(colorIndex).ColorValue, nullptr));
  if (robot == nullptr) return nullptr;
  robot->SetEquippedWeaponType(WeaponType::Sword, true);
  if (auto* body = robot->GetComponent<engine::Rigidbody>()) engine::Destroy(body);
  robot->IsPlayerTeam = false;
  robot->IsNeutral = true;
  if (PlayerInputController* input = robot->GetPlayerInputController()) engine::Destroy(input);
  robot->transform()->SetParent(container, true);
  robot->SetPlayerCameraEnabled(false);
  robot->SetMovementSimulationDisabled(true);
  return robot;
}

GarbageBotEscapeScene* CutSceneManager::GetGarbageBotEscapeScene() { return _garbageBotEscapeScene.get(); }

// Only the reference is replaced; a scene held before is not destroyed by this.
void CutSceneManager::SetGarbageBotEscapeScene(GarbageBotEscapeScene* scene) { _garbageBotEscapeScene = scene; }
