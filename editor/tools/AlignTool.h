#pragma once
// Rearranging a multi-selection without turning or scaling it: align moves
// the objects so that their outer faces, or their centres, line up; chain
// packs them edge to edge behind the object furthest in a direction taken
// from the editor camera's view; distribute spaces them evenly between the
// two outermost ones. Every moved object is told before and after.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}
class ObjectPlacedInLevel;

namespace AlignTool {

enum class ChainDirection { Left = 0, Right = 1, Top = 2, Bottom = 3, CenterHorizontal = 4, CenterVertical = 5 };

class Align {
 public:
  // Moves every object but the one reaching furthest along the direction so
  // that its outer point in the direction lies on that object's plane.
  static void ToDirection(const engine::Vector3& direction,
                          const std::vector<ObjectPlacedInLevel*>& selectedLevelObjects);
  // Moves every object along the direction onto the plane through the
  // selection's centre.
  static void ToCenter(const engine::Vector3& alignDirection,
                       const std::vector<ObjectPlacedInLevel*>& selectedLevelObjects);
};

class Chain {
 public:
  enum class Axis { AXIS_X = 0, AXIS_Y = 1, AXIS_Z = 2 };

  // Chains the placement manager's selection.
  static void ChainObjects(ChainDirection direction);

  // The end of the quarter the angle lies in that is nearer: 45 gives 0, 45.5 gives 90.
  static float snapToClosest90Angle(float originalAngle);
  static engine::Vector3 getVectorDirectionFromChainDirection(ChainDirection direction);
  static Axis getCurrentAxis(const engine::Vector3& direction);
  static bool areAllObjectsAtTheSamePosition(const std::vector<ObjectPlacedInLevel*>& objects, Axis axis);
  static void sortListByPosition(std::vector<ObjectPlacedInLevel*>& objects, Axis axis, int directionMultiplier);
  static ObjectPlacedInLevel* findChainRootObject(const std::vector<ObjectPlacedInLevel*>& objects,
                                                  const engine::Vector3& direction);
  static float getObjectSizeByDirection(const ObjectPlacedInLevel& placed, const engine::Vector3& direction);
  static bool isDirectionHorizontal(const engine::Vector3& direction);
  static bool isDirectionVertical(const engine::Vector3& direction);

 private:
  static inline std::vector<ObjectPlacedInLevel*> _selectedLevelObjects;
  static inline engine::Ref<engine::Camera> _mainCamera;
};

class Distribute {
 public:
  // Spaces the objects' centres evenly along the direction between the two
  // outermost ones, which stay.
  static void ToDirection(const engine::Vector3& direction,
                          const std::vector<ObjectPlacedInLevel*>& selectedLevelObjects);

  static ObjectPlacedInLevel* objectFurthestInDirection(const engine::Vector3& direction,
                                                        const engine::Vector3& centerOfSelectedObjects,
                                                        const std::vector<ObjectPlacedInLevel*>& objects);
};

}  // namespace AlignTool
