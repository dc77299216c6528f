/*
 * Gives zones conditions, delays and links to one another. Start registers a receiver with the
 * zones in its list; a firing input then arrives in ActivateFromTrigger, and the combining kinds
 * hand it to onInputFired, which checks a condition and fires the trigger's own zone.
 * RandomDelayTrigger instead notes the input and counts down in Update. The cross-scene pair is
 * joined by an id text on the event bus, not by zone registration. The field tables and the option
 * methods serve the level editor.
 */
#include "levels/triggers/LogicTriggers.h"

#include "ai/controllers/AIManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/util/StringUtils.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "flow/GameFlowManager.h"
#include "input/InputManager.h"
#include "levels/triggers/SimpleTriggerReceiver.h"
#include "story/speech/SpeechAudioManager.h"
#include "ui/settings/SettingsManager.h"
#include "ui/text/LocalizationManager.h"

namespace {

// Looks at the whole parent chain: an object that is switched on itself but sits under an inactive
// parent counts as inactive.
bool activeInScene(const engine::Behaviour& behaviour) { return behaviour.gameObject()->activeInHierarchy(); }

// Whether the current spoken language fits a level-editor restriction; with
// no localisation in the scene an empty restriction allows everything and
// any other allows nothing.
bool spokenLanguageFits(const std::string& restriction) {
  // The manager answers whether the language is incompatible, hence the negation.
  if (const LocalizationManager* localization = LocalizationManager::Instance())
    return !localization->IsCurrentSpokenLanguageIncompatibleWithLevelEditorRestriction(restriction);
  return restriction.empty();
}

}  // namespace

// HasOptions compares field names with string literals such as "InputTriggers", so renaming a
// field in these tables means changing its literal too, or the zone picker no longer recognises
// the field.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(OrTrigger, LevelEditorBaseTrigger,
                                  ({VORNAK_FIELD(OrTrigger, InputTriggers, IncludeInLevelEditor::Plain())}), ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(AndTrigger, LevelEditorBaseTrigger,
                                  ({VORNAK_FIELD(AndTrigger, InputTriggers, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(AndTrigger, ResetAfterActivation, IncludeInLevelEditor::Plain())}),
                                  ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(LanguageTrigger, LevelEditorBaseTrigger,
                                  ({VORNAK_FIELD(LanguageTrigger, RestrictToSpokenLanguages,
                                                 IncludeInLevelEditor::Plain(false, true)),
                                    VORNAK_FIELD(LanguageTrigger, InputTriggers, IncludeInLevelEditor::Plain())}),
                                  ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(StoryDifficultyTrigger, LevelEditorBaseTrigger,
                                  ({VORNAK_FIELD(StoryDifficultyTrigger, Normal, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(StoryDifficultyTrigger, Hard, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(StoryDifficultyTrigger, Insane, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(StoryDifficultyTrigger, InputTriggers,
                                                 IncludeInLevelEditor::Plain())}),
                                  ({VORNAK_ANIMATION_METHOD(StoryDifficultyTrigger, TryActivate, CallFromAnimation{})}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    ControlsModeTrigger, LevelEditorBaseTrigger,
    ({VORNAK_FIELD(ControlsModeTrigger, AllowKeyboardMouse, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(ControlsModeTrigger, AllowController, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(ControlsModeTrigger, AllowTouchControls, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(ControlsModeTrigger, StartTriggers, IncludeInLevelEditor::Plain())}),
    ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(SeenTutorialTrigger, LevelEditorBaseTrigger,
                                  ({VORNAK_FIELD(SeenTutorialTrigger, FinishedTuturial, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(SeenTutorialTrigger, StartTriggers, IncludeInLevelEditor::Plain())}),
                                  ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(TriggerDelay, LevelEditorBaseTrigger,
                                  ({VORNAK_FIELD(TriggerDelay, StartTriggers, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(TriggerDelay, TimeToWait, IncludeInLevelEditor::Plain())}),
                                  ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(RandomDelayTrigger, LevelEditorBaseTrigger,
                                  ({VORNAK_FIELD(RandomDelayTrigger, StartTriggers, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(RandomDelayTrigger, StopTriggers, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(RandomDelayTrigger, MinTimeToWait, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(RandomDelayTrigger, MaxTimeToWait, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(RandomDelayTrigger, Looping, IncludeInLevelEditor::Plain())}),
                                  ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(AnimatedTrigger, LevelEditorBaseTrigger,
                                  ({VORNAK_FIELD(AnimatedTrigger, OnlyForLanguage,
                                                 IncludeInLevelEditor::Plain(false, true))}),
                                  ({VORNAK_ANIMATION_METHOD(AnimatedTrigger, ActivateTheTrigger, CallFromAnimation{})}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    CrossSceneTriggerDispatcher, void,
    ({VORNAK_FIELD(CrossSceneTriggerDispatcher, DispatchFor, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(CrossSceneTriggerDispatcher, CrossSceneTriggerID, IncludeInLevelEditor::Plain())}),
    ({VORNAK_ANIMATION_METHOD(CrossSceneTriggerDispatcher, Dispatch, CallFromAnimation{})}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    CrossSceneTriggerReceiver, LevelEditorBaseTrigger,
    ({VORNAK_FIELD(CrossSceneTriggerReceiver, CrossSceneTriggerID, IncludeInLevelEditor::Plain())}), ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    TriggeredSpeechSequence, void,
    ({VORNAK_FIELD(TriggeredSpeechSequence, StartTriggers, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(TriggeredSpeechSequence, DialogueID, IncludeInLevelEditor::Plain(false, true)),
      VORNAK_FIELD(TriggeredSpeechSequence, QueueIfTalking, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(TriggeredSpeechSequence, Delay, IncludeInLevelEditor::Plain())}),
    ({}))

// ---------------------------------------------------------------- common shape

void CombiningTrigger::Start() {
  // The base start runs in the editor as well; just the registration is left out there, so input
  // zones do not drive this trigger while a level is being edited.
  LevelEditorBaseTrigger::Start();
  if (!GameFlowManager::IsInEditorMode()) RegisterReceiverWithZones(this, inputList());
}

// An input that arrives while the object is inactive is dropped, not kept for later; an
// AndTrigger, for example, does not count it. RandomDelayTrigger overrides this method and so goes
// without the check.
void CombiningTrigger::ActivateFromTrigger(const std::string& zoneID) {
  if (!activeInScene(*this)) return;
  onInputFired(zoneID);
}

// A null pointer means that no zone is left out, so kinds whose excludesOwnZone() is false can
// also list their own zone.
std::vector<ToggleListOption> CombiningTrigger::GetOptions(const std::string&) {
  return AIManager::GetEnableAIZoneIDOptions(excludesOwnZone() ? &ZoneID : nullptr);
}

// The field name can be ignored because the common shape has a single input list; a kind with two
// lists has to override this.
bool CombiningTrigger::IsOptionSelected(const std::string& option, const std::string&) {
  return IsCommaSeparatedEntry(inputList(), option);
}

// ---------------------------------------------------------------- kinds

void AndTrigger::Start() {
  // Calls the grandparent's Start on purpose: CombiningTrigger::Start would register this receiver
  // with the same zones a second time.
  LevelEditorBaseTrigger::Start();
  if (GameFlowManager::IsInEditorMode()) return;
  // One split feeds both the registration and the count, so the two agree on what an entry is:
  // "A,B" gives two zones and a count of 2.
  const std::vector<std::string> inputs = StringUtils::GetNonEmptySplitOfCommaSeparatedString(InputTriggers);
  AIManager::AddReceiverToTriggerZones(this, inputs);
  _triggerCount = inputs.size();
}

// Without ResetAfterActivation the set stays full, so every later input fires
// again; a list with a repeated id or an empty part can never be completed.
void AndTrigger::onInputFired(const std::string& zoneID) {
  // A set counts a repeated input once. With inputs A and B, the sequence A, A leaves the size at
  // 1; B then raises it to 2, which equals the count, and the trigger fires. The order of the
  // inputs does not matter.
  _seenTriggers.insert(zoneID);
  if (_triggerCount == 0 || _seenTriggers.size() != _triggerCount) return;
  triggerAllReceiversAndEnemies(false);
  // After clearing, both A and B have to fire again before the next activation.
  if (ResetAfterActivation) _seenTriggers.clear();
}

// The spoken language is read at each input, so a change during play counts from the next input
// on.
void LanguageTrigger::onInputFired(const std::string&) {
  if (spokenLanguageFits(RestrictToSpokenLanguages)) triggerAllReceiversAndEnemies(false);
}

// Without a settings manager the story counts as Normal. An animation calls this directly and so
// does not pass through the active check in ActivateFromTrigger.
void StoryDifficultyTrigger::TryActivate() {
  const SettingsManager* settings = SettingsManager::Instance();
  const DifficultyLevel level = settings != nullptr ? settings->GetStoryDifficultyLevel() : DifficultyLevel::Normal;
  // Each flag admits just its own level; they are not minimums. With Normal and Hard set, Insane
  // matches no pair and nothing fires, and with no flag set the trigger stays silent on every
  // level.
  const bool fits = (level == DifficultyLevel::Normal && Normal) || (level == DifficultyLevel::Hard && Hard) ||
                    (level == DifficultyLevel::Insane && Insane);
  if (fits) triggerAllReceiversAndEnemies(false);
}

void ControlsModeTrigger::onInputFired(const std::string&) {
  // Read at the moment of the input, so a player who changes device in mid-level is judged by the
  // mode in use when the zone fires.
  const InterfaceInputMode mode = InputManager::CurrentInterfaceMode();
  // A mode other than these three matches no pair and blocks the firing.
  const bool fits = (mode == InterfaceInputMode::KeyboardMouse && AllowKeyboardMouse) ||
                    (mode == InterfaceInputMode::Controller && AllowController) ||
                    (mode == InterfaceInputMode::TouchControls && AllowTouchControls);
  if (fits) triggerAllReceiversAndEnemies(true);
}

void SeenTutorialTrigger::onInputFired(const std::string&) {
  const SettingsManager* settings = SettingsManager::Instance();
  const bool played = settings != nullptr && settings->HasPlayedStoryTutorial();
  // This is an equality, not a requirement that both be true: with the flag false, the trigger
  // fires for players who have not played the tutorial. A missing settings manager counts as not
  // played, so then only a false flag fires.
  if (FinishedTuturial == played) triggerAllReceiversAndEnemies(true);
}

// Each input starts its own routine, so waits overlap instead of restarting: with a wait of 2
// seconds, inputs at 0 and 0.5 seconds fire at about 2 and 2.5. The active check happens when the
// input arrives and is not repeated here after the wait.
engine::Routine TriggerDelay::waitThenFire() {
  co_await engine::Wait::Seconds(TimeToWait);
  triggerAllReceiversAndEnemies(true);
}

void RandomDelayTrigger::Start() {
  // Skips CombiningTrigger::Start, which would register the start list once more; both lists are
  // registered below.
  LevelEditorBaseTrigger::Start();
  if (GameFlowManager::IsInEditorMode()) return;
  RegisterReceiverWithZones(this, StartTriggers);
  RegisterReceiverWithZones(this, StopTriggers);
}

// Called at every start and after every looped firing, so each interval gets its own length. Equal
// bounds give a fixed interval.
void RandomDelayTrigger::drawWait() { _timeToWait = engine::Random::Range(MinTimeToWait, MaxTimeToWait); }

void RandomDelayTrigger::ActivateFromTrigger(const std::string& zoneID) {
  if (StartTriggers.find(zoneID) != std::string::npos) {
    _isWaitingToActivate = true;
    // A start that comes during a wait replaces the time left with a fresh draw, so there is one
    // countdown at most, unlike the overlapping waits of TriggerDelay.
    drawWait();
  } else if (StopTriggers.find(zoneID) != std::string::npos) {
    // Reached only when the start list did not match, so starting wins for a zone named in both
    // lists. The time left can stay as it is, since the next start draws a new one.
    _isWaitingToActivate = false;
  }
}

// Runs only while the object is enabled: a disabled trigger keeps the time it
// has left and goes on when enabled again.
void RandomDelayTrigger::Update() {
  if (!_isWaitingToActivate) return;
  // With 0.02 seconds to wait and frames of 0.016, the first frame leaves 0.004 and the second
  // goes below zero and fires. A wait of zero skips the subtraction and fires on the first Update.
  if (_timeToWait > 0.0f) _timeToWait -= engine::Time::deltaTime();
  if (_timeToWait > 0.0f) return;
  triggerAllReceiversAndEnemies(true);
  if (Looping) {
    // The new wait starts in full; the time by which the last one overshot is not carried over.
    // With both bounds at 0 a looping trigger fires on every Update.
    drawWait();
  } else {
    _isWaitingToActivate = false;
  }
}

// Overridden because there are two lists here: the field name decides which one is searched, and
// an unknown name selects nothing.
bool RandomDelayTrigger::IsOptionSelected(const std::string& option, const std::string& fieldName) {
  if (fieldName == "StartTriggers") return IsCommaSeparatedEntry(StartTriggers, option);
  if (fieldName == "StopTriggers") return IsCommaSeparatedEntry(StopTriggers, option);
  return false;
}

// ---------------------------------------------------------------- further objects

void AnimatedTrigger::ActivateTheTrigger() {
  // The animation calls this directly, so the active check has to be made here; this class does
  // not go through CombiningTrigger.
  if (activeInScene(*this) && spokenLanguageFits(OnlyForLanguage)) triggerAllReceiversAndEnemies(true);
}

void CrossSceneTriggerDispatcher::Start() { RegisterReceiverWithZones(this, DispatchFor); }

// Zone firings and animation calls both end up here, so this one active check covers both. Without
// an event bus the signal is dropped, not queued.
void CrossSceneTriggerDispatcher::Dispatch() {
  if (!activeInScene(*this)) return;
  if (GlobalEventManager* bus = GlobalEventManager::Instance())
    bus->Dispatch<std::string>(GlobalEvents::CrossSceneTriggerDispatched, CrossSceneTriggerID);
}

// No zone is left out of the list, because a dispatcher is not a zone itself.
std::vector<ToggleListOption> CrossSceneTriggerDispatcher::GetOptions(const std::string&) {
  return AIManager::GetEnableAIZoneIDOptions();
}

bool CrossSceneTriggerDispatcher::IsOptionSelected(const std::string& option, const std::string&) {
  return IsCommaSeparatedEntry(DispatchFor, option);
}

void CrossSceneTriggerReceiver::addEventListeners() {
  // The base class keeps its own listeners, so both overrides have to call it.
  LevelEditorBaseTrigger::addEventListeners();
  if (GlobalEventManager* bus = GlobalEventManager::Instance())
    bus->AddEventListener<std::string>(
        GlobalEvents::CrossSceneTriggerDispatched,
        GlobalEventManager::TypedCallback<std::string>::Bind(this, &CrossSceneTriggerReceiver::onDispatched));
}

// Has to name the same event, object and method as addEventListeners; change the two together, or
// a listener stays behind on the bus.
void CrossSceneTriggerReceiver::removeEventListeners() {
  LevelEditorBaseTrigger::removeEventListeners();
  if (GlobalEventManager* bus = GlobalEventManager::Instance())
    bus->RemoveEventListener<std::string>(
        GlobalEvents::CrossSceneTriggerDispatched,
        GlobalEventManager::TypedCallback<std::string>::Bind(this, &CrossSceneTriggerReceiver::onDispatched));
}

// Every receiver hears every dispatched id and filters by exact text, so several receivers with
// the same id all fire from one dispatch.
void CrossSceneTriggerReceiver::onDispatched(std::string id) {
  if (id == CrossSceneTriggerID) triggerAllReceiversAndEnemies(false);
}

void TriggeredSpeechSequence::Start() {
  if (!GameFlowManager::IsInEditorMode()) RegisterReceiverWithZones(this, StartTriggers);
}

// Queueing and delay are handed to the speech manager, so no timer or state is kept here. Without
// a manager the firing has no effect.
void TriggeredSpeechSequence::ActivateFromTrigger(const std::string&) {
  if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
    speech->PlaySequence(DialogueID, QueueIfTalking, Delay, nullptr);
}

std::vector<ToggleListOption> TriggeredSpeechSequence::GetOptions(const std::string&) {
  return AIManager::GetEnableAIZoneIDOptions();
}

bool TriggeredSpeechSequence::IsOptionSelected(const std::string& option, const std::string&) {
  return IsCommaSeparatedEntry(StartTriggers, option);
}
