/*
 * Turns named sets of tuning values into behaviour components. Register publishes one template per
 * shipped name plus a stealth controller template; when one of the behaviour templates is
 * instantiated, its builder calls AddBehaviour, which picks the component class from the
 * "Behaviour" value and tunes it. The helpers above AddBehaviour hold the tuning that several
 * behaviours share. Tuning reads each value with the component's own current value as fallback, so
 * a template needs to list just what differs from the class defaults.
 */
#include "ai/behaviours/AIBehaviourTemplates.h"

#include <vector>

#include "ai/behaviours/AssignClosestAllyToFollowBehaviour.h"
#include "ai/behaviours/AttackAIBehaviour.h"
#include "ai/behaviours/CircleAroundAllyBehaviour.h"
#include "ai/behaviours/DashRandomlyAIBehaviour.h"
#include "ai/behaviours/GetUpIfKnockedDownAIBehaviour.h"
#include "ai/behaviours/JumpOccasionallyBehaviour.h"
#include "ai/behaviours/LookForPlayerStealthAIBehaviour.h"
#include "ai/behaviours/PatrolAIBehaviour.h"
#include "ai/behaviours/RunAtTargetAIBehaviour.h"
#include "ai/behaviours/StealthGameEnemyAIController.h"
#include "ai/behaviours/UseAbilityAIBehaviour.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace {

// The shipped behaviour templates.
constexpr const char* kShipped[] = {
    "GetUp",       "JumpOccasionally", "DashRandomly",     "FollowClosestAlly", "CircleAroundAlly",
    "RunAtTarget", "SwordSwing",       "FlameBreathBurst", "LookForPlayer",     "Patrol"};

// The ends are separate keys, such as "CooldownRange.Min" and "CooldownRange.Max". Each falls back
// on its own, so giving just Max keeps the default Min.
MinMaxRange Range(const engine::TemplateValues& v, const std::string& name, const MinMaxRange& fallback) {
  return MinMaxRange{v.GetFloat(name + ".Min", fallback.Min), v.GetFloat(name + ".Max", fallback.Max)};
}

// Shared by the behaviours that walk: running at the target, searching for the player and
// patrolling. A new walking field read here reaches all three.
void ApplyWalking(RobotAIBehaviour& b, const engine::TemplateValues& v) {
  b.RangeToStopWalking = v.GetFloat("RangeToStopWalking", b.RangeToStopWalking);
  b.MaxRelativeRotationYToMoveForward =
      v.GetFloat("MaxRelativeRotationYToMoveForward", b.MaxRelativeRotationYToMoveForward);
  b.StuckThreshold = v.GetFloat("StuckThreshold", b.StuckThreshold);
  b.SeekJumpPadIfTargetAboveY = v.GetFloat("SeekJumpPadIfTargetAboveY", b.SeekJumpPadIfTargetAboveY);
  b.TimeToWaitBetweenObstacleDetection =
      Range(v, "TimeToWaitBetweenObstacleDetection", b.TimeToWaitBetweenObstacleDetection);
}

// Shared by plain attacks and ability use, so both understand the same keys.
void ApplyAttack(AttackAIBehaviour& b, const engine::TemplateValues& v) {
  b.WaitBeforeFirstUse = v.GetFloat("WaitBeforeFirstUse", b.WaitBeforeFirstUse);
  b.Cooldown = v.GetFloat("Cooldown", b.Cooldown);
  b.MinRange = v.GetFloat("MinRange", b.MinRange);
  b.MaxRange = v.GetFloat("MaxRange", b.MaxRange);
  b.HasMinRotationX = v.GetBool("HasMinRotationX", b.HasMinRotationX);
  b.MinRotationX = v.GetFloat("MinRotationX", b.MinRotationX);
  b.ResetTiltToZero = v.GetBool("ResetTiltToZero", b.ResetTiltToZero);
  b.DisableTurning = v.GetBool("DisableTurning", b.DisableTurning);
  b.OverrideTilt = v.GetBool("OverrideTilt", b.OverrideTilt);
  b.OverrideTiltYOffset = v.GetFloat("OverrideTiltYOffset", b.OverrideTiltYOffset);
  b.OverrideTiltYOffset_LegsCutOff = v.GetFloat("OverrideTiltYOffset_LegsCutOff", b.OverrideTiltYOffset_LegsCutOff);
  // The direction is stored as a number and cast just when it lies between 0 and BackLeft.
  // Anything else, such as -1, leaves the component's default in place instead of producing a
  // value outside the enum.
  const int direction = v.GetInt("InitialMoveDirection", static_cast<int>(b.InitialMoveDirection));
  if (direction >= 0 && direction <= static_cast<int>(FacingDirection::BackLeft))
    b.InitialMoveDirection = static_cast<FacingDirection>(direction);
  b.InitialMoveDuration = v.GetFloat("InitialMoveDuration", b.InitialMoveDuration);
  b.DelayBeforeAttack = v.GetFloat("DelayBeforeAttack", b.DelayBeforeAttack);
  b.KeepRangeToTarget = v.GetBool("KeepRangeToTarget", b.KeepRangeToTarget);
  b.MoveBackIfRangeLessThan = v.GetFloat("MoveBackIfRangeLessThan", b.MoveBackIfRangeLessThan);
  b.MoveForwardIfRangeMoreThan = v.GetFloat("MoveForwardIfRangeMoreThan", b.MoveForwardIfRangeMoreThan);
  b.IsRangedAttack = v.GetBool("IsRangedAttack", b.IsRangedAttack);
  b.PauseInPlaceAfterDamageStopped = v.GetFloat("PauseInPlaceAfterDamageStopped", b.PauseInPlaceAfterDamageStopped);
}

}  // namespace

// The component is added before its values are read, because its constructed defaults serve as the
// fallbacks. The source is used just to say in the warning which template was at fault.
bool AIBehaviourTemplates::AddBehaviour(engine::GameObject& object, const engine::TemplateValues& v,
                                        const std::string& source) {
  // The kind must equal one of the class names below exactly, case included; a missing value ends
  // in the warning branch like an unknown one.
  const std::string kind = v.GetString("Behaviour");
  if (kind == "GetUpIfKnockedDownAIBehaviour") {
    object.AddComponent<GetUpIfKnockedDownAIBehaviour>();
  } else if (kind == "JumpOccasionallyBehaviour") {
    auto* b = object.AddComponent<JumpOccasionallyBehaviour>();
    b->CooldownRange = Range(v, "CooldownRange", b->CooldownRange);
  } else if (kind == "DashRandomlyAIBehaviour") {
    auto* b = object.AddComponent<DashRandomlyAIBehaviour>();
    b->WaitBetweenDashes = Range(v, "WaitBetweenDashes", b->WaitBetweenDashes);
    b->DontDashIfWithin = v.GetFloat("DontDashIfWithin", b->DontDashIfWithin);
  } else if (kind == "AssignClosestAllyToFollowBehaviour") {
    auto* b = object.AddComponent<AssignClosestAllyToFollowBehaviour>();
    // Enum settings are stored as their underlying numbers, so renumbering EnemyType changes what
    // existing values mean. The same holds for UpgradeType in AbilityToUse below.
    b->FollowType = static_cast<EnemyType>(v.GetInt("FollowType", static_cast<int>(b->FollowType)));
    b->DontFollowType = static_cast<EnemyType>(v.GetInt("DontFollowType", static_cast<int>(b->DontFollowType)));
  } else if (kind == "CircleAroundAllyBehaviour") {
    auto* b = object.AddComponent<CircleAroundAllyBehaviour>();
    b->FollowRadius = v.GetFloat("FollowRadius", b->FollowRadius);
    b->RotationSpeedRad = v.GetFloat("RotationSpeedRad", b->RotationSpeedRad);
    b->DistanceToScaleVelocity = v.GetFloat("DistanceToScaleVelocity", b->DistanceToScaleVelocity);
  } else if (kind == "RunAtTargetAIBehaviour") {
    auto* b = object.AddComponent<RunAtTargetAIBehaviour>();
    ApplyWalking(*b, v);
    b->PerlinSpeedMultiplier = v.GetFloat("PerlinSpeedMultiplier", b->PerlinSpeedMultiplier);
  } else if (kind == "AttackAIBehaviour") {
    ApplyAttack(*object.AddComponent<AttackAIBehaviour>(), v);
  } else if (kind == "UseAbilityAIBehaviour") {
    auto* b = object.AddComponent<UseAbilityAIBehaviour>();
    // The common attack settings go in first; the ability and how long it is held are added on
    // top.
    ApplyAttack(*b, v);
    b->AbilityToUse = static_cast<UpgradeType>(v.GetInt("AbilityToUse", static_cast<int>(b->AbilityToUse)));
    b->HeldDuration = Range(v, "HeldDuration", b->HeldDuration);
  } else if (kind == "LookForPlayerStealthAIBehaviour") {
    auto* b = object.AddComponent<LookForPlayerStealthAIBehaviour>();
    // The walking values are applied to the same component as the search timings, so one set of
    // values tunes both.
    ApplyWalking(*b, v);
    b->WaitBeforeInvestigating = v.GetFloat("WaitBeforeInvestigating", b->WaitBeforeInvestigating);
    b->WaitBetweenCanSeePlayerChecks = Range(v, "WaitBetweenCanSeePlayerChecks", b->WaitBetweenCanSeePlayerChecks);
    b->TimeSeeingPlayerFromAfarBeforeActivating =
        v.GetFloat("TimeSeeingPlayerFromAfarBeforeActivating", b->TimeSeeingPlayerFromAfarBeforeActivating);
    b->InvestigatingWithoutMovingTimeout =
        v.GetFloat("InvestigatingWithoutMovingTimeout", b->InvestigatingWithoutMovingTimeout);
    b->WaitBeforeWalkingBackAfterInvestigating =
        v.GetFloat("WaitBeforeWalkingBackAfterInvestigating", b->WaitBeforeWalkingBackAfterInvestigating);
    b->DistanceToWalkWhenInvestigatingArrows =
        v.GetFloat("DistanceToWalkWhenInvestigatingArrows", b->DistanceToWalkWhenInvestigatingArrows);
  } else if (kind == "PatrolAIBehaviour") {
    ApplyWalking(*object.AddComponent<PatrolAIBehaviour>(), v);
  } else {
    // No component has been added at this point, so the object is left as it was.
    engine::Debug::LogWarning("AIBehaviourTemplates: {} names no known behaviour (\"{}\")", source, kind);
    return false;
  }
  return true;
}

void AIBehaviourTemplates::Register() {
  // Built on the first call and kept for the life of the program. Later calls skip the building
  // and register the same templates again.
  static const std::vector<engine::Template> shipped = [] {
    std::vector<engine::Template> made;
    for (const char* name : kShipped) {
      const std::string full = std::string("AIBehaviours/") + name;
      // The name is captured by value because the builder runs long after this loop's string is
      // gone. The result of AddBehaviour is dropped here, so an unknown kind shows up just as a
      // warning and an object without a behaviour.
      made.emplace_back(full, [full](engine::GameObject& root, const engine::TemplateValues& values) {
        AddBehaviour(root, values, full);
      });
    }
    return made;
  }();
  for (const engine::Template& t : shipped) engine::Template::Register(t);
  // The stealth enemies' second controller: the search, then the patrol.
  static const engine::Template stealth("AIControllers/StealthGameEnemyAI",
                                        [](engine::GameObject& root, const engine::TemplateValues& values) {
                                          auto* controller = root.AddComponent<StealthGameEnemyAIController>();
                                          // Set ahead of ApplyValues, so that whatever is applied
                                          // there has the last word over this default.
                                          controller->DefaultMoveAndRotate = false;
                                          controller->ApplyValues(values);
                                        });
  engine::Template::Register(stealth);
}
