#pragma once
// One jetpack robot of the station scene: it drops out of the ship, lights
// its jet, flies to its place at the station while it shrinks into the
// distance, and goes back to its pool on arrival.

#include "core/util/TweenHash.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

class TweenMover;

class CentauriJetpackMover : public engine::Behaviour {
 public:
  // The launch move, from the robot's position.
  engine::Vector3 MoveFromShip{0.0f, -4.0f, 0.0f};
  TweenHash MoveFromShipHash;
  TweenHash MoveToStationHash;
  TweenHash ScaleDownHash;
  // The jet's flame.
  engine::Ref<engine::GameObject> ParticleSystemObject;
  engine::Vector3 TargetScale{0.2f, 0.2f, 0.2f};

  void LaunchFromShipAndMoveTo(const engine::Vector3& destination);

 private:
  TweenMover* mover();
  void onLaunched();
  void onArrived();

  engine::Vector3 _targetDestination;
};
