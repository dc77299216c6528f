/*
 * Keeps a list of the existing zones and, when one fires, wakes the robots waiting on it and then
 * runs its receivers, highest priority first. The server fires on its own account and posts an
 * event, and a client runs the same path when that event names its zone. A zone that triggers once
 * spreads this work over several frames on a runner that outlives it, while a repeatable zone does
 * it within the call. In the editor a zone also gives itself an id and a free name and shows a
 * floating label.
 */
#include "levels/triggers/LevelEditorBaseTrigger.h"

#include <algorithm>
#include <unordered_set>

#include "ai/controllers/AIController.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/StaticRoutineRunner.h"
#include "editor/workspace/LevelEditorUI.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Template.h"
#include "engine/net/NetSession.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Text.h"
#include "flow/GameFlowManager.h"
#include "levels/data/LevelGuid.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "robots/Character.h"
#include "ui/widgets/FollowWorldPosition.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(LevelEditorBaseTrigger, void,
                                  ({VORNAK_FIELD(LevelEditorBaseTrigger, DisplayName, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(LevelEditorBaseTrigger, ZoneID, IncludeInLevelEditor::Plain(true)),
                                    VORNAK_FIELD(LevelEditorBaseTrigger, OnlyTriggerOnce,
                                                 IncludeInLevelEditor::Plain())}),
                                  ({}))

namespace {

// A static inside a function is built on first use, so a zone constructed during static
// initialisation still finds the list ready. The raw pointers stay valid because the constructors
// add a zone and the destructor removes it.
std::vector<LevelEditorBaseTrigger*>& zoneRegistry() {
  static std::vector<LevelEditorBaseTrigger*> zones;
  return zones;
}

GlobalEventManager* events() { return GlobalEventManager::Instance(); }

// The display-name alphabet: A to Z, then Å, Ä, Ö.
const std::vector<std::string>& alphabet() {
  // These are strings and not characters because Å, Ä and Ö take two bytes each in UTF-8. The list
  // holds 29 entries and is built once.
  static const std::vector<std::string> letters = [] {
    std::vector<std::string> out;
    for (char c = 'A'; c <= 'Z'; ++c) out.emplace_back(1, c);
    out.emplace_back("\xC3\x85");  // Å
    out.emplace_back("\xC3\x84");  // Ä
    out.emplace_back("\xC3\x96");  // Ö
    return out;
  }();
  return letters;
}

}  // namespace

LevelEditorBaseTrigger::LevelEditorBaseTrigger() { zoneRegistry().push_back(this); }

// Only the settings are copied. Receivers, waiting robots, the label and the fired and listening
// flags start afresh, since they belong to the other zone. A new setting has to be added to this
// list by hand or copies will lose it. The copy must also register itself, because the default
// constructor does not run for it.
LevelEditorBaseTrigger::LevelEditorBaseTrigger(const LevelEditorBaseTrigger& other)
    : GlobalEventListener(other),
      IHasLevelEditorFields(other),
      DisplayName(other.DisplayName),
      ZoneID(other.ZoneID),
      OnlyTriggerOnce(other.OnlyTriggerOnce),
      EnableAILetterDisplayTemplate(other.EnableAILetterDisplayTemplate) {
  zoneRegistry().push_back(this);
}

LevelEditorBaseTrigger::~LevelEditorBaseTrigger() {
  auto& zones = zoneRegistry();
  zones.erase(std::remove(zones.begin(), zones.end(), this), zones.end());
}

// This is the live list and not a copy: creating or destroying a zone while looping over it
// invalidates the loop.
const std::vector<LevelEditorBaseTrigger*>& LevelEditorBaseTrigger::AllZones() { return zoneRegistry(); }

std::vector<LevelEditorBaseTrigger*> LevelEditorBaseTrigger::ZonesInActiveScene() {
  std::vector<LevelEditorBaseTrigger*> out;
  const engine::Scene* active = &engine::SceneManager::GetActiveScene();
  for (LevelEditorBaseTrigger* zone : zoneRegistry()) {
    // Zones register on construction, so the list may hold one without a game object or one from
    // another scene; both are left out.
    if (zone->gameObject() != nullptr && zone->gameObject()->scene() == active) out.push_back(zone);
  }
  return out;
}

ObjectPlacedInLevel* LevelEditorBaseTrigger::placedObject() const { return GetComponent<ObjectPlacedInLevel>(); }

// A zone without a placed object counts as not loaded, which makes assignZoneIDAndNameIfEmptyOrNew
// give it a new id and name.
bool LevelEditorBaseTrigger::wasLoadedFromSaveFile() const {
  const ObjectPlacedInLevel* placed = placedObject();
  return placed != nullptr && placed->WasLoadedFromSaveFile();
}

// ---------------------------------------------------------------- lifecycle

void LevelEditorBaseTrigger::Awake() {
  const int layer = engine::LayerMask::NameToLayer("IgnoreDuringTwitchSpawnRaycast");
  // A negative number means the layer name is unknown, and the object then keeps the layer it has.
  if (layer >= 0) gameObject()->SetLayer(layer);
  // Receivers register when they start, which comes after this. Anything added before Awake would
  // be lost here.
  _aiControllersToActivate.clear();
  _triggerActivationReceivers.clear();
  _hasTriggered = false;
}

void LevelEditorBaseTrigger::Start() {
  if (GameFlowManager::IsInEditorMode()) {
    // The name has to be chosen before the label is made, because the label shows it.
    assignZoneIDAndNameIfEmptyOrNew();
    createLabelIfMissing();
    if (GlobalEventManager* bus = events()) {
      bus->AddEventListener(
          GlobalEvents::LevelEditorLevelChanged,
          GlobalEventManager::Callback::Bind(this, &LevelEditorBaseTrigger::onLevelEditorFileChanged));
      _listensToFileChanges = true;
    }
    // Needed even after the label was created: without a label template nothing else here would
    // set the placed object's name.
    RefreshName();
  } else if (engine::Renderer* renderer = GetComponent<engine::Renderer>()) {
    // In play the zone still works but is not drawn.
    renderer->SetEnabled(false);
  }
  if (!_hasAddedEventListeners) addEventListeners();
}

void LevelEditorBaseTrigger::addEventListeners() {
  if (!GameFlowManager::IsInEditorMode()) {
    if (GlobalEventManager* bus = events()) {
      bus->AddEventListener<Character*>(GlobalEvents::ConsciousnessTransferStartedForCharacter,
                                        GlobalEventManager::TypedCallback<Character*>::Bind(
                                            this, &LevelEditorBaseTrigger::onConsciousnessTransferStarted));
    }
  }
  // This records that the method has run. In the editor it is set too, although no listener was
  // added there.
  _hasAddedEventListeners = true;
}

void LevelEditorBaseTrigger::removeEventListeners() {
  if (GlobalEventManager* bus = events()) {
    bus->RemoveEventListener<Character*>(GlobalEvents::ConsciousnessTransferStartedForCharacter,
                                         GlobalEventManager::TypedCallback<Character*>::Bind(
                                             this, &LevelEditorBaseTrigger::onConsciousnessTransferStarted));
  }
  _hasAddedEventListeners = false;
}

void LevelEditorBaseTrigger::OnEnable() {
  // Together with OnDisable this ties the label to the time the zone is enabled. Start asks for
  // the label as well, and the test for an existing one keeps it to a single label.
  if (GameFlowManager::IsInEditorMode()) createLabelIfMissing();
}

void LevelEditorBaseTrigger::OnDisable() { destroyLabel(); }

void LevelEditorBaseTrigger::OnDestroy() {
  // The label may already be gone through OnDisable, in which case this does nothing.
  destroyLabel();
  if (_listensToFileChanges) {
    if (GlobalEventManager* bus = events()) {
      bus->RemoveEventListener(
          GlobalEvents::LevelEditorLevelChanged,
          GlobalEventManager::Callback::Bind(this, &LevelEditorBaseTrigger::onLevelEditorFileChanged));
    }
    _listensToFileChanges = false;
  }
  if (_hasAddedEventListeners) removeEventListeners();
}

void LevelEditorBaseTrigger::onLevelEditorFileChanged() { RefreshName(); }

// ---------------------------------------------------------------- firing

void LevelEditorBaseTrigger::OnEvent(TriggerActivatedEvent& evnt) {
  // Only the server's word counts: an event that did not come from the
  // server connection (this peer raised it, or it is not a client) is dropped.
  if (!engine::net::Network::IsClient() || evnt.FromSelf()) {
    engine::Debug::LogWarning(
        "[LevelEditorBaseTrigger] dropped a trigger event for zone {} that did not come from the server",
        evnt.TriggerZoneID());
    return;
  }
  // The event carries only an id, so each zone that receives it compares that with its own.
  // Passing true lets a client past the server test.
  if (evnt.TriggerZoneID() == ZoneID) triggerAllReceiversAndEnemies(true);
}

void LevelEditorBaseTrigger::triggerAllReceiversAndEnemies(bool allowClientActivation) {
  const bool isServer = engine::net::Network::IsServer();
  // On a client only the call from OnEvent gets further, so a client cannot fire a zone by its own
  // decision. The server ignores the parameter.
  if (!isServer && !allowClientActivation) return;
  if (OnlyTriggerOnce && _hasTriggered) return;
  if (isServer) {
    // A failure to reach the clients is logged and goes no further, so the server still wakes the
    // robots and runs the receivers.
    try {
      TriggerActivatedEvent::Post(engine::net::GlobalTargets::AllClients, engine::net::Delivery::ReliableOrdered,
                                  ZoneID);
    } catch (const engine::net::NetException& e) {
      engine::Debug::LogWarning("[LevelEditorBaseTrigger] could not tell the clients of zone {}: {}", ZoneID, e.what());
    }
  }
  // Set before any receiver runs, so a receiver that leads back to this zone cannot fire a
  // once-only zone twice.
  _hasTriggered = true;
  if (OnlyTriggerOnce) {
    StaticRoutineRunner::StartStaticRoutine(enableZoneAndTriggers(this, _triggerActivationReceivers, ZoneID));
    return;
  }
  enableAndClearAIControllers();
  // An index and a freshly read size are used because a receiver may add another one during the
  // call, and that can move the vector's storage.
  for (std::size_t i = 0; i < _triggerActivationReceivers.size(); ++i) {
    if (ITriggerActivationReceiver* receiver = _triggerActivationReceivers[i].get())
      receiver->ActivateFromTrigger(ZoneID);
  }
}

// Runs on the static runner, so it goes on when the zone is disabled or
// destroyed: it holds the zone, its receivers and its robots as weak
// handles, takes up what is added to the zone while the zone lives, skips
// what has been destroyed, and ends with the gameplay scene.
engine::Routine LevelEditorBaseTrigger::enableZoneAndTriggers(engine::Ref<LevelEditorBaseTrigger> zone,
                                                              std::vector<ReceiverEntry> receivers,
                                                              std::string zoneID) {
  // The parameters are taken by value because the routine outlives the call that started it. The
  // robots are all woken before the first receiver runs.
  if (zone) co_await zone->enableAndClearAIControllersRoutine();
  for (std::size_t i = 0;; ++i) {
    if (zone) receivers = zone->_triggerActivationReceivers;
    if (i >= receivers.size()) break;
    // One receiver runs per frame, so three of them are spread over three waits. The list is
    // copied again after the wait because the zone may have changed or died meanwhile; once it is
    // dead, the last copy is used to the end.
    co_await engine::Wait::EndOfFrame();
    if (zone) receivers = zone->_triggerActivationReceivers;
    if (i < receivers.size()) {
      if (ITriggerActivationReceiver* receiver = receivers[i].get()) receiver->ActivateFromTrigger(zoneID);
    }
  }
}

engine::Routine LevelEditorBaseTrigger::enableAndClearAIControllersRoutine() {
  // After a wait this object may no longer exist, so from here on members are reached only through
  // this weak handle.
  engine::Ref<LevelEditorBaseTrigger> self(this);
  std::vector<engine::Ref<AIController>> controllers = _aiControllersToActivate;
  for (std::size_t i = 0;; ++i) {
    if (self) controllers = self->_aiControllersToActivate;
    if (i >= controllers.size()) break;
    // Robots already destroyed cost no frame: of three handles with the middle one empty, only two
    // waits are made.
    if (!controllers[i]) continue;
    co_await engine::Wait::EndOfFrame();
    if (self) controllers = self->_aiControllersToActivate;
    if (i < controllers.size()) {
      if (AIController* controller = controllers[i].get()) {
        controller->SetEnabled(true);
        controller->SetWaitingOnTrigger(false);
      }
    }
  }
  if (self) self->_aiControllersToActivate.clear();
}

void LevelEditorBaseTrigger::enableAndClearAIControllers() {
  // The loop runs over a copy, because enabling a controller may run code that changes the member
  // list.
  const std::vector<engine::Ref<AIController>> controllers = _aiControllersToActivate;
  for (const engine::Ref<AIController>& handle : controllers) {
    if (AIController* controller = handle.get()) {
      controller->SetEnabled(true);
      controller->SetWaitingOnTrigger(false);
    }
  }
  // A repeatable zone fires again later, and without this it would switch the same robots on once
  // more.
  _aiControllersToActivate.clear();
}

// A null controller is accepted here and passed over when the zone fires.
void LevelEditorBaseTrigger::AddControllerToActivate(AIController* controller) {
  _aiControllersToActivate.emplace_back(controller);
}

// The signs are reversed to sort from high to low: priorities 0 and 1000 give 1, which places the
// first after the second.
int LevelEditorBaseTrigger::CompareTriggersByPriority(ITriggerActivationReceiver* a, ITriggerActivationReceiver* b) {
  const int first = a->GetTriggerPriority();
  const int second = b->GetTriggerPriority();
  if (first < second) return 1;
  if (first > second) return -1;
  return 0;
}

void LevelEditorBaseTrigger::AddTriggerReceiverToActivate(ITriggerActivationReceiver* receiver) {
  if (receiver == nullptr) return;
  ReceiverEntry entry;
  // The owner is what allows a check that the receiver still exists, since the interface itself is
  // not an engine object. A receiver that is not an engine object gets a null owner.
  entry.Owner = dynamic_cast<engine::Object*>(receiver);
  entry.Receiver = receiver;
  // The priority is read once, on joining; a later change does not move the receiver.
  entry.Priority = receiver->GetTriggerPriority();
  // Highest priority first; receivers of one priority keep the order they came in.
  const auto after =
      std::upper_bound(_triggerActivationReceivers.begin(), _triggerActivationReceivers.end(), entry,
                       [](const ReceiverEntry& x, const ReceiverEntry& y) { return x.Priority > y.Priority; });
  // In a list with priorities 1000, 0, 0 a new 1000 goes in at index 1 and a new 0 at the end. The
  // search relies on the list being sorted already, so receivers should be added only through this
  // method.
  _triggerActivationReceivers.insert(after, entry);
}

void LevelEditorBaseTrigger::onConsciousnessTransferStarted(Character* character) {
  if (character == nullptr) return;
  AIController* controller = character->GetComponent<AIController>();
  if (controller == nullptr) return;
  const auto found = std::find_if(_aiControllersToActivate.begin(), _aiControllersToActivate.end(),
                                  [controller](const engine::Ref<AIController>& c) { return c.get() == controller; });
  // A robot whose takeover has begun must not have its AI switched on by this zone later, so it is
  // dropped from the waiting list.
  if (found != _aiControllersToActivate.end()) _aiControllersToActivate.erase(found);
}

// ---------------------------------------------------------------- names

void LevelEditorBaseTrigger::assignZoneIDAndNameIfEmptyOrNew() {
  ObjectPlacedInLevel* placed = placedObject();
  const bool loaded = wasLoadedFromSaveFile();
  const char* className = GetLevelEditorFieldTable().ShortName;
  // A zone loaded from a file keeps its id, because receivers name their zones by it. One that was
  // not loaded gets a new id even if a value was copied into it, so that two zones do not share
  // one. The value is also written to the placed object, to keep its stored inspector value in
  // step with the field.
  if (ZoneID.empty() || !loaded) {
    ZoneID = LevelGuid::NewGuidText();
    if (placed != nullptr) placed->SetCustomInspectorStringValue(className, "ZoneID", ZoneID);
  }
  // Tested apart from the id, so a loaded zone that lacks only a name gets just a name.
  if (DisplayName.empty() || !loaded) {
    DisplayName = getNextAvailableDisplayName();
    if (placed != nullptr) placed->SetCustomInspectorStringValue(className, "DisplayName", DisplayName);
  }
}

std::string LevelEditorBaseTrigger::getNextAvailableDisplayName() const {
  std::unordered_set<std::string> taken;
  for (const LevelEditorBaseTrigger* zone : ZonesInActiveScene()) {
    // The zone's own present name does not block it from being chosen again.
    if (zone != this) taken.insert(zone->DisplayName);
  }
  // Plain letters are tried first and then numbered rounds. With A and B taken the result is C;
  // with all 29 letters taken it is A1, then B1. The search ends because only finitely many names
  // can be taken.
  for (int n = 0;; ++n) {
    for (const std::string& letter : alphabet()) {
      std::string candidate = n == 0 ? letter : letter + std::to_string(n);
      if (taken.count(candidate) == 0) return candidate;
    }
  }
}

// Copies DisplayName to the two places that show it, so it has to run after each change of the
// name. A zone named A1 appears as "[A1]" on the placed object and as A1 on the label.
void LevelEditorBaseTrigger::RefreshName() {
  if (engine::GameObject* label = _enableAILetterDisplay.get()) {
    if (engine::Text* text = label->GetComponentInChildren<engine::Text>(true)) text->SetText(DisplayName);
  }
  if (ObjectPlacedInLevel* placed = placedObject()) placed->SetDisplayName("[" + DisplayName + "]");
}

void LevelEditorBaseTrigger::createLabelIfMissing() {
  if (_enableAILetterDisplay || EnableAILetterDisplayTemplate == nullptr) return;
  engine::GameObject* label =
      engine::Instantiate(*EnableAILetterDisplayTemplate, LevelEditorUI::FloatingTextsContainer());
  if (label == nullptr) return;
  FollowWorldTransform* follow = label->GetComponent<FollowWorldTransform>();
  if (follow == nullptr) follow = label->AddComponent<FollowWorldTransform>();
  follow->SetTargetTransform(transform());
  // The handle must be stored before RefreshName runs, since that method finds the label through
  // it and would otherwise leave the text unset.
  _enableAILetterDisplay = label;
  RefreshName();
}

void LevelEditorBaseTrigger::destroyLabel() {
  if (engine::GameObject* label = _enableAILetterDisplay.get()) engine::Destroy(label);
  // Clearing the handle lets createLabelIfMissing make a new label when the zone is enabled again.
  _enableAILetterDisplay = nullptr;
}
