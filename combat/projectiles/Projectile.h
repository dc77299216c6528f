#pragma once
// The base of every shot that flies in a straight line: arrows, bullets, flame
// shots and the space-combat guns. Its flight is not simulated by physics: the
// position is its start position plus its velocity times the network server
// frames since the start, so every peer that knows the start places it at the
// same point in the same frame. Robots blocking with a sword and level objects
// that repel shots can send it back; it ends on the environment, on a hit that
// ends it, or when its time to live runs out, and then returns to its pool.
#include "core/audio/AudioLibrary.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "voxels/bodyparts/FireType.h"

namespace engine {
class Collider;
class TrailRenderer;
}  // namespace engine

class Character;
class FirstPersonMover;
class SwordBlockArea;
struct FireSpreadDefinition;

class Projectile : public engine::Behaviour {
 public:
  // Designer-set.
  float VelocityMagnitude = 30.0f;
  float TimeToLive = 0.0f;
  float DeflectKnockBackVelocity = 5.0f;
  float DeflectKnockBackDistance = 0.5f;
  float RangeToMakeFlyBySound = 6.0f;
  bool CanBeDeflected = true;
  bool PassThroughEnvironment = false;
  engine::Ref<engine::Collider> MainCollider;

  // The frame that drives flights: the network server frame while a session
  // runs, the engine's frame count otherwise.
  static int GetCurrentFrame();

  virtual void SetInactive();
  // Starts a straight flight from startPosition along flyDirection (its
  // length scales the speed) at the given frame, rolled by rotationZ.
  virtual void StartFlying(const engine::Vector3& startPosition, const engine::Vector3& flyDirection,
                           bool makeFlyBySound, Character* owner, int startServerFrame, float rotationZ);
  // The same from the current frame with the current roll.
  virtual void StartFlying(const engine::Vector3& startPosition, const engine::Vector3& flyDirection,
                           bool makeFlyBySound, Character* owner);
  virtual engine::TrailRenderer* GetTrailRenderer();
  virtual const AudioLibrary::Clips* GetFlyByAudioClips();
  virtual void PlayGroundImpactAudioClip();
  virtual void PlayExtraGroundImpactAudioClips() {}
  virtual void PlayGroundImpactVFX() {}
  virtual bool shouldBeDeflectedBySwordBlockArea(SwordBlockArea* /*blockArea*/) { return true; }
  virtual int GetAttackID() const { return -1; }
  virtual FireType GetFireType() const { return FireType::None; }
  virtual void OnFlamingDeflection(const FireSpreadDefinition* /*fireSpreadDefinition*/) {}
  virtual void OnProjectileDeflected(bool /*deflectionIsFromCharacter*/) {}

  // Back to the pool it came from.
  void DestroyProjectile();
  // Ends the flight as on level geometry (nothing when it passes through the
  // environment or is not flying).
  void OnEnvironmentCollided(bool playImpactVFX);
  // A collider met the projectile: a sword block or a blocking robot may send it back.
  void TryDeflectOnTriggerEnter(engine::Collider& collider);
  // Sent back by a level object, toward the target's chest or on along its
  // velocity; the owner is cleared.
  void FlyBackFromNonCharacterDeflection(FirstPersonMover* targetCharacterToTravelTo, bool dispatchNetworkEvent);

  bool IsFlying() const { return _isFlying; }
  Character* GetOwner() const { return _owner.get(); }
  bool IsOwnedByPlayer() const;
  void SetProjectileID(int projectileID) { _projectileID = projectileID; }
  int GetProjectileID() const { return _projectileID; }
  int GetStartServerFrame() const { return _startServerFrame; }
  const engine::Vector3& GetStartPosition() const { return _startPosition; }
  const engine::Vector3& GetVelocity() const { return _velocity; }
  FirstPersonMover* GetLastDeflectedBy() const { return _lastDeflectedBy.get(); }

 protected:
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override { onTriggerEnter(other); }
  virtual void onTriggerEnter(engine::Collider& other) { TryDeflectOnTriggerEnter(other); }

  // The flight step: moves the projectile to its place for the current frame
  // and plays the fly-by sound when the player is near.
  void flightStep();
  // A robot sends the projectile back; false when it may not.
  bool tryFlyBackFromDeflection(FirstPersonMover* deflector);
  // Faces the velocity and starts a new straight flight here at the current frame.
  void restartFlightHere();
  engine::Routine enableTrailAfterWait(float wait);

  engine::Vector3 _velocity;
  bool _isFlying = false;
  engine::Ref<FirstPersonMover> _lastDeflectedBy;
  float _timeToEnableAdditionalDeflection = 0.0f;
  engine::Ref<engine::Transform> _playerTransform;
  bool _hasMadeFlyBySound = true;
  engine::Ref<Character> _owner;
  int _projectileID = -1;
  int _startServerFrame = -1;
  engine::Vector3 _startPosition;
  engine::RoutineHandle _trailRoutine{};
};
