#pragma once
// The ghost's face on the bluescreen of chapter three's end: free-floating
// voxel points that turn and drift every frame until the emperor blows them
// apart, a few at a time, over a set time.

#include <vector>

#include "core/util/MinMaxRange.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

class GhostFace : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> FacePoints;
  std::vector<engine::Ref<engine::Transform>> HairPoints;
  // Degrees per second.
  engine::Vector3 FaceRotationSpeed{0.0f, 20.0f, 0.0f};
  engine::Vector3 HairRotationSpeed{0.0f, -30.0f, 0.0f};
  // Random drift per second on each axis.
  MinMaxRange FaceMoveRange{-0.05f, 0.05f};
  MinMaxRange HairMoveRange{-0.1f, 0.1f};

  // Blows the face apart over about `timeToDestroyFace` seconds.
  void PlayDestroyLoop(float timeToDestroyFace);
  bool IsDestroyingFace() const { return _isDestroyingFace; }
  int GetNumPointsFreed() const { return _numPointsFreed; }

 protected:
  void Update() override;

 private:
  engine::Routine destroyLoop(float timeToDestroyFace);
  void freePoint(engine::Transform* point);

  bool _isDestroyingFace = false;
  int _numPointsFreed = 0;
};

// The emperor's head in the mind space: points of a face and a crown that
// only turn.
class EmperorMindSpaceHead : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::Transform>> FacePoints;
  std::vector<engine::Ref<engine::Transform>> CrownPoints;
  engine::Vector3 FaceRotationSpeed{0.0f, 15.0f, 0.0f};
  engine::Vector3 CrownRotationSpeed{0.0f, -25.0f, 0.0f};
  // Kept with the head's settings; the points do not drift.
  MinMaxRange FaceMoveRange;
  MinMaxRange CrownMoveRange;

 protected:
  void Update() override;
};
