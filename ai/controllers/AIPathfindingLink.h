#pragma once
// A placed level object that joins two points of the navigation mesh: the
// link object itself and its end node, placed relative to it. Paths may take
// the link (one way, or both ways); the swordsman walks along it. Outside the
// level editor both markers are invisible; in the editor the end node follows
// the edited end values.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "levels/objects/LevelEditorFields.h"

namespace engine {
class Transform;
}

class AIPathfindingLink : public engine::Behaviour, public IHasLevelEditorFields {
 public:
  float EndX = 0.0f;
  float EndY = 0.0f;
  float EndZ = 4.0f;
  bool OneWay = false;
  engine::Ref<engine::Transform> EndNode;

  engine::Vector3 GetStartPosition() const;
  engine::Vector3 GetEndPosition() const;
  VORNAK_LEVEL_EDITOR_FIELDS(AIPathfindingLink)

 protected:
  void Start() override;
  void Update() override;

 private:
  void placeEndNode();
};
