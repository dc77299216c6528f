#pragma once
// The energy laser's beam: it warms up blinking with a rising beep, then
// shows its beam, hums, stretches every frame to the first wall or
// spawn-protection sphere along its axis, leaves fire where it meets the
// ground and sweeps past the player with a fly-by sound. Its damaging part is
// a moving laser impact area.
#include <array>
#include <vector>

#include "core/util/MinMaxRange.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/RaycastHit.h"

class MovingLaserImpactArea;
class WorldAudioSource;

class EnergyLaser : public engine::Behaviour {
 public:
  static constexpr int kMaxBeamHits = 64;

  float TimeBetweenBlinkFlips = 0.15f;
  MinMaxRange MinDistanceBetweenGroundParticles{0.4f, 0.8f};
  int AllowInitialGroundParticles = 2;
  // The beam's base: its up axis is the beam, its local y scale the length.
  engine::Ref<engine::Transform> CylinderScaleBase;
  engine::Ref<engine::Transform> CylinderTip;
  engine::Ref<MovingLaserImpactArea> MeleeImpactArea;
  float MinDistanceForFlyBySound = 3.0f;
  std::vector<engine::Ref<engine::Transform>> ShowOnActive;
  engine::Ref<engine::GameObject> ShowOnWarmup;

  // From warm-up to firing.
  void SetActive();
  void SetWarmupBlinking();
  void BlinkWarmingUp();
  static void SetAll(const std::vector<engine::Ref<engine::Transform>>& transforms, bool active);

  bool IsWarmingUp() const { return _isWarmingUp; }
  int GetNumGroundParticles() const { return _numGroundParticles; }
  // One stretch of the beam (what every frame does).
  void Stretch();

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool _isWarmingUp = false;
  float _nextBlinkFlip = 0.0f;
  engine::Vector3 _lastGroundParticleLocation;
  int _numGroundParticles = 0;
  engine::Ref<WorldAudioSource> _laserOnIdleClip;
  bool _hasPlayedFlyBySound = false;
  std::array<engine::RaycastHit, kMaxBeamHits> _hits{};
};
