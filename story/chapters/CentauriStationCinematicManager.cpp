/*
 * Runs the station's part of the story from global events. The spawn of a station level arms two
 * one-shot lift listeners: at the halfway point the scene and the throne TV appear, and on arrival
 * the speech, the scene's state and the level's platforms start. The end of that level starts the
 * harvest, which Update counts into the number of humans in storage. The _isWaiting flags record
 * which one-shot listeners are pending, and the routine handles which delayed steps are, so that
 * dropWaitingListeners can cancel the lift listeners and both routines.
 */
#include "story/chapters/CentauriStationCinematicManager.h"

#include <cmath>

#include "ai/controllers/AIController.h"
#include "arena/MovingPlatform.h"
#include "arena/PlayerCameraManager.h"
#include "arena/lift/ArenaTVManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/GameDataManager.h"
#include "core/persistence/records/MetagameData.h"
#include "core/util/TweenMover.h"
#include "engine/core/Time.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelDescription.h"
#include "flow/levels/LevelManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "story/chapters/CentauriStationScene.h"
#include "story/chapters/EmperorArrivalManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/text/LocalizationManager.h"

namespace {

using Callback = GlobalEventManager::Callback;
using ProgressCallback = GlobalEventManager::TypedCallback<MetagameProgress>;

MetagameProgressManager* metagame() { return MetagameProgressManager::Instance(); }

bool progressHasReached(MetagameProgress progress) {
  const MetagameProgressManager* manager = metagame();
  return manager != nullptr && manager->CurrentProgressHasReached(progress);
}

void setProgress(MetagameProgress progress) {
  if (MetagameProgressManager* manager = metagame()) manager->SetProgress(progress);
}

}  // namespace

// ---- set-up -------------------------------------------------------------------------------------

// Every listener the manager keeps for its whole life, listed once: set-up adds
// them and destruction removes them through the same list.
template <class Visit>
void CentauriStationCinematicManager::visitListeners(Visit&& visit) {
  // Each visit binds a new callback to the same object and method. Removal relies on such a
  // binding matching the one that was added, so a new lifelong listener belongs in this list and
  // not in Initialize.
  visit(GlobalEvents::LevelSpawnedWithProgressTrigger,
        ProgressCallback::Bind(this, &CentauriStationCinematicManager::onLevelSpawnedWithProgressTrigger));
  visit(GlobalEvents::LevelSpawned, Callback::Bind(this, &CentauriStationCinematicManager::refreshTV));
  visit(GlobalEvents::GameRestarted,
        Callback::Bind(this, &CentauriStationCinematicManager::RefreshAlphaCentauriVisibility));
  visit(GlobalEvents::MetagameDataReset, Callback::Bind(this, &CentauriStationCinematicManager::onStoryReset));
  visit(GlobalEvents::LevelDefeated, Callback::Bind(this, &CentauriStationCinematicManager::onStationLevelEnded));
  visit(GlobalEvents::PlayerKilledWithNoClones,
        Callback::Bind(this, &CentauriStationCinematicManager::onStationLevelEnded));
  visit(GlobalEvents::LevelCleanupStarted,
        Callback::Bind(this, &CentauriStationCinematicManager::dropWaitingListeners));
}

void CentauriStationCinematicManager::Initialize() {
  RefreshAlphaCentauriVisibility();
  // Initialize may run again: the station is refreshed each time, but the listeners are added
  // once. Without an event manager the flag stays false, so a later call can still add them.
  if (_hasAddedEventListeners) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  visitListeners([events](std::string_view event, const auto& callback) { events->AddEventListener(event, callback); });
  _hasAddedEventListeners = true;
}

void CentauriStationCinematicManager::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  dropWaitingListeners();
  if (!_hasAddedEventListeners) return;
  visitListeners(
      [events](std::string_view event, const auto& callback) { events->RemoveEventListener(event, callback); });
  _hasAddedEventListeners = false;
}

void CentauriStationCinematicManager::onStoryReset() {
  // The pending lift steps belong to the old progress, so they go before the station is judged
  // against the new one.
  dropWaitingListeners();
  RefreshAlphaCentauriVisibility();
}

void CentauriStationCinematicManager::dropWaitingListeners() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events != nullptr) {
    // A one-shot handler clears its flag when it runs, so a set flag means the listener is still
    // registered.
    if (_isWaitingForLift)
      events->RemoveEventListener(GlobalEvents::ArenaLiftArrivedAtArena,
                                  Callback::Bind(this, &CentauriStationCinematicManager::onLiftArrivedAtArena));
    if (_isWaitingForHalfway)
      events->RemoveEventListener(GlobalEvents::ArenaLiftPassedHalfwayPoint,
                                  Callback::Bind(this, &CentauriStationCinematicManager::onLiftPassedHalfway));
  }
  _isWaitingForLift = false;
  _isWaitingForHalfway = false;
  if (_holdEnemiesRoutine) StopRoutine(_holdEnemiesRoutine);
  // An emptied handle tells later calls that there is nothing left to stop.
  _holdEnemiesRoutine = {};
  if (_spawnRoutine) StopRoutine(_spawnRoutine);
  _spawnRoutine = {};
}

// ---- the station's presence ---------------------------------------------------------------------

void CentauriStationCinematicManager::RefreshAlphaCentauriVisibility() {
  const bool story = GameModeManager::Is(GameMode::Story);
  // The scene belongs to the stages from P3 up to, but not including, P5: it is there during the
  // harvest at P4 and is removed at P5 or on leaving story mode.
  if (story && progressHasReached(MetagameProgress::P3_ReachedAlphaCentauri) &&
      !progressHasReached(MetagameProgress::P5_DestroyedAlphaCentauri)) {
    createSceneIfMissing();
  } else if (CentauriStationScene* scene = _centauriStationScene.get()) {
    engine::Destroy(scene->gameObject());
    // Clearing the reference at once lets createSceneIfMissing build a new scene later.
    _centauriStationScene = nullptr;
  }
  if (story) {
    const MetagameProgressManager* manager = metagame();
    // This asks for exactly P4, not for "reached", so the harvest stops once the story moves on.
    // Each refresh during the harvest goes through startHarvest again, which resets its clock and
    // its rate index.
    _isHarvestingActive = manager != nullptr && manager->CurrentProgressEquals(MetagameProgress::P4_HarvestStarted);
    if (_isHarvestingActive) startHarvest();
  } else {
    _isHarvestingActive = false;
  }
  refreshTV();
}

void CentauriStationCinematicManager::createSceneIfMissing() {
  // Callers need not check first: with a scene already present, or without a valid template,
  // nothing changes, the TV channel's material included.
  if (_centauriStationScene.get() != nullptr || !SceneTemplate.valid()) return;
  engine::GameObject* made = engine::Instantiate(SceneTemplate);
  _centauriStationScene = made != nullptr ? made->GetComponent<CentauriStationScene>() : nullptr;
  if (ArenaTVManager* tvs = ArenaTVManager::Instance()) tvs->SetMainChannelMaterial(CentauriTVMaterial);
}

void CentauriStationCinematicManager::refreshTV() {
  engine::Transform* tv = ThroneTV.get();
  if (tv == nullptr) return;
  // Starting from false hides the TV outside story mode and whenever the level manager or the
  // level is missing.
  bool show = false;
  if (GameModeManager::Is(GameMode::Story))
    if (const LevelManager* levels = LevelManager::Instance())
      if (const LevelDescription* level = levels->GetCurrentLevelDescription())
        show = level->HasTag(LevelTags::ShowBigArenaTVOnStart);
  tv->gameObject()->SetActive(show);
}

// ---- the station level --------------------------------------------------------------------------

void CentauriStationCinematicManager::onLevelSpawnedWithProgressTrigger(MetagameProgress progress) {
  if (progress != MetagameProgress::P3_ReachedAlphaCentauri) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The flag prevents a second registration when another station level spawns before the lift
  // arrives, which would run the arrival steps twice.
  if (events != nullptr && !_isWaitingForLift) {
    events->AddEventListenerOnce(GlobalEvents::ArenaLiftArrivedAtArena,
                                 Callback::Bind(this, &CentauriStationCinematicManager::onLiftArrivedAtArena));
    _isWaitingForLift = true;
  }
  // While the progress is still below P3 this makes no scene, and onLiftPassedHalfway creates it
  // later. On a repeat visit the scene is present from here on.
  RefreshAlphaCentauriVisibility();
  // A newer spawn replaces a hold that is still pending. The enemies are read 0.2 seconds after
  // the spawn, so those the tracker lists by then are the ones held.
  if (_holdEnemiesRoutine) StopRoutine(_holdEnemiesRoutine);
  _holdEnemiesRoutine = StartRoutine(afterGameSeconds(0.2f, &CentauriStationCinematicManager::putEnemiesOnHold));
  if (events != nullptr && !_isWaitingForHalfway) {
    events->AddEventListenerOnce(GlobalEvents::ArenaLiftPassedHalfwayPoint,
                                 Callback::Bind(this, &CentauriStationCinematicManager::onLiftPassedHalfway));
    _isWaitingForHalfway = true;
  }
}

// Runs one member function after a wait. The callers keep the returned routine's handle so the
// step can be cancelled before it is due.
engine::Routine CentauriStationCinematicManager::afterGameSeconds(float wait,
                                                                  void (CentauriStationCinematicManager::*then)()) {
  co_await engine::Wait::Seconds(wait);
  (this->*then)();
}

void CentauriStationCinematicManager::putEnemiesOnHold() {
  // This runs from the routine the handle stands for, so the handle is emptied first and nobody
  // later tries to stop a finished routine.
  _holdEnemiesRoutine = {};
  _enemyCharacters.clear();
  if (const CharacterTracker* tracker = CharacterTracker::Instance())
    for (Character* enemy : tracker->GetEnemyCharacters()) {
      _enemyCharacters.emplace_back(enemy);
      // An enemy without an AIController is still listed, but there is nothing to put on hold.
      if (auto* ai = enemy->GetComponent<AIController>()) ai->SetWaitingOnTrigger(true);
    }
}

void CentauriStationCinematicManager::onLiftPassedHalfway() {
  // Left set, the flag would keep the next station level from adding this listener again.
  _isWaitingForHalfway = false;
  // On the first visit this is where the scene comes into being. The TV is switched on here
  // whether or not the level has the tag that refreshTV looks for.
  createSceneIfMissing();
  if (engine::Transform* tv = ThroneTV.get()) tv->gameObject()->SetActive(true);
  if (EmperorArrivalManager* emperor = EmperorArrivalManager::Instance()) emperor->PlayGenericSpeechSequence();
}

void CentauriStationCinematicManager::onLiftArrivedAtArena() {
  _isWaitingForLift = false;
  // Read before setProgress below: afterwards P3 would count as reached on a first visit too, and
  // the intro would be skipped.
  const bool repeat = progressHasReached(MetagameProgress::P3_ReachedAlphaCentauri);
  // Asked before the speech writes its own progress, which may lower it.
  const bool harvestStarted = progressHasReached(MetagameProgress::P4_HarvestStarted);
  setProgress(MetagameProgress::P3_ReachedAlphaCentauri);
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) {
    // The current line is cut before the request because the speech is played with queueing on and
    // could otherwise wait behind it.
    speech->StopCurrentSequence();
    speech->PlaySequence(repeat ? "EmperorSpeechCentuariRepeat" : "EmperorSpeechCentuari", true, 0.0f, nullptr);
  }
  setEmperorSpeechAnimatorEnabled(false);
  // The flag keeps a second arrival before the speech ends from registering the handler twice. A
  // newly added listener comes after the stop above, so an end event sent during that stop does
  // not reach it.
  if (GlobalEventManager* events = GlobalEventManager::Instance(); events != nullptr && !_isWaitingForSpeechEnd) {
    events->AddEventListenerOnce(GlobalEvents::SpeechSequenceFinished,
                                 Callback::Bind(this, &CentauriStationCinematicManager::onStationSpeechFinished));
    _isWaitingForSpeechEnd = true;
  }
  CentauriStationScene* scene = _centauriStationScene.get();
  if (repeat) {
    // With the harvest already started the scene keeps its harvest state, which "IdleFight" would
    // replace. Returning at P4 therefore plays the repeat speech and moves the platforms, but
    // starts no fight and no jetpack robots.
    if (!harvestStarted && scene != nullptr) {
      scene->PlayState("IdleFight");
      scene->BeginSpawningJetpackBots();
    }
    moveLevelPlatforms(PillarSeenMoveTime);
    return;
  }
  if (scene != nullptr) scene->PlayState("Intro");
  // A spawn still waiting from an earlier arrival is replaced, so the robots are not started
  // twice.
  if (_spawnRoutine) StopRoutine(_spawnRoutine);
  _spawnRoutine =
      StartRoutine(afterGameSeconds(JetpackBotSpawnTime, &CentauriStationCinematicManager::beginSceneSpawning));
  const LocalizationManager* localization = LocalizationManager::Instance();
  // Without a localization manager the default travel time applies.
  const bool japanese = localization != nullptr && localization->GetCurrentLanguageCode() == "ja";
  moveLevelPlatforms(japanese ? PillarFirstMoveTimeJapanese : PillarFirstMoveTime);
}

void CentauriStationCinematicManager::beginSceneSpawning() {
  _spawnRoutine = {};
  if (CentauriStationScene* scene = _centauriStationScene.get()) scene->BeginSpawningJetpackBots();
}

void CentauriStationCinematicManager::onStationSpeechFinished() {
  // Undoes both earlier steps: the generic sequence begun at the lift's halfway point is stopped,
  // and the Emperor's own animator, switched off on arrival, is switched on again.
  _isWaitingForSpeechEnd = false;
  if (EmperorArrivalManager* emperor = EmperorArrivalManager::Instance()) emperor->StopGenericSpeechSequence();
  setEmperorSpeechAnimatorEnabled(true);
}

// Sends the platforms under the current level's root from start to end in the given time. Without
// a loaded level nothing moves.
void CentauriStationCinematicManager::moveLevelPlatforms(float travelTime) {
  const LevelManager* levels = LevelManager::Instance();
  engine::Transform* root = levels != nullptr ? levels->GetCurrentLevelRoot() : nullptr;
  if (root == nullptr) return;
  for (MovingPlatform* platform : root->gameObject()->GetComponentsInChildren<MovingPlatform>())
    platform->OverrideTimeAndMoveStartToEndAndStop(travelTime);
}

void CentauriStationCinematicManager::setEmperorSpeechAnimatorEnabled(bool enabled) {
  SpeechAudioManager* speech = SpeechAudioManager::Instance();
  SpeakerDefinition* emperor = speech != nullptr ? speech->GetSpeakerDefinition(SpeakerNames::Emperor) : nullptr;
  if (emperor != nullptr)
    if (ISpeechAnimator* animator = emperor->SpeechAnimator.get()) animator->SetEnabled(enabled);
}

// A station level won, or lost with no clone left, starts the harvest.
void CentauriStationCinematicManager::onStationLevelEnded() {
  if (!GameModeManager::Is(GameMode::Story)) return;
  const LevelManager* levels = LevelManager::Instance();
  const LevelDescription* level = levels != nullptr ? levels->GetLastSpawnedLevelDescription() : nullptr;
  // The progress trigger marks a station level, so wins and losses elsewhere in the story are
  // ignored.
  if (level == nullptr || level->ProgressTrigger != MetagameProgress::P3_ReachedAlphaCentauri) return;
  // Both a win and a final loss lead here. Once P4 is reached, replaying the level neither writes
  // the progress again nor resets the harvest.
  if (progressHasReached(MetagameProgress::P4_HarvestStarted)) return;
  setProgress(MetagameProgress::P4_HarvestStarted);
  startHarvest();
}

// ---- the harvest --------------------------------------------------------------------------------

void CentauriStationCinematicManager::startHarvest() {
  _isHarvestingActive = true;
  // Counting starts from now, so time that passed before this call adds no humans.
  _lastHarvestTime = engine::Time::time();
  _harvestIndex = 0;
  if (CentauriStationScene* scene = _centauriStationScene.get()) {
    if (engine::GameObject* counter = scene->HumansInStorageCanvas.get()) counter->SetActive(true);
    scene->TransitionToHarvestInProgressIfNotAlreadyThere();
  }
}

void CentauriStationCinematicManager::Update() {
  if (!_isHarvestingActive || HarvestRates.empty()) return;
  // The index can be past the end if the list has become shorter, so it is brought back to the
  // last rate.
  if (_harvestIndex >= static_cast<int>(HarvestRates.size())) _harvestIndex = static_cast<int>(HarvestRates.size()) - 1;
  const HumanHarvestRate& rate = HarvestRates[static_cast<std::size_t>(_harvestIndex)];
  GameDataManager* data = GameDataManager::Instance();
  // Whole humans are counted. At 2 per second, 0.75 seconds give floor(1.5) = 1, and the clock
  // below advances by 1 / 2 = 0.5 seconds, leaving 0.25 seconds towards the next one. A rate of 0
  // gives n = 0, so the division is not reached.
  const float n = std::floor(rate.HumansPerSecond * (engine::Time::time() - _lastHarvestTime));
  if (n > 0.0f) {
    // The fraction of a human carries over to the next frame.
    _lastHarvestTime += n / rate.HumansPerSecond;
    if (data != nullptr) data->IncreaseNumHumansInStorage(static_cast<int>(n));
  }
  // A limit below 1 keeps the rate for good, as does being the last one. The index moves one step
  // a frame: after a restart with 700 in storage and limits of 100 and 500 before a last rate, two
  // frames lead from index 0 to 2.
  if (rate.TransitionRateAfter >= 1 && data != nullptr && data->GetNumHumansInStorage() > rate.TransitionRateAfter &&
      _harvestIndex + 1 < static_cast<int>(HarvestRates.size()))
    ++_harvestIndex;
}

void CentauriStationCinematicManager::ExplodeStation() {
  if (CentauriStationScene* scene = _centauriStationScene.get()) scene->ExplodeStation();
  // The explosion plays on each call, but the escaped human's data and the progress are written
  // just once.
  if (progressHasReached(MetagameProgress::P5_DestroyedAlphaCentauri)) return;
  if (MetagameProgressManager* manager = metagame()) {
    manager->SaveSecondEscapedHumanData();
    manager->SetProgress(MetagameProgress::P5_DestroyedAlphaCentauri);
  }
}

// ---- the throne TV ------------------------------------------------------------------------------

void CentauriStationCinematicManager::AnimateThroneTVIn() {
  engine::Transform* tv = ThroneTV.get();
  if (tv == nullptr) return;
  tv->gameObject()->SetActive(true);
  // The current position becomes the landing place, so the TV must be at rest where it belongs
  // when this is called. With an offset of (0, 10, 0) it jumps up 10 units and is tweened back
  // down to this point.
  const engine::Vector3 place = tv->position();
  tv->SetPosition(place + ThroneTVFallOffset);
  TweenMover* mover = tv->gameObject()->GetComponent<TweenMover>();
  // An existing mover is reused, so repeated calls do not pile up components.
  if (mover == nullptr) mover = tv->gameObject()->AddComponent<TweenMover>();
  mover->MoveTo(place, ThroneTVMoveHash,
                TweenMover::Callback::Bind(this, &CentauriStationCinematicManager::onThroneTVLanded));
}

void CentauriStationCinematicManager::onThroneTVLanded() {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipGlobal(library->ThroneTVLanded, 0.0f, false, 1.0f);
  // The shake does not depend on the sound: it still happens when the audio manager or the library
  // is missing.
  if (const PlayerCameraManager* cameras = PlayerCameraManager::Instance()) cameras->ShakeCamera(0.3f, 0.5f);
}
