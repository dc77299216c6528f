#include "ai/behaviours/AIBehaviourTemplates.h"

#include <vector>

#include "ai/behaviours/AssignClosestAllyToFollowBehaviour.h"
#include "ai/behaviours/CircleAroundAllyBehaviour.h"
#include "ai/behaviours/DashRandomlyAIBehaviour.h"
#include "ai/behaviours/GetUpIfKnockedDownAIBehaviour.h"
#include "ai/behaviours/JumpOccasionallyBehaviour.h"
#include "ai/behaviours/RunAtTargetAIBehaviour.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"

namespace {

// The shipped behaviour templates.
constexpr const char* kShipped[] = {
    "GetUp", "JumpOccasionally", "DashRandomly", "FollowClosestAlly", "CircleAroundAlly", "RunAtTarget"};

MinMaxRange Range(const engine::TemplateValues& v, const std::string& name, const MinMaxRange& fallback) {
  return MinMaxRange{v.GetFloat(name + ".Min", fallback.Min), v.GetFloat(name + ".Max", fallback.Max)};
}

void ApplyWalking(RobotAIBehaviour& b, const engine::TemplateValues& v) {
  b.RangeToStopWalking = v.GetFloat("RangeToStopWalking", b.RangeToStopWalking);
  b.MaxRelativeRotationYToMoveForward =
      v.GetFloat("MaxRelativeRotationYToMoveForward", b.MaxRelativeRotationYToMoveForward);
  b.StuckThreshold = v.GetFloat("StuckThreshold", b.StuckThreshold);
  b.SeekJumpPadIfTargetAboveY = v.GetFloat("SeekJumpPadIfTargetAboveY", b.SeekJumpPadIfTargetAboveY);
  b.TimeToWaitBetweenObstacleDetection =
      Range(v, "TimeToWaitBetweenObstacleDetection", b.TimeToWaitBetweenObstacleDetection);
}

}  // namespace

bool AIBehaviourTemplates::AddBehaviour(engine::GameObject& object, const engine::TemplateValues& v,
                                        const std::string& source) {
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
  } else {
    engine::Debug::LogWarning("AIBehaviourTemplates: {} names no known behaviour (\"{}\")", source, kind);
    return false;
  }
  return true;
}

void AIBehaviourTemplates::Register() {
  static const std::vector<engine::Template> shipped = [] {
    std::vector<engine::Template> made;
    for (const char* name : kShipped) {
      const std::string full = std::string("AIBehaviours/") + name;
      made.emplace_back(full, [full](engine::GameObject& root, const engine::TemplateValues& values) {
        AddBehaviour(root, values, full);
      });
    }
    return made;
  }();
  for (const engine::Template& t : shipped) engine::Template::Register(t);
}
