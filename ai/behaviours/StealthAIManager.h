#pragma once
// The stealth AI's scene manager: every patrol way point of the scene in the
// order the way points were created, with the route queries the patrols ask
// (next, previous, closest on a route); the stealth controller template the
// level spawners give their stealth enemies; and the two pools of markers
// shown over alerted enemies (suspicion, and the flash when their combat AI
// switches on).

#include <string>
#include <vector>

#include "core/PooledTemplate.h"
#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector3.h"

class Character;
class FirstPersonMover;
class PatrolWayPoint;

class StealthAIManager : public Singleton<StealthAIManager> {
 public:
  // Builds a StealthGameEnemyAIController with its behaviours.
  engine::Template StealthAITemplate;
  // Markers with a StealthCharacterStateUIIndicator and a FollowWorldTransform.
  PooledTemplate SuspiciousIndicatorPool;
  // Markers with a FollowWorldTransform and a DestroyPooledAfterWait.
  PooledTemplate ActivationIndicatorPool;

  // Starts the scene with no way points (before levels place them).
  void Initialize();
  void OnPatrolWayPointAdded(PatrolWayPoint* wayPoint);
  void OnPatrolWayPointDestroyed(PatrolWayPoint* wayPoint);
  // The next (previous) active way point of the asking one's route in list
  // order; none at the end (start): no wrap-around.
  PatrolWayPoint* GetNextWayPoint(const PatrolWayPoint* askingWayPoint) const;
  PatrolWayPoint* GetPreviousWayPoint(const PatrolWayPoint* askingWayPoint) const;
  // The active way point of the route nearest to the position (the earlier
  // one on a tie); none when the route has no active way point.
  PatrolWayPoint* GetClosestWayPoint(const engine::Vector3& targetPosition, const std::string& patrolRouteName) const;

  // A suspicion marker over the robot, drawn behind the rest of the interface.
  engine::Transform* ShowBecomingSuspicious(FirstPersonMover* targetCharacter);
  // An activation flash over the robot, given back to its pool 1.5 s later.
  engine::Transform* ShowCombatAIActivation(Character* targetCharacter);

 protected:
  void Awake() override;

 private:
  PatrolWayPoint* neighbour(const PatrolWayPoint* wayPoint, int step) const;
  static void placeOverCharacter(engine::Transform* marker, Character* character);

  std::vector<engine::Ref<PatrolWayPoint>> _patrolWayPoints;
};
