/*
 * Turns a place on the ally's ring into movement input for the robot. The ally comes from the
 * controller and the slot from the ally's escort tracker; without a living ally the movement claim
 * is dropped and the axes are left alone.
 */
#include "ai/behaviours/CircleAroundAllyBehaviour.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ai/controllers/AIController.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "robots/Character.h"
#include "story/space/EscortSlotTracker.h"

using engine::Vector3;

void CircleAroundAllyBehaviour::UpdateBehaviour(Character* /*target*/, const Vector3& /*positionDiff*/,
                                                float /*relativeRotationX*/, float /*relativeRotationY*/) {
  AIController* ai = controller();
  Character* robot = character();
  Character* ally = ai != nullptr ? ai->GetTargetAllyCharacter() : nullptr;
  if (robot == nullptr || ally == nullptr || !ally->IsAttachedAndAlive()) {
    _hasAlly = false;
    return;
  }
  _hasAlly = true;
  EscortSlotTracker* escorts = ally->GetEscortSlotTracker();
  const int index = escorts->GetEscortingCharacterIndex(robot);
  // An ally that lists no escorts is circled as if this robot were its only one.
  const int count = std::max(1, escorts->GetNumEscortCharacters());
  _currentRotationAroundCharacter += RotationSpeedRad * engine::Time::deltaTime();
  // The escorts share the full circle evenly: index 1 of 4 with no rotation yet gives a quarter
  // turn, a goal FollowRadius along the z axis from the ally.
  const float slot = static_cast<float>(index) * 2.0f * std::numbers::pi_v<float> / static_cast<float>(count) +
                     _currentRotationAroundCharacter;
  const Vector3 goal = ally->transform()->position() + Vector3(std::cos(slot), 0.0f, std::sin(slot)) * FollowRadius;
  // Multiplying by the scale undoes the division in InverseTransformPoint, so the distance below
  // is in world units.
  const Vector3 local = transform()->InverseTransformPoint(goal) * robot->transform()->localScale().x;
  const float d = local.magnitude();
  // Slows the robot near its slot: at distance 1 with a scaling distance of 4 the input is a
  // quarter. A scaling distance of 0 never reaches the division.
  const float factor = d < DistanceToScaleVelocity ? d / DistanceToScaleVelocity : 1.0f;
  // The direction uses the flat length alone, and the tiny threshold avoids dividing by zero when
  // the goal is straight above, below or at the robot.
  const float h = std::sqrt(local.x * local.x + local.z * local.z);
  robot->SetHorizontalMovement(h > 0.00001f ? factor * local.x / h : 0.0f);
  robot->SetVerticalMovement(h > 0.00001f ? factor * local.z / h : 0.0f);
}
