/*
 * Runs the look and sound of a beam through warm-up and firing. SetWarmupBlinking shows the glow,
 * SetActive swaps it for the beam and starts the hum, and Update flips the glow while warming up
 * and calls Stretch in both phases. Stretch fits the beam to what it hits and, once firing, also
 * leaves fire and moves the hum along the beam. The _isWarmingUp flag decides which part runs, and
 * OnDisable ends the hum.
 */
#include "combat/abilities/EnergyLaser.h"

#include <limits>

#include "arena/GlobalFireParticleSystem.h"
#include "core/CacheManager.h"
#include "core/TimeManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "core/audio/WorldAudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "online/AntiSpawnCampSphere.h"
#include "robots/CharacterTracker.h"
#include "robots/Tags.h"

namespace {

// Either of these may be null, so callers test both before playing a clip; the beam works on
// without sound.
AudioManager* Audio() { return AudioManager::Instance(); }
const AudioLibrary* Library() { return AudioLibrary::Instance(); }

// The fallback is used unchecked and must not be null; callers pass their own transform.
engine::Vector3 PositionOf(const engine::Ref<engine::Transform>& t, const engine::Transform* fallback) {
  return t ? t->position() : fallback->position();
}

}  // namespace

void EnergyLaser::SetAll(const std::vector<engine::Ref<engine::Transform>>& transforms, bool active) {
  for (const engine::Ref<engine::Transform>& t : transforms)
    if (t) t->gameObject()->SetActive(active);
}

void EnergyLaser::SetWarmupBlinking() {
  _isWarmingUp = true;
  if (engine::GameObject* warmup = ShowOnWarmup.get()) warmup->SetActive(true);
  SetAll(ShowOnActive, false);
  // The glow starts lit, so the first flip, one interval from now, turns it off.
  _nextBlinkFlip = TimeManager::GetNetworkServerTime() + TimeBetweenBlinkFlips;
  AudioManager* audio = Audio();
  const AudioLibrary* library = Library();
  if (audio != nullptr && library != nullptr)
    audio->PlayClipAtPosition(library->LaserWarmup, PositionOf(CylinderScaleBase, transform()), 0.0f, false, 2.0f);
}

void EnergyLaser::BlinkWarmingUp() {
  engine::GameObject* warmup = ShowOnWarmup.get();
  if (warmup == nullptr) return;
  warmup->SetActive(!warmup->activeSelf());
  // The beep belongs to the flips that light the glow. At 0.15 s per flip that is one beep about
  // every 0.3 s.
  if (!warmup->activeSelf()) return;
  AudioManager* audio = Audio();
  const AudioLibrary* library = Library();
  if (audio == nullptr || library == nullptr) return;
  if (WorldAudioSource* beep = audio->PlayClipAtPosition(library->LaserWarmupBeep,
                                                         PositionOf(CylinderScaleBase, transform()), 0.0f, false, 2.0f))
    beep->SetDopplerLevel(0.0f);
}

void EnergyLaser::SetActive() {
  _isWarmingUp = false;
  SetAll(ShowOnActive, true);
  if (engine::GameObject* warmup = ShowOnWarmup.get()) warmup->SetActive(false);
  // Resetting the count gives a new firing its free initial fires again.
  _numGroundParticles = 0;
  AudioManager* audio = Audio();
  const AudioLibrary* library = Library();
  if (audio != nullptr && library != nullptr) {
    const engine::Vector3 base = PositionOf(CylinderScaleBase, transform());
    // The source is kept because Stretch moves it and OnDisable fades it out; the turn-on sound
    // below is left to play out by itself.
    _laserOnIdleClip = audio->PlayClipAtPosition(library->LaserOnIdle, base);
    if (WorldAudioSource* idle = _laserOnIdleClip.get()) idle->SetMinDistance(0.5f);
    audio->PlayClipAtPosition(library->LaserTurnOn, base, 0.0f, false, 2.0f);
  }
  _hasPlayedFlyBySound = false;
}

void EnergyLaser::Update() {
  if (_isWarmingUp && TimeManager::GetNetworkServerTime() > _nextBlinkFlip) {
    BlinkWarmingUp();
    // Counted from now, not from the missed due time, so a slow frame causes one flip and not a
    // burst of them.
    _nextBlinkFlip = TimeManager::GetNetworkServerTime() + TimeBetweenBlinkFlips;
  }
  Stretch();
}

void EnergyLaser::Stretch() {
  engine::Transform* base = CylinderScaleBase.get();
  engine::Transform* tip = CylinderTip.get();
  if (base == nullptr || tip == nullptr) return;
  const engine::Vector3 basePosition = base->position();
  const engine::Vector3 tipPosition = tip->position();
  const engine::Vector3 scale = base->localScale();
  // The inverted mask hits every layer but this one.
  const int mask = ~engine::LayerMask::GetMask("IgnoreDuringTwitchSpawnRaycast");
  // Triggers are included because a spawn-protection sphere is recognised below by its trigger
  // collider. At most kMaxBeamHits hits are stored, and the loop searches them for the nearest
  // without relying on their order.
  const int count = engine::Physics::RaycastNonAlloc(basePosition, base->up(), _hits, engine::Physics::kInfinity, mask,
                                                     engine::QueryTriggerInteraction::Collide);
  const engine::RaycastHit* nearest = nullptr;
  for (int i = 0; i < count; ++i) {
    const engine::RaycastHit& hit = _hits[static_cast<std::size_t>(i)];
    engine::Collider* collider = hit.collider();
    if (collider == nullptr) continue;
    const bool counts = Tags::IsEnvironment(collider->tag()) ||
                        (collider->isTrigger() && collider->GetComponent<AntiSpawnCampSphere>() != nullptr);
    if (counts && (nearest == nullptr || hit.distance() < nearest->distance())) nearest = &hit;
  }
  // With nothing to hit, the beam keeps its last length.
  if (nearest == nullptr) return;
  const engine::Vector3 point = nearest->point();
  const float reach = (basePosition - tipPosition).magnitude();
  // Scales in proportion to the present world length, so a scaled parent does no harm: with y
  // scale 4, a reach of 8 and a wall 10 away the new scale is 4 * 10 / 8 = 5, which reaches 10.
  // The test avoids dividing by a reach of zero.
  if (reach > 1e-6f) base->SetLocalScale({scale.x, scale.y * (basePosition - point).magnitude() / reach, scale.z});
  if (_isWarmingUp) return;
  // The first AllowInitialGroundParticles fires are placed unconditionally; later ones need the
  // hit point to have moved farther than a distance drawn anew from the range. Returning here also
  // skips the sound code below, so the hum moves in the frames that leave a fire.
  if (_numGroundParticles >= AllowInitialGroundParticles &&
      (point - _lastGroundParticleLocation).magnitude() <= MinDistanceBetweenGroundParticles.GetRandomValue())
    return;
  GlobalFireParticleSystem::CreateGroundImpactVFX(point);
  _lastGroundParticleLocation = point;
  ++_numGroundParticles;

  WorldAudioSource* idle = _laserOnIdleClip.get();
  const CharacterTracker* tracker = CharacterTracker::Instance();
  const engine::Transform* player = tracker != nullptr ? tracker->GetPlayerTransform() : nullptr;
  if (idle == nullptr || player == nullptr) return;
  const engine::Vector3 beam = point - basePosition;
  const float length = beam.magnitude();
  if (length <= 1e-6f) return;
  const float playerDistance = (player->position() - basePosition).magnitude();
  // The point on the beam's line as far from the base as the player is: for a player 5 units away,
  // 5 units along the beam. As the beam swings towards the player this point closes in on them.
  const engine::Vector3 onBeam = basePosition + beam / length * playerDistance;
  idle->transform()->SetPosition(onBeam);
  if (!_hasPlayedFlyBySound && (onBeam - player->position()).magnitude() < MinDistanceForFlyBySound) {
    // Set before the length is tested, so a beam too short for the sound also uses up its one
    // chance per firing.
    _hasPlayedFlyBySound = true;
    if (length > MinDistanceForFlyBySound) {
      AudioManager* audio = Audio();
      const AudioLibrary* library = Library();
      if (audio != nullptr && library != nullptr) {
        if (WorldAudioSource* flyBy = audio->PlayClipAtPosition(library->LaserFlyBy, tip->position()))
          flyBy->SetDopplerLevel(0.0f);
      }
    }
  }
}

void EnergyLaser::OnDisable() {
  if (WorldAudioSource* idle = _laserOnIdleClip.get()) idle->FadeOut(0.1f);
  _laserOnIdleClip = nullptr;
}
