/*
 * Fires flame jets on a timetable that each peer works out for itself from one shared start time.
 * The server sets that time in Activate and sends it to the clients, and again to a client that
 * loads the level later. FixedUpdate then turns server time into a jet number and, when the number
 * grows, plays the flame and sound and schedules the switching of the fire trigger. Messages are
 * matched to traps by an id that must come out the same on every peer.
 */
#include "arena/hazards/FireTrap.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/net/NetSession.h"
#include "flow/GameModeManager.h"
#include "flow/levels/LevelManager.h"
#include "levels/objects/ObjectPlacedInLevel.h"
#include "modes/GameFlow1v1Manager.h"
#include "net/schema/events/ClientLoadedLevelEvent.h"
#include "net/schema/events/FireTrapStartTimeEvent.h"

using engine::net::Network;

namespace {

// A trap placed without a level object still needs an id every peer agrees
// on: one derived from where it stands (to the centimetre), negative so it
// never meets a level object's index.
int placementDerivedIndex(const engine::Vector3& position) {
  // Unsigned arithmetic wraps by definition, so the result is the same on each peer. Any change to
  // these steps must reach all peers together, or their ids stop matching.
  std::uint32_t hash = 2166136261u;
  for (const float axis : {position.x, position.y, position.z}) {
    // Rounding absorbs tiny differences in position: 1.001 and 0.999 both become 100. Two such
    // traps within the same centimetre on all axes would share an id.
    const auto centimetres = static_cast<std::int64_t>(std::llround(static_cast<double>(axis) * 100.0));
    for (int shift = 0; shift < 64; shift += 8) {
      hash ^= static_cast<std::uint32_t>((centimetres >> shift) & 0xff);
      hash *= 16777619u;
    }
  }
  // The mask leaves 0 to 2^30 - 1, so the id lies between -1 and -2^30 and cannot overflow.
  return -1 - static_cast<int>(hash & 0x3fffffffu);
}

bool isServerOrConnectedClient() {
  if (!Network::IsRunning()) return false;
  return Network::IsServer() || (Network::IsClient() && Network::IsConnected());
}

}  // namespace

// Counts the jets since the start, with jet 0 at start plus offset. For a start of 100, an offset
// of 1 and 3 seconds between jets, time 101 gives 0 and 107.5 gives 2.
int FireTrap::GetJetIndex(float serverTime) const {
  const double quotient = (static_cast<double>(serverTime) - static_cast<double>(_startServerTime) -
                           static_cast<double>(InitialTimeOffset)) /
                          static_cast<double>(TimeBetweenJets);
  // Rounds down, not towards zero: at time 100.5 in that example the quotient is about -0.17,
  // which must become -1, or jet 0 would fire before its offset had passed.
  const double jet = std::floor(quotient);
  // A zero interval gives an infinite or undefined quotient. INT_MIN is never greater than the
  // last jet fired, so such a trap stays quiet.
  if (!std::isfinite(jet) || jet < static_cast<double>(INT_MIN) || jet > static_cast<double>(INT_MAX)) return INT_MIN;
  return static_cast<int>(jet);
}

// The level object is looked for on the trap itself, then on its parents. The fallback uses the
// current position, so the trap must stand in the same place on each peer.
int FireTrap::GetUniqueLevelID() const {
  const ObjectPlacedInLevel* placed = GetComponent<ObjectPlacedInLevel>();
  if (placed == nullptr) placed = GetComponentInParent<ObjectPlacedInLevel>();
  return placed != nullptr ? placed->GetUniqueIndex() : placementDerivedIndex(transform()->position());
}

void FireTrap::Start() {
  _animator = GetComponent<engine::Animator>();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener(GlobalEvents::ArenaLiftArrivedAtArena,
                             engine::Delegate<void()>::Bind(this, &FireTrap::onLiftArrivedAtArena));
    events->AddEventListener(GlobalEvents::Multiplayer1v1GameProgressUpdated,
                             engine::Delegate<void()>::Bind(this, &FireTrap::onDuelProgressUpdated));
    events->AddEventListener(GlobalEvents::LevelDefeated,
                             engine::Delegate<void()>::Bind(this, &FireTrap::onLevelDefeated));
    _addedEventListeners = true;
    setTriggerActive(false);
  }
  // Drawn on each peer separately; the pitch is not part of what is shared.
  _currentTrapBasePitch = engine::Random::Range(1.0f - PerTrapPitchVariation, 1.0f + PerTrapPitchVariation);
  // One below the first jet, so that jet 0 counts as new.
  _lastFireActivationIndex = -1;
  const LevelManager* levels = LevelManager::Instance();
  // Levels that hide the arena begin their timetable here instead of waiting for one of the events
  // above. On a client the call does nothing, since Activate is for the server.
  if (!GameModeManager::IsInLevelEditor() && levels != nullptr && levels->IsCurrentLevelHidingTheArena()) Activate();
}

void FireTrap::OnDestroy() {
  if (!_addedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->RemoveEventListener(GlobalEvents::ArenaLiftArrivedAtArena,
                                engine::Delegate<void()>::Bind(this, &FireTrap::onLiftArrivedAtArena));
    events->RemoveEventListener(GlobalEvents::Multiplayer1v1GameProgressUpdated,
                                engine::Delegate<void()>::Bind(this, &FireTrap::onDuelProgressUpdated));
    events->RemoveEventListener(GlobalEvents::LevelDefeated,
                                engine::Delegate<void()>::Bind(this, &FireTrap::onLevelDefeated));
  }
  _addedEventListeners = false;
}

void FireTrap::setTriggerActive(bool active) {
  if (engine::GameObject* trigger = FireTrigger.get()) trigger->SetActive(active);
}

void FireTrap::Activate() {
  // Several events can lead here, and a second call must not move the start time the clients
  // already have.
  if (!Network::IsServer() || _isActivated) return;
  _startServerTime = TimeManager::GetNetworkServerTime();
  _isActivated = true;
  setTriggerActive(false);
  sendStartTime(nullptr);
}

// A null connection means all clients; otherwise only that one is told.
void FireTrap::sendStartTime(engine::net::NetConnection* connection) {
  if (Network::IsSinglePlayer()) return;
  FireTrapStartTimeEvent* startTime = connection != nullptr
                                          ? FireTrapStartTimeEvent::Create(connection)
                                          : FireTrapStartTimeEvent::Create(engine::net::GlobalTargets::AllClients);
  if (startTime == nullptr) return;
  startTime->SetProperties(GetUniqueLevelID(), _startServerTime);
  startTime->Send();
}

void FireTrap::onDuelProgressUpdated() {
  const GameFlow1v1Manager* duel = GameFlow1v1Manager::Instance();
  // Other stages of the duel raise the same event and are ignored.
  if (duel != nullptr && duel->IsProgress(MatchProgress1v1::Fighting)) Activate();
}

void FireTrap::onLevelDefeated() {
  _isActivated = false;
  // FixedUpdate stops working once the trap is inactive, so a trigger left on here would go on
  // burning.
  setTriggerActive(false);
}

// Brings a client that finished loading after activation onto the running timetable.
void FireTrap::OnEvent(ClientLoadedLevelEvent& evnt) {
  if (!Network::IsServer() || !_isActivated || evnt.FromSelf()) return;
  if (engine::net::NetConnection* client = evnt.raisedBy()) sendStartTime(client);
}

void FireTrap::OnEvent(FireTrapStartTimeEvent& evnt) {
  // Only the server sets the schedule.
  const engine::net::NetSession* session = Network::session();
  if (session == nullptr || !session->IsClient() || evnt.FromSelf() || evnt.raisedBy() == nullptr ||
      evnt.raisedBy() != session->server())
    return;
  // Each trap gets every start message and keeps only the one with its own id.
  if (evnt.UniqueLevelID() != GetUniqueLevelID()) return;
  const float start = evnt.StartServerTime();
  // A start that is not a finite number would spoil every later jet calculation, so the old
  // timetable stays.
  if (!std::isfinite(start)) return;
  _startServerTime = start;
  _isActivated = true;
  // Jets already begun are marked as played: a client that hears this during jet 4 first fires at
  // jet 5 instead of starting 4 halfway through.
  _lastFireActivationIndex = GetJetIndex(TimeManager::GetNetworkServerTime());
}

void FireTrap::FixedUpdate() {
  if (!_isActivated || !isServerOrConnectedClient()) return;
  const float t = TimeManager::GetNetworkServerTime();
  const int jet = GetJetIndex(t);
  // If a stall skips several jets, say from 3 to 6, only one flame is played, for the latest.
  if (jet > _lastFireActivationIndex) {
    _lastFireActivationIndex = jet;
    if (engine::ParticleSystem* flame = FireParticles.get()) flame->Play();
    if (UsePointLight)
      if (engine::Animator* animator = _animator.get()) animator->Play("Fire");
    // Both times count from the ignition. With a delay of 0.3 and a duration of 1.5, a flame lit
    // at 20 burns robots from about 20.3 to 21.5, not for 1.5 seconds after the trigger comes on.
    _timeToActivateTrigger = t + DelayBeforeTrigger;
    _timeToDisableTrigger = t + FireTriggerDuration;
    AudioManager* audio = AudioManager::Instance();
    const AudioLibrary* library = AudioLibrary::Instance();
    _currentTrapAudio = audio != nullptr && library != nullptr
                            ? audio->PlayClipAtTransform(library->FireTrapIgnition, transform(), 0.0f, false,
                                                         TrapAudioDropOffMultiplier, 1.0f)
                            : nullptr;
    if (WorldAudioSource* ignition = _currentTrapAudio.get())
      if (engine::AudioSource* source = ignition->GetAudioSource())
        // The trap's own pitch varied per flame: base times the flame's variation.
        source->SetPitch(_currentTrapBasePitch *
                         engine::Random::Range(1.0f - PerFlamePitchVariation, 1.0f + PerFlamePitchVariation));
  }
  const engine::GameObject* trigger = FireTrigger.get();
  if (_timeToActivateTrigger > 0.0f && t > _timeToActivateTrigger && trigger != nullptr && !trigger->activeSelf()) {
    setTriggerActive(true);
    // Clears the pending activation; left in place, it would turn the trigger on again right after
    // the switch-off below.
    _timeToActivateTrigger = -1.0f;
  }
  if (t > _timeToDisableTrigger && trigger != nullptr && trigger->activeSelf()) {
    // The ignition sound fades with the end of the burning, not with the end of the flame effect.
    if (WorldAudioSource* ignition = _currentTrapAudio.get()) ignition->FadeOut(0.25f);
    setTriggerActive(false);
  }
}

// Hands the spawner's timing to the first trap found, on the instance itself or else among its
// children. The trap reads both values each time it works out a jet, so they take effect without a
// restart.
void FireTrapSpawner::OnTemplateInstantiated(engine::GameObject& instance) {
  FireTrap* trap = instance.GetComponent<FireTrap>();
  if (trap == nullptr) trap = instance.GetComponentInChildren<FireTrap>();
  if (trap == nullptr) return;
  trap->TimeBetweenJets = TimeBetweenJets;
  trap->InitialTimeOffset = InitialTimeOffset;
}
