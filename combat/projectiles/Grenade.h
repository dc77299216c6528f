#pragma once
// A small physics body that is thrown, lands, waits and detonates; each kind
// has its own detonation. The networked kinds (mortar shells, shockwave
// grenades) land and explode through their replicated state, so the effects
// run on every peer; a grenade taken from a local pool keeps the same two
// flags itself and runs the same landing, detonation and removal on the peer
// that made it.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/net/EntityBehaviour.h"
#include "net/schema/states/GrenadeState.h"

namespace engine {
class Collision;
class Rigidbody;
}  // namespace engine
class Character;

class Grenade : public engine::net::EntityBehaviourOf<IGrenadeState> {
 public:
  static constexpr float kMinFlightBeforeLanding = 0.2f;
  static constexpr float kLowestHeight = -1000.0f;
  static constexpr float kRemovalDelay = 2.0f;

  float TimeToLiveAfterLand = 1.5f;
  engine::Ref<engine::GameObject> Model;

  // Held: the thrower is remembered and the body rides along kinematically.
  void Initialize(Character* owner);
  void Throw(const engine::Vector3& fireVector);
  Character* GetOwner() const { return _owner.get(); }
  bool HasBeenThrown() const { return _hasBeenThrown; }
  bool HasLanded() const;
  bool HasExploded() const;
  // Whether the grenade lives on the network (else it runs on its local flags).
  bool IsNetworked() const { return entity() != nullptr; }

  void Attached() override;
  void Detached() override { _isDetached = true; }
  void SimulateOwner() override { simulate(); }

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnCollisionEnter(const engine::Collision& collision) override { tryLand(collision); }
  void OnCollisionStay(const engine::Collision& collision) override { tryLand(collision); }
  virtual void CreateDetonationEffect() {}

  void tryLand(const engine::Collision& collision);
  void simulate();
  void setLanded();
  void setExploded();
  void onHasLandedChanged();
  void onHasExplodedChanged();
  // The end of a grenade: the network object, or back to its pool.
  void removeGrenade();

  float _timeToDetonate = 0.0f;
  float _timeToDestroyObject = 0.0f;
  float _timeFired = 0.0f;
  bool _hasBeenThrown = false;
  engine::Ref<Character> _owner;
  engine::Ref<engine::Rigidbody> _rigidBody;
  bool _isDetached = false;
  // The flags of a grenade without a network entity.
  bool _localHasLanded = false;
  bool _localHasExploded = false;
};
