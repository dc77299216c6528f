#include "engine/animation/ChainIKSolver.h"

#include <cmath>

#include "engine/math/Quaternion.h"

namespace engine {

void ChainIKSolver::SetChain(const std::vector<Transform*>& bones, Transform* root) {
  _bones.clear();
  _bones.reserve(bones.size());
  for (Transform* bone : bones) _bones.emplace_back(bone);
  _root = root;
}

void ChainIKSolver::LateUpdate() {
  if (const Transform* target = Target.get()) Solve(target->position());
}

void ChainIKSolver::Solve(const Vector3& target) {
  const int count = static_cast<int>(_bones.size());
  if (count < 2) return;
  Transform* tip = _bones[count - 1].get();
  if (tip == nullptr) return;
  const float toleranceSquared = Tolerance * Tolerance;
  float previousDistance = -1.0f;
  for (int iteration = 0; iteration < MaxIterations; ++iteration) {
    const float distanceSquared = (tip->position() - target).sqrMagnitude();
    if (distanceSquared <= toleranceSquared) return;
    // A pass that brought the tip no nearer by a tenth of the tolerance has
    // settled (an out-of-reach target, or the best this chain can do).
    const float distance = std::sqrt(distanceSquared);
    if (previousDistance >= 0.0f && previousDistance - distance < Tolerance * 0.1f) return;
    previousDistance = distance;
    for (int i = count - 2; i >= 0; --i) {
      Transform* bone = _bones[i].get();
      if (bone == nullptr) continue;
      const Vector3 pivot = bone->position();
      const Vector3 toTip = tip->position() - pivot;
      const Vector3 toTarget = target - pivot;
      if (toTip.sqrMagnitude() < 1e-10f || toTarget.sqrMagnitude() < 1e-10f) continue;
      const Vector3 side = Vector3::Cross(toTip, toTarget);
      if (side.sqrMagnitude() < 1e-12f * toTip.sqrMagnitude() * toTarget.sqrMagnitude() &&
          Vector3::Dot(toTip, toTarget) > 0.0f) {
        // A straight chain pointing at a nearer target cannot fold by turning
        // alone: the bone is bent a little about its own side axis first.
        if (i > 0 && std::fabs(toTip.magnitude() - toTarget.magnitude()) > Tolerance) {
          Vector3 axis = Vector3::Cross(toTip, bone->right());
          if (axis.sqrMagnitude() < 1e-10f) axis = Vector3::Cross(toTip, bone->forward());
          bone->SetRotation(Quaternion::AngleAxis(20.0f, axis) * bone->rotation());
        }
        continue;
      }
      bone->SetRotation(Quaternion::FromToRotation(toTip, toTarget) * bone->rotation());
    }
  }
}

}  // namespace engine
