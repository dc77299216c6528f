/*
 * Runs a countdown for a networked game. The server keeps the exact time as a float, drains it by
 * one step per simulation tick and adds time on kills, revives and clones, while the shared state
 * carries just whole seconds and a started flag. Peers that show the clock react to changes of
 * that state by raising a global event or showing the UI. The template must be registered with a
 * session before CreateNetworked can build the manager there.
 */
#include "flow/progression/TimeAttackManager.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include <nlohmann/json.hpp>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/core/Template.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "flow/GameFlowManager.h"
#include "flow/progression/TimeAttackUI.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "robots/Character.h"
#include "ui/root/GameUIRoot.h"

namespace {

constexpr const char* kTemplateValues = "templates/TimeAttackManager";

// Every session the game starts can build the manager.
const bool kRegistersTemplate = [] {
  // The constant exists for the side effect of its initializer; its value is not read.
  NetworkInternal_User::AddSetupStep(&TimeAttackManager::RegisterWith);
  return true;
}();

// Rounding up means 4.2 shows as 5 and 0.01 as 1, so 0 appears only when the clock is really
// empty. Negative input also gives 0.
int wholeSecondsUp(float seconds) { return std::max(0, static_cast<int>(std::ceil(seconds))); }

// A missing file leaves the defaults without a message, and a missing key keeps the field's
// current value. Malformed JSON or a value of the wrong type throws, which ends the reading at
// that point with a warning.
void readValues(TimeAttackManager& manager) {
  const std::optional<std::string> text = engine::Resources::TryLoadText(kTemplateValues);
  if (!text) return;
  try {
    const nlohmann::json values = nlohmann::json::parse(*text);
    manager.StartTime = values.value("StartTime", manager.StartTime);
    manager.TimeAddedPerEnemyKill = values.value("TimeAddedPerEnemyKill", manager.TimeAddedPerEnemyKill);
    manager.TimeAddedPerEnemyKillSingleplayer =
        values.value("TimeAddedPerEnemyKillSingleplayer", manager.TimeAddedPerEnemyKillSingleplayer);
    manager.TimeAddedOnTeamRevive = values.value("TimeAddedOnTeamRevive", manager.TimeAddedOnTeamRevive);
    manager.TimeAddedForClone = values.value("TimeAddedForClone", manager.TimeAddedForClone);
  } catch (const std::exception& e) {
    engine::Debug::LogWarning("[TimeAttackManager] {} could not be read, the built-in times stay: {}", kTemplateValues,
                              e.what());
  }
}

TimeAttackUI* timeAttackUI() {
  GameUIRoot* root = GameUIRoot::Instance();
  return root != nullptr ? root->TimeAttackUI.get() : nullptr;
}

// A peer that shows the clock: a client, or the single-player host (both at once).
bool showsClock() { return engine::net::Network::IsClient() || engine::net::Network::IsSinglePlayer(); }

// Length of one tick: a rate of 60 gives about 0.0167 s. That rate also stands in when there is no
// session or the configured rate is not positive, which avoids a division by zero.
float simulationStepSeconds() {
  const engine::net::NetSession* session = engine::net::Network::session();
  const int rate = session != nullptr ? session->config().simulationRate : 60;
  return rate > 0 ? 1.0f / static_cast<float>(rate) : 1.0f / 60.0f;
}

}  // namespace

// The template is built once, on first use, and the same reference is handed out afterwards. Its
// lambda sets up each object: tuning values first, then a trigger child that stays inactive until
// SimulateOwner finds the clock empty.
const engine::Template& TimeAttackManager::ObjectTemplate() {
  static const engine::Template manager(
      "TimeAttackManager", [](engine::GameObject& root, const engine::TemplateValues&) {
        auto* time = root.AddComponent<TimeAttackManager>();
        readValues(*time);
        engine::GameObject* trigger = engine::GameObject::Create("AutoLaserTrigger", root.transform());
        trigger->SetActive(false);
        time->AutoLaserTrigger = trigger;
      });
  return manager;
}

void TimeAttackManager::RegisterWith(engine::net::NetSession& session) {
  engine::net::RegisterObjectTemplate(session, NetTemplates::TimeAttackManager,
                                      TimeAttackManagerState_Meta::Instance().typeKey(), ObjectTemplate());
}

// Returns null on a client or when no network is running. A null after that point is logged,
// because it means the entity or its component could not be created.
TimeAttackManager* TimeAttackManager::CreateNetworked() {
  if (!engine::net::Network::IsRunning() || !engine::net::Network::IsServer()) return nullptr;
  engine::net::NetEntity* entity = engine::net::Network::Instantiate(NetTemplates::TimeAttackManager, {});
  TimeAttackManager* manager = entity != nullptr && entity->gameObject() != nullptr
                                   ? entity->gameObject()->GetComponent<TimeAttackManager>()
                                   : nullptr;
  if (manager == nullptr) engine::Debug::LogError("TimeAttackManager: the network template is not registered");
  return manager;
}

void TimeAttackManager::Awake() { _instance = this; }

// -1 means there is no clock to read, which callers must keep apart from 0, a clock that has run
// out.
int TimeAttackManager::GetTimeLeft() const {
  if (_isDetached) return -1;
  const TimeAttackManagerState* s = state();
  return s != nullptr ? s->TimeLeft() : -1;
}

// A single-player host goes through both halves, server setup and clock display. A server that
// shows no clock returns before the callbacks are added. The flag keeps a second attach from
// registering them twice.
void TimeAttackManager::Attached() {
  _isDetached = false;
  if (engine::net::Network::IsServer()) initializeServerValues();
  if (!showsClock()) return;
  if (TimeAttackManagerState* s = state(); s != nullptr && !_hasAddedStateCallbacks) {
    _hasAddedStateCallbacks = true;
    s->AddCallback("TimeLeft", engine::Delegate<void()>::Bind(this, &TimeAttackManager::onTimeLeftChanged));
    s->AddCallback("HasCountdownStarted",
                   engine::Delegate<void()>::Bind(this, &TimeAttackManager::onCountdownStartedChanged));
  }
  if (TimeAttackUI* ui = timeAttackUI()) ui->Show();
}

// Also the handler for GameRestarted, so it runs many times: the time and the started flag are
// reset on each call, while the listeners are added once. If the event manager is missing, the
// flag stays false and a later call tries again.
void TimeAttackManager::initializeServerValues() {
  _serverTimeLeft = StartTime;
  if (TimeAttackManagerState* s = state()) {
    s->SetTimeLeft(wholeSecondsUp(StartTime));
    s->SetHasCountdownStarted(false);
  }
  if (_hasAddedServerEventListeners) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  _hasAddedServerEventListeners = true;
  events->AddEventListener<Character*>(GlobalEvents::CharacterKilled, engine::Delegate<void(Character*)>::Bind(
                                                                          this, &TimeAttackManager::onCharacterKilled));
  events->AddEventListener(GlobalEvents::TeamRevivedServer,
                           GlobalEventManager::Callback::Bind(this, &TimeAttackManager::onTeamRevived));
  events->AddEventListener(GlobalEvents::ArenaLiftArrivedAtArena,
                           GlobalEventManager::Callback::Bind(this, &TimeAttackManager::onLiftArrivedAtArena));
  events->AddEventListener(GlobalEvents::GameRestarted,
                           GlobalEventManager::Callback::Bind(this, &TimeAttackManager::initializeServerValues));
  events->AddEventListener(GlobalEvents::CloneActivated,
                           GlobalEventManager::Callback::Bind(this, &TimeAttackManager::onCloneActivated));
}

// Must mirror the list in initializeServerValues, with the same object and method bound for each
// event. Clearing the flag first makes repeated calls harmless.
void TimeAttackManager::removeServerListeners() {
  if (!_hasAddedServerEventListeners) return;
  _hasAddedServerEventListeners = false;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  events->RemoveEventListener<Character*>(
      GlobalEvents::CharacterKilled,
      engine::Delegate<void(Character*)>::Bind(this, &TimeAttackManager::onCharacterKilled));
  events->RemoveEventListener(GlobalEvents::TeamRevivedServer,
                              GlobalEventManager::Callback::Bind(this, &TimeAttackManager::onTeamRevived));
  events->RemoveEventListener(GlobalEvents::ArenaLiftArrivedAtArena,
                              GlobalEventManager::Callback::Bind(this, &TimeAttackManager::onLiftArrivedAtArena));
  events->RemoveEventListener(GlobalEvents::GameRestarted,
                              GlobalEventManager::Callback::Bind(this, &TimeAttackManager::initializeServerValues));
  events->RemoveEventListener(GlobalEvents::CloneActivated,
                              GlobalEventManager::Callback::Bind(this, &TimeAttackManager::onCloneActivated));
}

void TimeAttackManager::SimulateOwner() {
  const GameFlowManager* flow = GameFlowManager::Instance();
  const TimeAttackManagerState* s = state();
  // Time drains only during an undecided round, and only after the lift has started the countdown.
  if (flow != nullptr && s != nullptr && flow->HasRoundStarted() && !flow->HasWonRound() && !flow->HasLostRound() &&
      s->HasCountdownStarted())
    addTimeServer(-simulationStepSeconds());
  if (AutoLaserTrigger) {
    // Checked on every step, even when the clock stands still, so time gained after reaching zero
    // or a restart switches the trigger off again.
    const bool outOfTime = _serverTimeLeft <= 0.0f;
    if (AutoLaserTrigger->activeSelf() != outOfTime) AutoLaserTrigger->SetActive(outOfTime);
  }
}

// The float is clamped at zero, so no debt builds up that a later bonus would have to pay off. The
// state is written only when the rounded value changes: going from 30.0 to 29.98 still gives 30,
// so a draining clock sends about one update per second instead of one per tick.
void TimeAttackManager::addTimeServer(float seconds) {
  _serverTimeLeft = std::max(0.0f, _serverTimeLeft + seconds);
  if (TimeAttackManagerState* s = state()) {
    const int whole = wholeSecondsUp(_serverTimeLeft);
    if (s->TimeLeft() != whole) s->SetTimeLeft(whole);
  }
}

void TimeAttackManager::onCharacterKilled(Character* killed) {
  const TimeAttackManagerState* s = state();
  if (_isDetached || killed == nullptr || s == nullptr || !s->HasCountdownStarted()) return;
  if (killed->IsNeutral) return;
  // An AI-controlled character on the player team is not excluded here, so its death adds time
  // just as an enemy's does.
  const bool humanPlayer = killed->IsPlayerTeam && !killed->IsDetached() && !killed->IsAIControlled();
  if (humanPlayer) return;
  // At 5 s or less a kill brings the clock to just above the danger zone.
  if (_serverTimeLeft <= 5.0f) {
    // The configured kill bonus is not used in this case: 3.2 s becomes 8.2 s, and the shared
    // value goes from 4 to 9.
    addTimeServer(5.0f);
  } else {
    addTimeServer(engine::net::Network::IsSinglePlayer() ? TimeAddedPerEnemyKillSingleplayer : TimeAddedPerEnemyKill);
  }
}

// Unlike a kill, a revive or a clone adds its time even if the countdown has not started yet.
void TimeAttackManager::onTeamRevived() {
  if (!_isDetached) addTimeServer(TimeAddedOnTeamRevive);
}

void TimeAttackManager::onCloneActivated() {
  if (!_isDetached) addTimeServer(TimeAddedForClone);
}

// Only the first arrival after a reset has an effect; later arrivals find the flag already set.
void TimeAttackManager::onLiftArrivedAtArena() {
  TimeAttackManagerState* s = state();
  if (s != nullptr && !s->HasCountdownStarted()) s->SetHasCountdownStarted(true);
}

// The event carries no value. After detaching it is held back, since GetTimeLeft would then answer
// -1.
void TimeAttackManager::onTimeLeftChanged() {
  if (_isDetached) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->Dispatch(GlobalEvents::TimeAttackTimeLeftChanged);
}

// Acts on the change from false to true. A restart sets the flag back to false, so the next lift
// arrival shows the UI again.
void TimeAttackManager::onCountdownStartedChanged() {
  const TimeAttackManagerState* s = state();
  const bool started = s != nullptr && s->HasCountdownStarted();
  if (started && !_lastCountdownStarted) {
    if (TimeAttackUI* ui = timeAttackUI()) ui->Show();
  }
  _lastCountdownStarted = started;
}

// Marking the object detached first makes GetTimeLeft and the bonus handlers stop using the state.
void TimeAttackManager::Detached() {
  _isDetached = true;
  removeServerListeners();
}

// Covers an object destroyed without a detach; after a detach the call does nothing.
void TimeAttackManager::OnDestroy() { removeServerListeners(); }
