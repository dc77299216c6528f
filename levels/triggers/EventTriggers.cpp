/*
 * Turns global game events, colliders moving through volumes and use-key presses into firings of
 * level zones, through the inherited triggerAllReceiversAndEnemies. Zones hook up to
 * GlobalEventManager in one of two ways: by overriding the base's add and remove pair, or in Start
 * and OnDestroy with a flag that keeps the two balanced. The volume zones first collect what
 * enters them in a list of handles, then let a later event or exit decide whether the list is
 * finished. Two zones work on time instead: the level-loaded zone stores a due time that Update
 * waits for, and the use button refreshes its hint at intervals and refuses presses during its
 * wait.
 */
#include "levels/triggers/EventTriggers.h"

#include <algorithm>
#include <string_view>

#include "combat/melee/IgnoreAsPlayerTrigger.h"
#include "core/CacheManager.h"
#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PooledTemplate.h"
#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "flow/GameFlowManager.h"
#include "flow/levels/LevelManager.h"
#include "input/ControllerInputHandler.h"
#include "input/InputManager.h"
#include "input/PlayerInputController.h"
#include "input/TouchControlsUI.h"
#include "levels/objects/LevelMechanics.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "story/space/Asteroid.h"
#include "ui/root/GameUIRoot.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/UIManager.h"

// Each table gives the class, its base, the fields offered in the level editor and then the
// methods that animations can call. AtLeast(0) sets the lower bound of a distance, wait or scale.
// A field's name matters beyond its table: the use button compares the reported name with the text
// "ActivationDistance", so renaming that field means changing both places.
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    CloneActivatedTrigger, LevelEditorBaseTrigger,
    ({VORNAK_FIELD(CloneActivatedTrigger, TriggerBeforeActivation, IncludeInLevelEditor::Plain())}), ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelLoadedTrigger, LevelEditorBaseTrigger,
    ({VORNAK_FIELD(LevelLoadedTrigger, OnThisTriggerCreated, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelLoadedTrigger, OnLevelLoadFinished, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelLoadedTrigger, OnLevelUnloaded, IncludeInLevelEditor::Plain()),
      VORNAK_FIELD(LevelLoadedTrigger, Delay, IncludeInLevelEditor::AtLeast(0))}),
    ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(LevelLoaderFinishedTrigger, LevelEditorBaseTrigger, ({}), ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    StoryTutorialTrigger, LevelEditorBaseTrigger,
    ({VORNAK_FIELD(StoryTutorialTrigger, OnSpaceCombatTutorialFinished, IncludeInLevelEditor::Plain())}), ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(CoopTrigger, LevelEditorBaseTrigger,
                                  ({VORNAK_FIELD(CoopTrigger, OnWaitingRoomOver, IncludeInLevelEditor::Plain())}), ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(NobodyInsideTrigger, LevelEditorBaseTrigger, ({}), ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    DestroyAsteroidsTrigger, LevelEditorBaseTrigger, ({}),
    ({VORNAK_ANIMATION_METHOD(DestroyAsteroidsTrigger, CreateTargetingMarkers, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(DestroyAsteroidsTrigger, MakeTargetsIndestuctible, CallFromAnimation{}),
      VORNAK_ANIMATION_METHOD(DestroyAsteroidsTrigger, MakeTargetsDestuctible, CallFromAnimation{})}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(DestroyDestructibleBlocksTrigger, LevelEditorBaseTrigger, ({}), ({}))
VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorUseButtonTrigger, LevelEditorBaseTrigger,
    ({VORNAK_FIELD(LevelEditorUseButtonTrigger, Description, IncludeInLevelEditor::Plain(false, true)),
      VORNAK_FIELD(LevelEditorUseButtonTrigger, ActivationDistance, IncludeInLevelEditor::AtLeast(0)),
      VORNAK_FIELD(LevelEditorUseButtonTrigger, WaitBetweenActivations, IncludeInLevelEditor::AtLeast(0)),
      VORNAK_FIELD(LevelEditorUseButtonTrigger, HintScale, IncludeInLevelEditor::AtLeast(0)),
      VORNAK_FIELD(LevelEditorUseButtonTrigger, IgnoreInputDisabled, IncludeInLevelEditor::Plain())}),
    ({}))

namespace {

// Listeners of global events are tied to adding and removing, not to the object being active, so
// handlers that must stay quiet on an inactive object, or under an inactive parent, ask this
// before firing.
bool activeInScene(const engine::Behaviour& behaviour) { return behaviour.gameObject()->activeInHierarchy(); }

// The result can be null, so callers test it before adding or removing a listener.
GlobalEventManager* bus() { return GlobalEventManager::Instance(); }

// Starts or stops a trigger's one listener of the game (never in the editor:
// its callers return first there); `listens` remembers whether it was added.
template <class Callback>
void setListening(bool& listens, bool listen, std::string_view eventName, const Callback& callback) {
  GlobalEventManager* events = bus();
  // Asking for the state already held does nothing, so a second start cannot add the listener
  // twice and a stop without a start removes nothing. With no event manager the flag keeps its
  // value, because nothing was added or removed.
  if (listens == listen || events == nullptr) return;
  listens = listen;
  if (listen) {
    events->AddEventListener(eventName, callback);
  } else {
    // The callback passed here is bound anew by the caller from the same object and method as at
    // the start; no copy of the first one is kept.
    events->RemoveEventListener(eventName, callback);
  }
}

}  // namespace

// ---------------------------------------------------------------- clone activated

const char* CloneActivatedTrigger::eventName() const {
  // Read when adding and again when removing, so the two calls name the same event only while
  // TriggerBeforeActivation keeps its value in between.
  return TriggerBeforeActivation ? GlobalEvents::CloneAboutToBeActivated : GlobalEvents::CloneActivated;
}

void CloneActivatedTrigger::addEventListeners() {
  LevelEditorBaseTrigger::addEventListeners();
  if (GlobalEventManager* events = bus())
    events->AddEventListener(eventName(), GlobalEventManager::Callback::Bind(this, &CloneActivatedTrigger::triggerNow));
}

void CloneActivatedTrigger::removeEventListeners() {
  LevelEditorBaseTrigger::removeEventListeners();
  if (GlobalEventManager* events = bus())
    events->RemoveEventListener(eventName(),
                                GlobalEventManager::Callback::Bind(this, &CloneActivatedTrigger::triggerNow));
}

void CloneActivatedTrigger::triggerNow() {
  // The event concerns the whole game, so a zone in a hidden part of the level hears it too; this
  // test keeps that zone from firing.
  if (activeInScene(*this)) triggerAllReceiversAndEnemies(true);
}

// ---------------------------------------------------------------- level loaded

void LevelLoadedTrigger::Start() {
  LevelEditorBaseTrigger::Start();
  const float now = engine::Time::time();
  // A negative time means nothing is pending. It also replaces a time set before Start ran.
  _timeToTrigger = -1.0f;
  // A zone that fires on its own creation waits at least a tenth of a second, whatever its Delay.
  // At time 12, a Delay of 0 gives 12.1 and a Delay of 3 gives 15.
  if (OnThisTriggerCreated) _timeToTrigger = std::max(now + Delay, now + 0.1f);
}

void LevelLoadedTrigger::addEventListeners() {
  LevelEditorBaseTrigger::addEventListeners();
  GlobalEventManager* events = bus();
  if (events == nullptr) return;
  const auto callback = GlobalEventManager::Callback::Bind(this, &LevelLoadedTrigger::triggerNowOrAfterDelay);
  // The two flags are independent: with both set, the same handler serves the loading and the
  // unloading event.
  if (OnLevelLoadFinished) events->AddEventListener(GlobalEvents::LevelSpawned, callback);
  if (OnLevelUnloaded) events->AddEventListener(GlobalEvents::LevelUnloaded, callback);
}

void LevelLoadedTrigger::removeEventListeners() {
  LevelEditorBaseTrigger::removeEventListeners();
  GlobalEventManager* events = bus();
  if (events == nullptr) return;
  const auto callback = GlobalEventManager::Callback::Bind(this, &LevelLoadedTrigger::triggerNowOrAfterDelay);
  // Removal follows the same flags as adding, so they should hold the same values at both moments.
  if (OnLevelLoadFinished) events->RemoveEventListener(GlobalEvents::LevelSpawned, callback);
  if (OnLevelUnloaded) events->RemoveEventListener(GlobalEvents::LevelUnloaded, callback);
}

// There is one due time, not a queue, so a new event restarts the wait. With a Delay of 5, events
// at 10 and 12 first set 15 and then 17, and the zone fires once, after 17.
void LevelLoadedTrigger::triggerNowOrAfterDelay() { _timeToTrigger = engine::Time::time() + Delay; }

void LevelLoadedTrigger::Update() {
  // The time must have passed, not just been reached. With a Delay of 0 an event at time 20 stores
  // 20, so an Update still at time 20 returns and the next later one fires.
  if (!(_timeToTrigger > 0.0f) || engine::Time::time() <= _timeToTrigger) return;
  const LevelManager* levels = LevelManager::Instance();
  // The due time is kept while the level is still being spawned, so the zone fires in the first
  // Update after that ends instead of losing its turn. Zones without OnThisTriggerCreated do not
  // wait for this.
  if (OnThisTriggerCreated && levels != nullptr && levels->IsSpawningCurrentLevel()) return;
  triggerAllReceiversAndEnemies(true);
  // Clearing the time makes it one firing per event or creation; otherwise the zone would fire
  // again in every following Update.
  _timeToTrigger = -1.0f;
}

// ---------------------------------------------------------------- story tutorial

void StoryTutorialTrigger::Start() {
  LevelEditorBaseTrigger::Start();
  // Returning here leaves _listens false, so the removal in OnDestroy then has nothing to undo.
  if (GameFlowManager::IsInEditorMode()) return;
  setListening(_listens, true, GlobalEvents::SpaceCombatTutorialFinished,
               GlobalEventManager::Callback::Bind(this, &StoryTutorialTrigger::onTutorialFinished));
}

void StoryTutorialTrigger::OnDestroy() {
  LevelEditorBaseTrigger::OnDestroy();
  setListening(_listens, false, GlobalEvents::SpaceCombatTutorialFinished,
               GlobalEventManager::Callback::Bind(this, &StoryTutorialTrigger::onTutorialFinished));
}

void StoryTutorialTrigger::onTutorialFinished() {
  // The option is read when the event arrives, not when the listener is added, so a change made
  // after Start still counts.
  if (OnSpaceCombatTutorialFinished) triggerAllReceiversAndEnemies(false);
}

// ---------------------------------------------------------------- co-op waiting room

void CoopTrigger::Start() {
  LevelEditorBaseTrigger::Start();
  // In the editor the listener is not added, and the false flag carries that over to OnDestroy.
  if (GameFlowManager::IsInEditorMode()) return;
  setListening(_listens, true, GlobalEvents::CoopWaitingForPlayersComplete,
               GlobalEventManager::Callback::Bind(this, &CoopTrigger::onWaitingForPlayersComplete));
}

void CoopTrigger::OnDestroy() {
  LevelEditorBaseTrigger::OnDestroy();
  setListening(_listens, false, GlobalEvents::CoopWaitingForPlayersComplete,
               GlobalEventManager::Callback::Bind(this, &CoopTrigger::onWaitingForPlayersComplete));
}

void CoopTrigger::onWaitingForPlayersComplete() {
  // The listener is there even when the option is off; the option only decides whether the event
  // leads to a firing.
  if (OnWaitingRoomOver) triggerAllReceiversAndEnemies(false);
}

// ---------------------------------------------------------------- nobody inside

void NobodyInsideTrigger::Start() {
  LevelEditorBaseTrigger::Start();
  if (GameFlowManager::IsInEditorMode()) return;
  // This event carries the robot that died, hence the typed callback; setListening is a template
  // so that it can take both kinds.
  setListening(_listens, true, GlobalEvents::CharacterKilled,
               GlobalEventManager::TypedCallback<Character*>::Bind(this, &NobodyInsideTrigger::onCharacterKilled));
}

void NobodyInsideTrigger::OnDestroy() {
  LevelEditorBaseTrigger::OnDestroy();
  setListening(_listens, false, GlobalEvents::CharacterKilled,
               GlobalEventManager::TypedCallback<Character*>::Bind(this, &NobodyInsideTrigger::onCharacterKilled));
}

void NobodyInsideTrigger::OnTriggerEnter(engine::Collider& other) {
  Character* character = CacheManager::GetCharacter(other.transform());
  // Dead robots and detached ones do not count as being inside, so they cannot hold back the
  // moment the zone becomes empty.
  if (character == nullptr || character->IsDetached() || !character->IsAlive()) return;
  // A collider can be marked to be passed over even though it belongs to a living robot. The exit
  // handler makes the same test, so such a collider neither lists a robot nor takes it off.
  if (CacheManager::GetIgnoreAsPlayerTrigger(other.transform()) != nullptr) return;
  // A robot is listed once however many of its colliders enter, so a single removal is enough to
  // take it off the list.
  const bool listed = std::any_of(_allCharactersInsideArea.begin(), _allCharactersInsideArea.end(),
                                  [character](const engine::Ref<Character>& c) { return c.get() == character; });
  if (!listed) _allCharactersInsideArea.emplace_back(character);
}

void NobodyInsideTrigger::OnTriggerExit(engine::Collider& other) {
  Character* character = CacheManager::GetCharacter(other.transform());
  // Unlike entering, leaving does not ask whether the robot is alive or detached: one that was
  // listed earlier must still come off the list if its state has changed since.
  if (character == nullptr || CacheManager::GetIgnoreAsPlayerTrigger(other.transform()) != nullptr) return;
  removeAndMaybeFire(character);
}

void NobodyInsideTrigger::onCharacterKilled(Character* character) {
  // Deaths are counted on the server only. The event comes for robots anywhere in the level, so an
  // empty list ends the work early.
  if (!engine::net::Network::IsServer() || _allCharactersInsideArea.empty()) return;
  removeAndMaybeFire(character);
}

// Fires only on the step from one robot inside to none. With A and B listed, A leaving keeps the
// zone quiet and B's death fires it; if B's collider then also reports an exit, B is no longer
// found and nothing fires twice. A zone nobody entered does not fire.
void NobodyInsideTrigger::removeAndMaybeFire(Character* character) {
  const auto found = std::find_if(_allCharactersInsideArea.begin(), _allCharactersInsideArea.end(),
                                  [character](const engine::Ref<Character>& c) { return c.get() == character; });
  if (found == _allCharactersInsideArea.end()) return;
  _allCharactersInsideArea.erase(found);
  // The robot is already off the list at this point, so a zone that empties while inactive stays
  // silent and does not make up for it later.
  if (_allCharactersInsideArea.empty() && activeInScene(*this)) triggerAllReceiversAndEnemies(false);
}

// ---------------------------------------------------------------- asteroids

void DestroyAsteroidsTrigger::addEventListeners() {
  LevelEditorBaseTrigger::addEventListeners();
  if (GlobalEventManager* events = bus())
    events->AddEventListener(GlobalEvents::AsteroidDamaged,
                             GlobalEventManager::Callback::Bind(this, &DestroyAsteroidsTrigger::onAsteroidDamaged));
}

void DestroyAsteroidsTrigger::removeEventListeners() {
  LevelEditorBaseTrigger::removeEventListeners();
  if (GlobalEventManager* events = bus())
    events->RemoveEventListener(GlobalEvents::AsteroidDamaged,
                                GlobalEventManager::Callback::Bind(this, &DestroyAsteroidsTrigger::onAsteroidDamaged));
}

void DestroyAsteroidsTrigger::OnTriggerEnter(engine::Collider& other) {
  // The asteroid is looked up on the collider's rigidbody, so a collider on a child object still
  // leads to it.
  engine::Rigidbody* body = other.attachedRigidbody();
  Asteroid* asteroid = body != nullptr ? body->GetComponent<Asteroid>() : nullptr;
  // An asteroid already hit before it came in is left out, as it would count as done from the
  // start.
  if (asteroid == nullptr || asteroid->HasTakenDamage()) return;
  const bool listed = std::any_of(_asteroidsToDestroy.begin(), _asteroidsToDestroy.end(),
                                  [asteroid](const engine::Ref<Asteroid>& a) { return a.get() == asteroid; });
  if (!listed) _asteroidsToDestroy.emplace_back(asteroid);
}

// Runs when any asteroid is hit, listed or not, and checks the whole list each time. Damage is
// enough; the asteroid need not be destroyed. With three listed, the hits on the first two return
// early at one still undamaged, and the third one fires the zone.
void DestroyAsteroidsTrigger::onAsteroidDamaged() {
  // Without this, a hit anywhere would fire a zone whose list is empty, since the loop would find
  // nothing undamaged.
  if (_asteroidsToDestroy.empty()) return;
  for (const engine::Ref<Asteroid>& handle : _asteroidsToDestroy) {
    const Asteroid* asteroid = handle.get();
    // A handle that no longer yields an asteroid counts as done, so a vanished target cannot block
    // the zone.
    if (asteroid != nullptr && !asteroid->HasTakenDamage()) return;
  }
  triggerAllReceiversAndEnemies(true);
  // An empty list stops further hits from firing again; asteroids that enter afterwards start a
  // new round.
  _asteroidsToDestroy.clear();
}

void DestroyAsteroidsTrigger::OnDisable() {
  LevelEditorBaseTrigger::OnDisable();
  for (const engine::Ref<Asteroid>& handle : _asteroidsToDestroy)
    if (Asteroid* asteroid = handle.get()) asteroid->DestroyLocationMarker();
  // After being enabled again the zone knows no targets until asteroids enter it anew.
  _asteroidsToDestroy.clear();
}

// Marks just the asteroids listed at the time of the call, so an animation should call it after
// they have entered. Those already hit get no marker.
void DestroyAsteroidsTrigger::CreateTargetingMarkers() {
  for (const engine::Ref<Asteroid>& handle : _asteroidsToDestroy)
    if (Asteroid* asteroid = handle.get(); asteroid != nullptr && !asteroid->HasTakenDamage())
      asteroid->TryCreateLocationMarker();
}

// Works on the current list only: an asteroid that enters later keeps its own setting until the
// next call.
void DestroyAsteroidsTrigger::MakeTargetsIndestuctible() {
  for (const engine::Ref<Asteroid>& handle : _asteroidsToDestroy)
    if (Asteroid* asteroid = handle.get()) asteroid->SetCanTakeDamage(false);
}

void DestroyAsteroidsTrigger::MakeTargetsDestuctible() {
  for (const engine::Ref<Asteroid>& handle : _asteroidsToDestroy)
    if (Asteroid* asteroid = handle.get()) asteroid->SetCanTakeDamage(true);
}

// ---------------------------------------------------------------- destructible blocks

void DestroyDestructibleBlocksTrigger::addEventListeners() {
  LevelEditorBaseTrigger::addEventListeners();
  if (GlobalEventManager* events = bus())
    events->AddEventListener(
        GlobalEvents::DestructibleBlockDestroyed,
        GlobalEventManager::Callback::Bind(this, &DestroyDestructibleBlocksTrigger::onBlockDestroyed));
}

void DestroyDestructibleBlocksTrigger::removeEventListeners() {
  LevelEditorBaseTrigger::removeEventListeners();
  if (GlobalEventManager* events = bus())
    events->RemoveEventListener(
        GlobalEvents::DestructibleBlockDestroyed,
        GlobalEventManager::Callback::Bind(this, &DestroyDestructibleBlocksTrigger::onBlockDestroyed));
}

void DestroyDestructibleBlocksTrigger::OnTriggerEnter(engine::Collider& other) {
  // The block component is expected on the collider's direct parent; a collider without a parent,
  // or with the component elsewhere, is ignored.
  engine::Transform* parent = other.transform()->parent();
  LevelEditorDestructibleBlock* block =
      parent != nullptr ? parent->GetComponent<LevelEditorDestructibleBlock>() : nullptr;
  if (block == nullptr || block->IsDestroyed()) return;
  const bool listed =
      std::any_of(_blocksToDestroy.begin(), _blocksToDestroy.end(),
                  [block](const engine::Ref<LevelEditorDestructibleBlock>& b) { return b.get() == block; });
  if (!listed) _blocksToDestroy.emplace_back(block);
}

// Same scheme as for asteroids, but a block counts only once it is destroyed. It relies on the
// last block reporting IsDestroyed() by the time its event arrives, because no further event would
// prompt another check.
void DestroyDestructibleBlocksTrigger::onBlockDestroyed() {
  if (_blocksToDestroy.empty()) return;
  for (const engine::Ref<LevelEditorDestructibleBlock>& handle : _blocksToDestroy) {
    const LevelEditorDestructibleBlock* block = handle.get();
    if (block != nullptr && !block->IsDestroyed()) return;
  }
  triggerAllReceiversAndEnemies(true);
  _blocksToDestroy.clear();
}

// ---------------------------------------------------------------- use button

bool LevelEditorUseButtonTrigger::CanBeActivated() const {
  const float now = engine::Time::time();
  // The last activation starts far in the past, so the first press is not held back. With a wait
  // of 5 and an activation at 10, presses are refused until 15; a wait of 0 refuses none.
  if (now < _lastActivationTime + WaitBetweenActivations) return false;
  if (_hasTriggered && OnlyTriggerOnce) return false;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  // With no tracker the distance becomes -1, which the test below rejects. That test takes the
  // limit itself as near enough: an ActivationDistance of 3 allows 3.0 but not 3.1, and one of 0
  // allows nothing.
  const float distance = tracker != nullptr ? tracker->GetDistanceToPlayer(transform()->position()) : -1.0f;
  return distance > 0.0f && distance <= ActivationDistance;
}

void LevelEditorUseButtonTrigger::Start() {
  LevelEditorBaseTrigger::Start();
  // Changes to the fields matter only in the editor, where they refresh the range preview.
  if (!GameFlowManager::IsInEditorMode()) return;
  if (ObjectPlacedInLevel* placed = placedObject()) {
    placed->AddValueChangedListener(
        ObjectPlacedInLevel::FieldNameCallback::Bind(this, &LevelEditorUseButtonTrigger::onValueChanged));
    _listensToValues = true;
  }
}

void LevelEditorUseButtonTrigger::addEventListeners() {
  LevelEditorBaseTrigger::addEventListeners();
  GlobalEventManager* events = bus();
  if (events == nullptr) return;
  events->AddEventListener<FirstPersonMover*>(
      GlobalEvents::PlayerPressUseKey,
      GlobalEventManager::TypedCallback<FirstPersonMover*>::Bind(this, &LevelEditorUseButtonTrigger::onUseKeyPressed));
  if (GameFlowManager::IsInEditorMode()) {
    events->AddEventListener(
        GlobalEvents::LevelEditorSelectionChanged,
        GlobalEventManager::Callback::Bind(this, &LevelEditorUseButtonTrigger::onSelectionChanged));
    // Remembers that the editor's listener was added, so removal need not ask for the mode again.
    _listensToSelection = true;
  }
}

void LevelEditorUseButtonTrigger::removeEventListeners() {
  LevelEditorBaseTrigger::removeEventListeners();
  GlobalEventManager* events = bus();
  if (events == nullptr) return;
  events->RemoveEventListener<FirstPersonMover*>(
      GlobalEvents::PlayerPressUseKey,
      GlobalEventManager::TypedCallback<FirstPersonMover*>::Bind(this, &LevelEditorUseButtonTrigger::onUseKeyPressed));
  if (_listensToSelection) {
    events->RemoveEventListener(
        GlobalEvents::LevelEditorSelectionChanged,
        GlobalEventManager::Callback::Bind(this, &LevelEditorUseButtonTrigger::onSelectionChanged));
    _listensToSelection = false;
  }
}

void LevelEditorUseButtonTrigger::onUseKeyPressed(FirstPersonMover*) { onUsePress(); }

// Both ways of pressing, the use-key event and the polling in Update, end here, so the distance,
// wait and once-only rules apply to both.
void LevelEditorUseButtonTrigger::onUsePress() {
  if (!CanBeActivated()) return;
  triggerAllReceiversAndEnemies(false);
  _lastActivationTime = engine::Time::time();
  // When the button cannot be used again at once, its hint goes immediately instead of at the next
  // refresh. After a wait, refreshHint builds a new one once activation is possible again. With
  // neither limit the hint stays up.
  if (OnlyTriggerOnce || WaitBetweenActivations > 0.0f) removeKeyboardHint();
}

void LevelEditorUseButtonTrigger::Update() {
  using Actions = PlayerInputController::InputMapCustomActions;
  // With IgnoreInputDisabled set, the button is also polled directly here, so the zone does not
  // depend on the use-key event alone.
  if (IgnoreInputDisabled && CanBeActivated() &&
      ControllerInputHandler::GetButtonDown(0, Actions::ActionID_Use, Actions::ActionID_KB_Use))
    onUsePress();
  const float now = engine::Time::time();
  // Hints are refreshed at intervals, not every frame: with the default of 0.25 about four times a
  // second, so a hint may follow the player's distance with that much delay.
  if (now < _timeToRefreshHint) return;
  _timeToRefreshHint = now + WaitBetweenHintRefreshes;
  refreshHint();
}

void LevelEditorUseButtonTrigger::refreshHint() {
  const bool canActivate = CanBeActivated();
  // Touch play on a mobile build shows the on-screen button and the other modes the keyboard hint.
  // Each branch also hides the other's display, since the interface mode can change while the
  // player stands near.
  if (GameVersionManager::IsMobileBuild() &&
      InputManager::CurrentInterfaceMode() == InterfaceInputMode::TouchControls) {
    setTouchUseButton(canActivate);
    hideKeyboardHint();
    return;
  }
  if (canActivate) {
    showKeyboardHint();
  } else {
    hideKeyboardHint();
  }
  setTouchUseButton(false);
}

void LevelEditorUseButtonTrigger::setTouchUseButton(bool visible) {
  GameUIRoot* root = GameUIRoot::Instance();
  TouchControlsUI* touch = root != nullptr ? root->TouchControlsUI.get() : nullptr;
  if (touch == nullptr) return;
  if (visible) {
    touch->SetUseButtonVisible(true);
    touch->SetUseButtonFollowTarget(transform());
  } else {
    // Hiding passes this zone's transform along, which tells the shared touch button which zone is
    // asking.
    touch->SetUseButtonVisible(false, transform());
  }
}

void LevelEditorUseButtonTrigger::showKeyboardHint() {
  // A hidden hint is reused as it is. Changes to Description or HintScale therefore show only on a
  // hint built after removeKeyboardHint.
  if (engine::GameObject* hint = _keyboardHint.get()) {
    hint->SetActive(true);
    return;
  }
  // Without a template the button still works, just without a hint.
  if (KeyboardHintTemplate == nullptr) return;
  const UIManager* ui = UIManager::Instance();
  engine::GameObject* hint = engine::Instantiate(*KeyboardHintTemplate, ui != nullptr ? ui->UIRoot.get() : nullptr);
  _keyboardHint = hint;
  if (auto* text = hint->GetComponent<GenericKeyboardHint>()) text->Show(Description);
  auto* follow = hint->GetComponent<FollowWorldTransform>();
  // The follow component is added if the template lacks it, so any hint template can be placed at
  // the zone.
  if (follow == nullptr) follow = hint->AddComponent<FollowWorldTransform>();
  follow->SetTargetTransform(transform());
  follow->BaseScaleMultiplier = HintScale;
  hint->transform()->SetAsFirstSibling();
}

void LevelEditorUseButtonTrigger::hideKeyboardHint() {
  if (engine::GameObject* hint = _keyboardHint.get()) hint->SetActive(false);
}

// Destroys the hint, where hideKeyboardHint merely switches it off, and clears the handle so that
// the next showing builds a new one.
void LevelEditorUseButtonTrigger::removeKeyboardHint() {
  if (engine::GameObject* hint = _keyboardHint.get()) engine::Destroy(hint);
  _keyboardHint = nullptr;
}

void LevelEditorUseButtonTrigger::OnDisable() {
  LevelEditorBaseTrigger::OnDisable();
  // The hint lives under the UI root, not under this object, so it would stay on screen if it were
  // not removed here.
  removeKeyboardHint();
}

void LevelEditorUseButtonTrigger::OnDestroy() {
  LevelEditorBaseTrigger::OnDestroy();
  removeKeyboardHint();
}

void LevelEditorUseButtonTrigger::onSelectionChanged() {
  const ObjectPlacedInLevel* placed = placedObject();
  if (placed == nullptr) return;
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  const std::vector<ObjectPlacedInLevel*> selection =
      placement != nullptr ? placement->GetSelectedSceneObjects() : std::vector<ObjectPlacedInLevel*>();
  // The event comes for every change of selection; only a zone that is itself among the selected
  // objects shows its range.
  if (std::find(selection.begin(), selection.end(), placed) != selection.end()) showRangePreview();
}

void LevelEditorUseButtonTrigger::onValueChanged(const std::string& fieldName) {
  if (fieldName == "ActivationDistance") showRangePreview();
}

void LevelEditorUseButtonTrigger::showRangePreview() {
  engine::GameObject* sphere = _rangePreviewSphere.get();
  // Repeated calls, as when the distance is edited several times, move and resize the sphere still
  // on show instead of adding more.
  if (sphere == nullptr) {
    if (RangePreviewSphereTemplate == nullptr) return;
    sphere = engine::Instantiate(*RangePreviewSphereTemplate);
    _rangePreviewSphere = sphere;
  }
  sphere->transform()->SetPosition(transform()->position());
  // The scale is a diameter, twice the reach: an ActivationDistance of 4 gives 8, which matches a
  // radius of 4 if the template's sphere is one unit across.
  const float size = 2.0f * ActivationDistance;
  sphere->transform()->SetLocalScale(engine::Vector3{size, size, size});
  auto* destroyer = sphere->GetComponent<DestroyAfterWait>();
  if (destroyer == nullptr) destroyer = sphere->AddComponent<DestroyAfterWait>();
  // The preview is temporary: the wait is set to one second on each call, for a reused sphere as
  // well as a new one.
  destroyer->SetWaitTime(1.0f);
}
