/*
 * Pulls or pushes living robots within range in timed pulses. On a running server MagnetSpawner
 * creates the networked magnet, writes its settings into the replicated MagnetState, hands
 * strength and timing to Initialize and then removes itself. FixedUpdate times the pulses, and
 * pushObjects emits particles on server and clients but changes velocities on the server alone.
 * Callbacks set in Attached keep the particle objects in step with the state.
 */
#include "arena/Magnet.h"

#include "arena/hazards/HazardModel.h"
#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/net/NetSession.h"
#include "engine/net/NetworkModule.h"
#include "flow/GameModeManager.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/NetworkInternal_User.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"

using engine::Vector3;
using engine::net::Network;

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(MagnetSpawner, void,
                                  ({VORNAK_FIELD(MagnetSpawner, StartActive, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(MagnetSpawner, Range, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(MagnetSpawner, AccelerationPerPulse, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(MagnetSpawner, WaitBetweenPulses, IncludeInLevelEditor::Plain()),
                                    VORNAK_FIELD(MagnetSpawner, OverrideVelocityEachPulse,
                                                 IncludeInLevelEditor::Plain())}),
                                  ({}))

namespace {

// Clients know no pulse wait; their particle bursts are held to one a second.
constexpr float kClientBurstInterval = 1.0f;

// The bool exists only so that static initialisation runs the lambda, which adds RegisterWith to
// the session setup steps.
const bool kRegistersMagnetTemplate = [] {
  NetworkInternal_User::AddSetupStep(&Magnet::RegisterWith);
  return true;
}();

}  // namespace

const engine::Template& Magnet::ObjectTemplate() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const engine::Template magnet("Hazards/Magnet", [](engine::GameObject& root, const engine::TemplateValues& v) {
    auto* m = root.AddComponent<Magnet>();
    m->DefaultScale = v.GetFloat("DefaultScale", 50.0f);
    m->ParticlesToEmit = v.GetInt("ParticlesToEmit", 20);
    engine::GameObject* attraction = engine::GameObject::Create("AttractionParticles", root.transform());
    m->AttractionParticleSystem = attraction->AddComponent<engine::ParticleSystem>();
    engine::GameObject* repulsion = engine::GameObject::Create("RepulsionParticles", root.transform());
    m->RepulsionParticleSystem = repulsion->AddComponent<engine::ParticleSystem>();
    HazardModel::Add(root, v);
  });
  return magnet;
}

void Magnet::RegisterWith(engine::net::NetSession& session) {
  engine::net::RegisterObjectTemplate(session, NetTemplates::Magnet, MagnetState_Meta::Instance().typeKey(),
                                      ObjectTemplate());
}

// Works out one pulse without touching a robot. pushObjects applies the same rule with its own
// code, so a change to one belongs in both. With the magnet at (10, 0, 0), the robot at the origin
// moving at (0, 0, 3), a range of 50 and a strength of 4, the result is (4, 0, 3), or (4, 0, 0)
// when overriding. Strength does not fall with distance, and a negative one repels.
Vector3 Magnet::VelocityAfterPulse(const IMagnetState& s, const Vector3& magnet, const Vector3& robot,
                                   const Vector3& velocity, float accelerationPerPulse) {
  if (!s.IsActive()) return velocity;
  const Vector3 d = magnet - robot;
  const float distance = d.magnitude();
  if (distance > s.Range()) return velocity;
  // A robot practically on the magnet has no usable direction; zero avoids dividing by a vanishing
  // distance. When overriding, the result is a standstill.
  const Vector3 direction = distance <= 1e-5f ? Vector3::zero() : d / distance;
  const Vector3 pulse = direction * accelerationPerPulse;
  return s.OverrideVelocityEachPulse() ? pulse : velocity + pulse;
}

void Magnet::Initialize(float accelerationPerPulse, float waitBetweenPulses, float timeToLive) {
  _accelerationPerPulse = accelerationPerPulse;
  _waitBetweenPulses = waitBetweenPulses;
  // Turns a lifetime into a deadline in server time: 30 seconds given at time 100 becomes 130.
  // Zero or less means no deadline, stored as -1.
  _timeToDestroy = timeToLive > 0.0f ? TimeManager::GetNetworkServerTime() + timeToLive : -1.0f;
}

void Magnet::Attached() {
  _isDetached = false;
  if (MagnetState* s = state()) {
    s->AddCallback("IsActive", engine::Delegate<void()>::Bind(this, &Magnet::refreshParticles));
    s->AddCallback("Acceleration", engine::Delegate<void()>::Bind(this, &Magnet::refreshParticles));
    s->AddCallback("Range", engine::Delegate<void()>::Bind(this, &Magnet::rescale));
  }
  // The server applies the state's present values at once, while clients rely on the callbacks
  // above.
  if (Network::IsServer()) {
    rescale();
    refreshParticles();
  }
}

void Magnet::rescale() {
  const MagnetState* s = state();
  // The negated comparison also turns away NaN, besides the zero that would break the division
  // below.
  if (s == nullptr || !(DefaultScale > 0.0f)) return;
  // DefaultScale is the range at which the particles have their normal size: with 50, a range of
  // 100 doubles them and 25 halves them.
  const float scale = s->Range() / DefaultScale;
  for (engine::ParticleSystem* particles : {AttractionParticleSystem.get(), RepulsionParticleSystem.get()})
    if (particles != nullptr) particles->transform()->SetLocalScale(Vector3(scale, scale, scale));
}

void Magnet::refreshParticles() {
  const MagnetState* s = state();
  if (s == nullptr) return;
  if (engine::ParticleSystem* particles = AttractionParticleSystem.get())
    particles->gameObject()->SetActive(ShowsAttraction(*s));
  if (engine::ParticleSystem* particles = RepulsionParticleSystem.get())
    particles->gameObject()->SetActive(ShowsRepulsion(*s));
}

void Magnet::FixedUpdate() {
  const float serverTime = TimeManager::GetNetworkServerTime();
  if (serverTime > _timeOfLastPulse + _waitBetweenPulses) {
    pushObjects();
    // Counted from the step that ran, not from when the pulse was due, so a late step causes no
    // burst of catch-up pulses. It also advances while the magnet is inactive, so one switched on
    // may wait up to a full interval.
    _timeOfLastPulse = serverTime;
  }
  if (_timeToDestroy > 0.0f && serverTime > _timeToDestroy && Network::IsServer()) {
    // Cleared first, so a further step before the object is gone does not ask for its removal
    // again.
    _timeToDestroy = -1.0f;
    if (engine::net::NetEntity* magnetEntity = entity())
      Network::Destroy(magnetEntity);
    else
      engine::Destroy(gameObject());
  }
}

void Magnet::pushObjects() {
  const MagnetState* s = state();
  if (_isDetached || s == nullptr || !s->IsActive()) return;
  const float now = TimeManager::GetNetworkServerTime();
  // The server emits with each pulse, a client at most once a second.
  if (Network::IsServer() || now - _timeOfLastParticleBurst >= kClientBurstInterval) {
    _timeOfLastParticleBurst = now;
    // A strength of exactly 0 falls on the repulsion side.
    engine::ParticleSystem* particles =
        s->Acceleration() > 0.0f ? AttractionParticleSystem.get() : RepulsionParticleSystem.get();
    if (particles != nullptr) particles->Emit(ParticlesToEmit);
  }
  // Clients stop here; robots' velocities are changed on the server only.
  if (!Network::IsServer()) return;
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (tracker == nullptr) return;
  const Vector3 at = transform()->position();
  for (Character* robot : tracker->GetAllLivingCharacters()) {
    if (robot == nullptr) continue;
    const Vector3 d = at - robot->transform()->position();
    const float distance = d.magnitude();
    if (distance > s->Range()) continue;
    const Vector3 direction = distance <= 1e-5f ? Vector3::zero() : d / distance;
    // Overriding discards all earlier motion, falling included. Otherwise pulses add up: three of
    // strength 4 in one direction contribute 12.
    if (s->OverrideVelocityEachPulse())
      robot->SetVelocity(direction * _accelerationPerPulse);
    else
      robot->AddVelocity(direction * _accelerationPerPulse);
  }
}

// ---- the spawner -------------------------------------------------------------------------------

void MagnetSpawner::Awake() {
  if (!GameModeManager::IsInLevelEditorOrTakingScreenshots())
    if (engine::Transform* sphere = PreviewRangeSphere.get()) sphere->gameObject()->SetActive(false);
}

void MagnetSpawner::Start() {
  if (GameModeManager::IsInLevelEditorOrTakingScreenshots()) return;
  if (Network::IsRunning() && Network::IsServer()) {
    if (engine::net::NetEntity* created = Network::Instantiate(NetTemplates::Magnet, transform()->position())) {
      if (auto* s = dynamic_cast<MagnetState*>(created->state())) {
        // The state is filled before RefreshFromState below, which needs these values to size and
        // show the particles.
        s->SetIsActive(StartActive);
        s->SetRange(Range);
        s->SetAcceleration(AccelerationPerPulse);
        s->SetOverrideVelocityEachPulse(OverrideVelocityEachPulse);
      }
      if (engine::GameObject* object = created->gameObject()) {
        object->transform()->SetPosition(transform()->position());
        if (Magnet* magnet = object->GetComponent<Magnet>()) {
          // Strength goes to both places: the state's copy picks the particles, this one drives
          // the velocities. The wait is passed only here, and -1 means the magnet never expires.
          magnet->Initialize(AccelerationPerPulse, WaitBetweenPulses, -1.0f);
          // The server hears no callbacks of its own writes until it sends.
          magnet->RefreshFromState();
        }
      }
    }
  }
  // Reached on clients too, which create no magnet themselves. Once the spawner is gone, its
  // fields no longer influence the magnet.
  engine::Destroy(gameObject());
}

void MagnetSpawner::Update() {
  if (!GameModeManager::IsInLevelEditor()) return;
  // Range is a radius and the scale a diameter, so a Range of 50 gives 100. Set on every update,
  // so edits to Range show at once.
  if (engine::Transform* sphere = PreviewRangeSphere.get())
    sphere->SetLocalScale(Vector3(2.0f * Range, 2.0f * Range, 2.0f * Range));
}
