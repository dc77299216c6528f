/*
 * Stages the emperor's arrival as a chain of events. A level with the matching progress trigger
 * arms a lift listener and hides the enemies; the lift's arrival starts the reveal, whose
 * animation reports the fall and the landing. The landing starts his speech and records the
 * progress, the speech's last sentence sends the enemies down from the cruiser, and its end seats
 * him on the throne. The two waiting flags mirror the one-shot listeners that are registered, so
 * code that adds or removes one must keep its flag in step.
 */
#include "story/chapters/EmperorArrivalManager.h"

#include <algorithm>

#include "ai/controllers/AIController.h"
#include "ai/enemies/MortarWalker.h"
#include "arena/PlayerCameraManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/persistence/records/MetagameData.h"
#include "core/util/LinearWaypointMover.h"
#include "engine/animation/Animator.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "robots/Character.h"
#include "robots/CharacterModel.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/cutscenes/CutSceneManager.h"
#include "story/speech/SpeechAudioManager.h"

namespace {

using Callback = GlobalEventManager::Callback;
using ProgressCallback = GlobalEventManager::TypedCallback<MetagameProgress>;

// Zero stands for no restart in progress, and onGameRestarted relies on that meaning.
unsigned currentLevelRestart() {
  const GameFlowManager* flow = GameFlowManager::Instance();
  return flow != nullptr ? flow->CurrentLevelRestart() : 0;
}

// Without a progress manager nothing counts as reached, so the arrival is still allowed to play.
bool progressHasReached(MetagameProgress progress) {
  const MetagameProgressManager* metagame = MetagameProgressManager::Instance();
  return metagame != nullptr && metagame->CurrentProgressHasReached(progress);
}

void shakeCamera(float amount, float duration) {
  if (const PlayerCameraManager* cameras = PlayerCameraManager::Instance()) cameras->ShakeCamera(amount, duration);
}

void playOnce(const AudioClipDefinition AudioLibrary::*entry, float delay) {
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr) audio->PlayClipGlobal(library->*entry, delay, false, 1.0f);
}

}  // namespace

// ---- set-up -------------------------------------------------------------------------------------

// Every listener the manager keeps for its whole life, listed once: set-up adds
// them and destruction removes them through the same list.
template <class Visit>
void EmperorArrivalManager::visitListeners(Visit&& visit) {
  // Each callback is bound anew on every visit. Removal therefore depends on two delegates with
  // the same object and method comparing equal.
  visit(GlobalEvents::LevelSpawnedWithProgressTrigger,
        ProgressCallback::Bind(this, &EmperorArrivalManager::onLevelSpawnedWithProgressTrigger));
  visit(GlobalEvents::GameRestarted, Callback::Bind(this, &EmperorArrivalManager::onGameRestarted));
  visit(GlobalEvents::MetagameDataReset, Callback::Bind(this, &EmperorArrivalManager::onStoryOrLevelReset));
  visit(GlobalEvents::LevelCleanupStarted, Callback::Bind(this, &EmperorArrivalManager::dropWaitingListeners));
}

void EmperorArrivalManager::Initialize() {
  refreshEmperorVisibility();
  // The visibility is refreshed on each call, the listeners are added once. If the event manager
  // is absent the flag stays false, and a later call can still add them.
  if (_hasAddedEventListeners) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  visitListeners([events](std::string_view event, const auto& callback) { events->AddEventListener(event, callback); });
  _hasAddedEventListeners = true;
}

void EmperorArrivalManager::OnDestroy() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  // The one-shot listeners are not in the visitListeners list and must be dropped separately,
  // before the early return below.
  dropWaitingListeners();
  if (!_hasAddedEventListeners) return;
  visitListeners(
      [events](std::string_view event, const auto& callback) { events->RemoveEventListener(event, callback); });
  _hasAddedEventListeners = false;
}

void EmperorArrivalManager::SetBattleCruiserVisible(bool visible) {
  if (engine::GameObject* cruiser = BattleCruiserObject.get()) cruiser->SetActive(visible);
}

void EmperorArrivalManager::refreshEmperorVisibility() {
  engine::GameObject* section = EmperorSectionObject.get();
  if (section == nullptr) return;
  if (GameModeManager::EmperorCanBeVisible()) {
    // The section is activated first because playSection ignores an animator that is not active
    // and enabled.
    section->SetActive(true);
    playSection("Revealed");
  } else {
    section->SetActive(false);
  }
}

void EmperorArrivalManager::onStoryOrLevelReset() {
  dropWaitingListeners();
  refreshEmperorVisibility();
}

// A restart drops a waiting arrival, except the restart whose own level spawn
// set it waiting: that one sends "GameRestarted" once its player stands in the
// lift, after the level has asked for the arrival.
void EmperorArrivalManager::onGameRestarted() {
  // An arrival armed during restart 3 survives the "GameRestarted" of restart 3 but is dropped by
  // that of restart 4. One armed outside a restart holds 0 and is dropped by the next one.
  if (_armedByLevelRestart == 0 || _armedByLevelRestart != currentLevelRestart()) dropWaitingListeners();
  refreshEmperorVisibility();
}

// A cleaned-up level or a reset story takes the waiting arrival with it: the
// lift and speech listeners go, and so does the pending hiding of enemies.
void EmperorArrivalManager::dropWaitingListeners() {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events != nullptr && _isWaitingForLift)
    events->RemoveEventListener(GlobalEvents::ArenaLiftArrivedAtArena,
                                Callback::Bind(this, &EmperorArrivalManager::onLiftArrivedAtArena));
  if (events != nullptr && _isWaitingForSpeech) {
    events->RemoveEventListener(GlobalEvents::LastSpeechSentenceInSequenceStarted,
                                Callback::Bind(this, &EmperorArrivalManager::onLastSentenceStarted));
    events->RemoveEventListener(GlobalEvents::SpeechSequenceFinished,
                                Callback::Bind(this, &EmperorArrivalManager::onSpeechFinished));
  }
  // The flags are cleared even when there is no event manager, so a later level can arm the
  // arrival again.
  _isWaitingForLift = false;
  _isWaitingForSpeech = false;
  if (_hideEnemiesRoutine) StopRoutine(_hideEnemiesRoutine);
  _hideEnemiesRoutine = {};
}

// ---- the arrival --------------------------------------------------------------------------------

void EmperorArrivalManager::onLevelSpawnedWithProgressTrigger(MetagameProgress progress) {
  // OnEmperorLanded records this progress, so a story that has seen the landing does not arm the
  // arrival again. A level left before the landing does.
  if (progress != MetagameProgress::P1_EmperorArrived || progressHasReached(MetagameProgress::P1_EmperorArrived))
    return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events != nullptr && !_isWaitingForLift) {
    events->AddEventListenerOnce(GlobalEvents::ArenaLiftArrivedAtArena,
                                 Callback::Bind(this, &EmperorArrivalManager::onLiftArrivedAtArena));
    _isWaitingForLift = true;
  }
  // Noted even if the lift listener was already waiting, so the arrival belongs to the latest
  // spawn when onGameRestarted compares.
  _armedByLevelRestart = currentLevelRestart();
  if (engine::GameObject* section = EmperorSectionObject.get()) section->SetActive(true);
  CutSceneManager* cutscenes = CutSceneManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (cutscenes != nullptr && library != nullptr) cutscenes->SetLevelMusicOverride(library->EmperorSpeechMusic);
  _hiddenEnemyCharacters.clear();
  _haveHiddenEnemies = false;
  // A hiding still pending from an earlier spawn is replaced, so that two routines cannot both
  // fill the list.
  if (_hideEnemiesRoutine) StopRoutine(_hideEnemiesRoutine);
  _hideEnemiesRoutine = StartRoutine(hideEnemiesAfter(0.2f));
}

engine::Routine EmperorArrivalManager::hideEnemiesAfter(float wait) {
  co_await engine::Wait::Seconds(wait);
  // The handle is cleared before the work, so dropWaitingListeners does not try to stop a routine
  // that has already run.
  _hideEnemiesRoutine = {};
  hideEnemies();
}

void EmperorArrivalManager::hideEnemies() {
  _hiddenEnemyCharacters.clear();
  if (const CharacterTracker* tracker = CharacterTracker::Instance())
    for (Character* enemy : tracker->GetEnemyCharacters()) {
      _hiddenEnemyCharacters.emplace_back(enemy);
      enemy->gameObject()->SetActive(false);
    }
  // Set even when no enemy was found. The fall then still runs its course with an empty list,
  // including the music change on landing.
  _haveHiddenEnemies = true;
}

void EmperorArrivalManager::onLiftArrivedAtArena() {
  // The listener was a one-shot and is already gone, so only its flag is left to clear.
  _isWaitingForLift = false;
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance()) {
    speech->StopCurrentSequence();
    speech->PlaySequence("EmperorArrives", true, 0.0f, nullptr);
  }
  if (engine::GameObject* section = EmperorSectionObject.get()) section->SetActive(true);
  playSection("Reveal");
  // The speech animator stays off while the reveal moves him, and OnEmperorLanded turns it on
  // again for his speech.
  setEmperorSpeechAnimatorEnabled(false);
}

void EmperorArrivalManager::OnEmperorStartedFalling() { playModel("Falling"); }

void EmperorArrivalManager::OnEmperorLanded() {
  playOnce(&AudioLibrary::EmperorLand, 0.0f);
  playModel("Land");
  shakeCamera(0.1f, 1.0f);
  // The listeners are in place before the speech is requested below, so its events cannot be
  // missed. The flag keeps a second landing from adding them twice.
  if (GlobalEventManager* events = GlobalEventManager::Instance(); events != nullptr && !_isWaitingForSpeech) {
    events->AddEventListenerOnce(GlobalEvents::LastSpeechSentenceInSequenceStarted,
                                 Callback::Bind(this, &EmperorArrivalManager::onLastSentenceStarted));
    events->AddEventListenerOnce(GlobalEvents::SpeechSequenceFinished,
                                 Callback::Bind(this, &EmperorArrivalManager::onSpeechFinished));
    _isWaitingForSpeech = true;
  }
  setEmperorSpeechAnimatorEnabled(true);
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
    speech->PlaySequence("EmperorSpeech1", true, 2.0f, nullptr);
  if (MetagameProgressManager* metagame = MetagameProgressManager::Instance())
    metagame->SetProgress(MetagameProgress::P1_EmperorArrived);
}

void EmperorArrivalManager::onLastSentenceStarted() { startEnemiesFall(); }

// A speech cut short before its last sentence takes the fall's listener with it.
// The end of another speech, one still running when he landed (his arrival's
// line, a level intro) while his own waits in the queue behind it, is not
// his speech's end: he keeps waiting for that.
void EmperorArrivalManager::onSpeechFinished() {
  const SpeechAudioManager* speech = SpeechAudioManager::Instance();
  if (GlobalEventManager* events = GlobalEventManager::Instance(); events != nullptr && speech != nullptr) {
    // While his speech is still queued, the sequence that ended was another one. The one-shot
    // listener was used up by that event and has to be added again. Without a speech manager the
    // event is taken as his own speech's end.
    const std::vector<std::string>& queued = speech->GetQueuedSequenceNames();
    if (std::find(queued.begin(), queued.end(), "EmperorSpeech1") != queued.end()) {
      events->AddEventListenerOnce(GlobalEvents::SpeechSequenceFinished,
                                   Callback::Bind(this, &EmperorArrivalManager::onSpeechFinished));
      return;
    }
  }
  _isWaitingForSpeech = false;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener(GlobalEvents::LastSpeechSentenceInSequenceStarted,
                                Callback::Bind(this, &EmperorArrivalManager::onLastSentenceStarted));
  playSection("ThroneEnter");
  playModel("SitDown");
}

// ---- the enemies' fall --------------------------------------------------------------------------

void EmperorArrivalManager::startEnemiesFall() {
  // If the last sentence comes before hideEnemies has run, there is nobody to drop and no landing
  // is scheduled.
  if (!_haveHiddenEnemies) return;
  engine::Vector3 centre = engine::Vector3::zero();
  int count = 0;
  for (const engine::Ref<Character>& enemy : _hiddenEnemyCharacters)
    if (const Character* character = enemy.get()) {
      centre += character->transform()->position();
      ++count;
    }
  // With no enemy left the centre stays zero and the division is avoided.
  if (count > 0) centre = centre * (1.0f / static_cast<float>(count));
  const engine::Transform* hangar = BattleCruiserHangarSpawnPoint.get();
  const engine::Transform* wayPoint = SpiderMoveWayPoint.get();
  // A missing point falls back to the centre, and centre plus offset is the enemy's own position,
  // so that part of the path collapses onto its landing place.
  const engine::Vector3 h = hangar != nullptr ? hangar->position() : centre;
  const engine::Vector3 w = wayPoint != nullptr ? wayPoint->position() : centre;
  for (const engine::Ref<Character>& enemy : _hiddenEnemyCharacters) {
    Character* character = enemy.get();
    if (character == nullptr) continue;
    // The landing place is read before the enemy is moved to the hangar, since it is also the
    // path's last point.
    const engine::Vector3 e = character->transform()->position();
    const engine::Vector3 offset = e - centre;
    character->gameObject()->SetActive(true);
    // AI and movement simulation are off during the fall, so that they do not work against the
    // waypoint mover. activateEnemies turns both on again.
    if (auto* ai = character->GetComponent<AIController>()) ai->SetEnabled(false);
    character->SetMovementSimulationDisabled(true);
    character->transform()->SetPosition(h + offset);
    character->gameObject()->AddComponent<LinearWaypointMover>()->StartMoving({w + offset, e}, EnemyFallDuration);
  }
  StartRoutine(enemiesLandRoutine());
  const AudioLibrary* library = AudioLibrary::Instance();
  // The riser is delayed so that it ends with the landing: a fall of 5 s and a clip of 2 s give a
  // delay of 3 s.
  const float riser =
      library != nullptr && library->EmperorSpeechEndRiser.Clip ? library->EmperorSpeechEndRiser.Clip->length() : 0.0f;
  playOnce(&AudioLibrary::EmperorSpeechEndRiser, EnemyFallDuration - riser);
}

// The landing is timed, not reported by the movers, so this wait must use the same
// EnemyFallDuration as their movement. The enemies get control back 0.3 s after the effects.
engine::Routine EmperorArrivalManager::enemiesLandRoutine() {
  co_await engine::Wait::Seconds(EnemyFallDuration);
  showLandingEffects();
  co_await engine::Wait::Seconds(0.3f);
  activateEnemies();
}

void EmperorArrivalManager::showLandingEffects() {
  playOnce(&AudioLibrary::SpiderLand, 0.0f);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlayCombatMusic();
  for (const engine::Ref<Character>& enemy : _hiddenEnemyCharacters) {
    const Character* character = enemy.get();
    if (character == nullptr) continue;
    // The larger effect goes to a MortarWalker, the smaller one to other characters. An invalid
    // template leaves out that enemy's effect but not the sound, the music or the shake.
    const engine::Template& effect =
        dynamic_cast<const MortarWalker*>(character) != nullptr ? BigLandingVFXTemplate : SmallLandingVFXTemplate;
    if (!effect.valid()) continue;
    const engine::Vector3 at = character->transform()->position();
    // The effect keeps the enemy's x and z but is placed at height 0, whatever the height of the
    // character's origin.
    engine::Instantiate(effect, engine::Vector3(at.x, 0.0f, at.z), engine::Quaternion::identity());
  }
  shakeCamera(0.1f, 0.5f);
}

void EmperorArrivalManager::activateEnemies() {
  for (const engine::Ref<Character>& enemy : _hiddenEnemyCharacters) {
    Character* character = enemy.get();
    // Enemies can disappear between hiding and landing, so each pass over the list checks its
    // references again.
    if (character == nullptr) continue;
    if (auto* ai = character->GetComponent<AIController>()) ai->SetEnabled(true);
    character->SetMovementSimulationDisabled(false);
    if (auto* mover = dynamic_cast<FirstPersonMover*>(character)) mover->RefreshWeaponAnimatorProperties();
  }
}

// ---- poses --------------------------------------------------------------------------------------

void EmperorArrivalManager::PlayGenericSpeechSequence() {
  // Section and model change together, here as in StopGenericSpeechSequence, which returns him to
  // the seated pose that also ends his arrival speech.
  playSection("ThroneBack");
  playModel("StandUp");
}

void EmperorArrivalManager::StopGenericSpeechSequence() {
  playSection("ThroneBackToFront");
  playModel("SitDown");
}

void EmperorArrivalManager::setEmperorSpeechAnimatorEnabled(bool enabled) {
  SpeechAudioManager* speech = SpeechAudioManager::Instance();
  // Speech manager, speaker definition and animator may each be absent, in which case the switch
  // has no effect.
  SpeakerDefinition* emperor = speech != nullptr ? speech->GetSpeakerDefinition(SpeakerNames::Emperor) : nullptr;
  if (emperor != nullptr)
    if (ISpeechAnimator* animator = emperor->SpeechAnimator.get()) animator->SetEnabled(enabled);
}

void EmperorArrivalManager::playSection(const char* state) {
  // Plays from the start of the state. A request to an inactive animator is lost, so callers
  // activate the section beforehand.
  if (engine::Animator* animator = EmperorSectionAnimator.get(); animator != nullptr && animator->isActiveAndEnabled())
    animator->Play(state, 0, 0.0f);
}

void EmperorArrivalManager::playModel(const char* state) {
  if (CharacterModel* model = EmperorCharacterModel.get()) {
    // Upper body and legs are played separately, so a state used here must exist under the same
    // name for both.
    model->PlayUpper(state);
    model->PlayLegs(state);
  }
}

// ---- the section's hooks ------------------------------------------------------------------------

EmperorSectionAnimationCallbacks::EmperorSectionAnimationCallbacks() {
  // The section's animation reaches these methods by name, so a renamed message would break the
  // chain: without the landing call neither his speech nor the enemies' fall would start.
  RegisterMessage("OnEmperorStartedFalling", &EmperorSectionAnimationCallbacks::OnEmperorStartedFalling);
  RegisterMessage("OnEmperorLanded", &EmperorSectionAnimationCallbacks::OnEmperorLanded);
}

void EmperorSectionAnimationCallbacks::OnEmperorStartedFalling() {
  if (EmperorArrivalManager* manager = EmperorArrivalManager::Instance()) manager->OnEmperorStartedFalling();
}

void EmperorSectionAnimationCallbacks::OnEmperorLanded() {
  // The manager is looked up at each call and not stored, so the hook does nothing once there is
  // no manager.
  if (EmperorArrivalManager* manager = EmperorArrivalManager::Instance()) manager->OnEmperorLanded();
}
