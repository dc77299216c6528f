#pragma once
// Bends a chain of bones so that its last bone reaches a target: cyclic
// coordinate descent, solved in LateUpdate, after the animators have posed
// the bones. Each iteration turns every bone, from the one nearest the tip
// back to the first, so that the tip points at the target from that bone.
// The bones are the chain in order (the last is the tip); the root is the
// transform the chain hangs from. Disabling the component stops the solving
// and leaves the bones as they last were.
//
//   solver->SetChain({hip, knee, ankle, foot}, legRoot);
//   solver->Target = footTarget;

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class ChainIKSolver : public Behaviour {
 public:
  Ref<Transform> Target;
  int MaxIterations = 16;
  float Tolerance = 0.001f;  // metres from the target at which solving stops

  void SetChain(const std::vector<Transform*>& bones, Transform* root);
  const std::vector<Ref<Transform>>& GetBones() const { return _bones; }
  Transform* GetRoot() const { return _root.get(); }
  // One solve towards `target` now; LateUpdate calls it with the target's position.
  void Solve(const Vector3& target);

 protected:
  void LateUpdate() override;

 private:
  std::vector<Ref<Transform>> _bones;
  Ref<Transform> _root;
};

}  // namespace engine
