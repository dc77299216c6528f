/*
 * Moves the selected objects so that they line up at an edge or centre, join end to end, or spread
 * evenly. Align and Distribute get a world direction and the objects from their caller, while
 * ChainObjects fetches selection and camera itself and keeps them in shared state. Each operation
 * first measures a fixed reference, then shifts objects along one direction through moveBy.
 */
#include "editor/tools/AlignTool.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "editor/workspace/LevelEditorObjectPlacementManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "levels/objects/ObjectPlacedInLevel.h"

namespace AlignTool {

namespace {

using engine::Vector3;

// Position changes go through here so that the object is told before and after; the first call has
// to come while the old position still stands.
void moveBy(ObjectPlacedInLevel& placed, const Vector3& offset) {
  placed.OnPositionAboutToChange();
  placed.transform()->SetPosition(placed.transform()->position() + offset);
  placed.OnPositionChanged();
}

float along(const Vector3& v, Chain::Axis axis) {
  return axis == Chain::Axis::AXIS_X ? v.x : axis == Chain::Axis::AXIS_Y ? v.y : v.z;
}

Vector3 unitAxis(Chain::Axis axis) {
  return axis == Chain::Axis::AXIS_X   ? Vector3::right()
         : axis == Chain::Axis::AXIS_Y ? Vector3::up()
                                       : Vector3::forward();
}

}  // namespace

// ---- align

void Align::ToDirection(const Vector3& direction, const std::vector<ObjectPlacedInLevel*>& selectedLevelObjects) {
  if (selectedLevelObjects.empty()) return;
  const Vector3 c = ObjectPlacedInLevel::GetCenterOfObjects(selectedLevelObjects, false);
  ObjectPlacedInLevel* reference = nullptr;
  float reach = -std::numeric_limits<float>::infinity();
  // Finds the object whose bounds reach furthest; on a tie the first in the selection wins. With
  // direction (1, 0, 0), c.x = 5 and right edges at x = 4 and 9, the reaches are -1 and 4, the
  // plane lies at x = 9 and the first object moves by 5.
  for (ObjectPlacedInLevel* placed : selectedLevelObjects) {
    const float s = Vector3::Dot(direction, placed->GetPointOnBoundsInDirection(direction) - c);
    if (reference == nullptr || s > reach) {
      reference = placed;
      reach = s;
    }
  }
  // The direction must have unit length or be zero: here and in the offset it scales a dot product
  // that already contains it.
  const Vector3 plane = c + direction * reach;
  for (ObjectPlacedInLevel* placed : selectedLevelObjects) {
    if (placed == reference) continue;
    const Vector3 p = placed->GetPointOnBoundsInDirection(direction);
    moveBy(*placed, direction * Vector3::Dot(direction, plane - p));
  }
}

void Align::ToCenter(const Vector3& alignDirection, const std::vector<ObjectPlacedInLevel*>& selectedLevelObjects) {
  if (selectedLevelObjects.empty()) return;
  const Vector3 c = ObjectPlacedInLevel::GetCenterOfObjects(selectedLevelObjects, false);
  // The centre is fixed before the first move, so earlier moves do not shift the target. Only the
  // part of the gap along alignDirection is applied.
  for (ObjectPlacedInLevel* placed : selectedLevelObjects)
    moveBy(*placed, alignDirection * Vector3::Dot(alignDirection, c - placed->GetCenterOfBoundsPosition()));
}

// ---- chain

float Chain::snapToClosest90Angle(float originalAngle) {
  // The ranges below exclude their lower end, so 0 needs its own case. The angle is expected in 0
  // to 360, and halfway values round down: 45 gives 0, 46 gives 90, 315 gives 270 and 316 gives
  // 360.
  if (originalAngle == 0.0f) return 0.0f;
  float a = 0.0f;
  float b = 90.0f;
  for (const float end : {90.0f, 180.0f, 270.0f, 360.0f}) {
    if (end - 90.0f < originalAngle && originalAngle <= end) {
      a = end - 90.0f;
      b = end;
      break;
    }
  }
  return a < originalAngle && originalAngle <= a + 45.0f ? a : b;
}

// Directions as seen from straight above, with z toward the screen's top; ChainObjects rotates
// them to fit the camera.
Vector3 Chain::getVectorDirectionFromChainDirection(ChainDirection direction) {
  switch (direction) {
    case ChainDirection::Left: return {-1.0f, 0.0f, 0.0f};
    case ChainDirection::Right:
    case ChainDirection::CenterHorizontal: return {1.0f, 0.0f, 0.0f};
    case ChainDirection::Top: return {0.0f, 0.0f, 1.0f};
    case ChainDirection::Bottom:
    case ChainDirection::CenterVertical: return {0.0f, 0.0f, -1.0f};
  }
  return Vector3::zero();
}

// After turns by right angles a component's size is close to 0 or 1, so 0.2 tells them apart
// despite rounding.
bool Chain::isDirectionHorizontal(const Vector3& direction) { return std::fabs(direction.x) >= 0.2f; }
bool Chain::isDirectionVertical(const Vector3& direction) { return std::fabs(direction.y) >= 0.2f; }

Chain::Axis Chain::getCurrentAxis(const Vector3& direction) {
  if (isDirectionHorizontal(direction)) return Axis::AXIS_X;
  if (isDirectionVertical(direction)) return Axis::AXIS_Y;
  return Axis::AXIS_Z;
}

bool Chain::areAllObjectsAtTheSamePosition(const std::vector<ObjectPlacedInLevel*>& objects, Axis axis) {
  for (std::size_t i = 1; i < objects.size(); ++i) {
    const float a = along(objects[i - 1]->transform()->position(), axis);
    const float b = along(objects[i]->transform()->position(), axis);
    if (std::fabs(a - b) >= 0.01f) return false;
  }
  return true;
}

void Chain::sortListByPosition(std::vector<ObjectPlacedInLevel*>& objects, Axis axis, int directionMultiplier) {
  // The objects nearest the root's end come first.
  std::stable_sort(objects.begin(), objects.end(),
                   [axis, directionMultiplier](const ObjectPlacedInLevel* a, const ObjectPlacedInLevel* b) {
                     const float pa = along(a->transform()->position(), axis);
                     const float pb = along(b->transform()->position(), axis);
                     return directionMultiplier > 0 ? pa > pb : pa < pb;
                   });
}

ObjectPlacedInLevel* Chain::findChainRootObject(const std::vector<ObjectPlacedInLevel*>& objects,
                                                const Vector3& direction) {
  const Axis axis = getCurrentAxis(direction);
  const Vector3 center = ObjectPlacedInLevel::GetCenterOfObjects(objects, false);
  ObjectPlacedInLevel* root = nullptr;
  float best = -std::numeric_limits<float>::infinity();
  for (ObjectPlacedInLevel* placed : objects) {
    // Multiplying by the direction's component makes larger mean further for negative directions
    // too. The centre shifts all values alike and does not affect which object wins.
    const float reach = along(direction, axis) * along(placed->transform()->position() - center, axis);
    if (root == nullptr || reach > best) {
      root = placed;
      best = reach;
    }
  }
  return root;
}

float Chain::getObjectSizeByDirection(const ObjectPlacedInLevel& placed, const Vector3& direction) {
  const Axis axis = getCurrentAxis(direction);
  const engine::Bounds bounds = placed.CalculateGlobalBounds();
  float low = std::numeric_limits<float>::infinity();
  float high = -std::numeric_limits<float>::infinity();
  // Each of the three bits picks the sign on one axis, which yields the box's eight corners. Their
  // spread is the full size: 3 for an extent of 1.5.
  for (int corner = 0; corner < 8; ++corner) {
    const Vector3 e = bounds.extents();
    const Vector3 point =
        bounds.center() + Vector3((corner & 1) ? e.x : -e.x, (corner & 2) ? e.y : -e.y, (corner & 4) ? e.z : -e.z);
    low = std::min(low, along(point, axis));
    high = std::max(high, along(point, axis));
  }
  return high - low;
}

void Chain::ChainObjects(ChainDirection direction) {
  if (!_mainCamera) _mainCamera = LevelEditorObjectPlacementManager::MainCamera();
  const LevelEditorObjectPlacementManager* placement = LevelEditorObjectPlacementManager::Instance();
  _selectedLevelObjects =
      placement != nullptr ? placement->GetSelectedSceneObjects() : std::vector<ObjectPlacedInLevel*>();
  if (_selectedLevelObjects.size() < 2 || !_mainCamera) return;

  const Vector3 angles = _mainCamera->transform()->eulerAngles();
  float yaw = snapToClosest90Angle(angles.y);
  const float p = snapToClosest90Angle(angles.x);
  // A view straight down (90) keeps the directions as they are; a level view (0 or 360) turns them
  // by -90 about x, so that Top, (0, 0, 1), becomes world up.
  const float pitch = p == 90.0f ? 0.0f : (p == 0.0f || p == 360.0f) ? -90.0f : p;
  const Vector3 dir = engine::Quaternion::Euler(pitch, yaw, 0.0f) * getVectorDirectionFromChainDirection(direction);
  // A full turn is no turn: the second axis below reads it as 0.
  if (yaw == 360.0f) yaw = 0.0f;

  const Axis axis = getCurrentAxis(dir);
  const int m = along(dir, axis) > 0.0f ? 1 : -1;
  const bool samePosition = areAllObjectsAtTheSamePosition(_selectedLevelObjects, axis);
  ObjectPlacedInLevel* root = nullptr;
  // With all objects level along the chain axis, that axis gives no order, so another one decides
  // it and the first object becomes the root. A level view at yaw 0 chaining to the right sorts by
  // y; the same chain seen from straight above sorts by z.
  if (samePosition) {
    Axis second = Axis::AXIS_X;
    if (axis == Axis::AXIS_X) second = pitch == 0.0f ? Axis::AXIS_Z : Axis::AXIS_Y;
    if (axis == Axis::AXIS_Y) second = (yaw == 0.0f || yaw == 180.0f) ? Axis::AXIS_X : Axis::AXIS_Z;
    if (axis == Axis::AXIS_Z) second = pitch != 0.0f ? Axis::AXIS_Y : Axis::AXIS_X;
    sortListByPosition(_selectedLevelObjects, second, m);
    root = _selectedLevelObjects.front();
  } else {
    root = findChainRootObject(_selectedLevelObjects, dir);
  }
  // The root is the anchor and stays in place, so it must leave the list before the loop moves the
  // rest.
  std::erase(_selectedLevelObjects, root);
  const float baseline = along(root->CalculateGlobalBounds().center(), axis);
  if (!samePosition) sortListByPosition(_selectedLevelObjects, axis, m);

  float offset = 0.0f;
  const ObjectPlacedInLevel* previous = root;
  // Sets each object against the one before it, opposite to dir. With dir +1, baseline 10 and
  // sizes 4 (root), 2 and 6, the first distance is 2 + 1 = 3 and the target 7; the second is 3 + 1
  // + 3 = 7 and the target 3. The boxes then span 8 to 12, 6 to 8 and 0 to 6.
  for (ObjectPlacedInLevel* placed : _selectedLevelObjects) {
    const float distance =
        offset + getObjectSizeByDirection(*previous, dir) * 0.5f + getObjectSizeByDirection(*placed, dir) * 0.5f;
    const float target = baseline - along(dir, axis) * distance;
    const float now = along(placed->CalculateGlobalBounds().center(), axis);
    moveBy(*placed, unitAxis(axis) * (target - now));
    offset = std::fabs(baseline - target);
    previous = placed;
  }
}

// ---- distribute

ObjectPlacedInLevel* Distribute::objectFurthestInDirection(const Vector3& direction,
                                                           const Vector3& centerOfSelectedObjects,
                                                           const std::vector<ObjectPlacedInLevel*>& objects) {
  ObjectPlacedInLevel* furthest = nullptr;
  float best = -std::numeric_limits<float>::infinity();
  for (ObjectPlacedInLevel* placed : objects) {
    const float reach = Vector3::Dot(direction, placed->GetCenterOfBoundsPosition() - centerOfSelectedObjects);
    if (furthest == nullptr || reach > best) {
      furthest = placed;
      best = reach;
    }
  }
  return furthest;
}

void Distribute::ToDirection(const Vector3& direction, const std::vector<ObjectPlacedInLevel*>& selectedLevelObjects) {
  if (selectedLevelObjects.size() < 3) return;
  const Vector3 d = direction.normalized();
  const Vector3 c = ObjectPlacedInLevel::GetCenterOfObjects(selectedLevelObjects, false);
  ObjectPlacedInLevel* far = objectFurthestInDirection(d, c, selectedLevelObjects);
  ObjectPlacedInLevel* opposite = objectFurthestInDirection(-d, c, selectedLevelObjects);
  // Both searches keep the first object on a tie, so a selection without spread along d yields the
  // same one twice and nothing moves.
  if (far == opposite) return;
  const Vector3 farCenter = far->GetCenterOfBoundsPosition();
  const float span = Vector3::Dot(d, farCenter - opposite->GetCenterOfBoundsPosition());
  // Distances from the furthest object; equal ones keep the order furthest,
  // opposite, then the selection's.
  std::vector<std::pair<float, ObjectPlacedInLevel*>> ordered;
  ordered.reserve(selectedLevelObjects.size());
  ordered.emplace_back(0.0f, far);
  ordered.emplace_back(span, opposite);
  for (ObjectPlacedInLevel* placed : selectedLevelObjects)
    if (placed != far && placed != opposite)
      ordered.emplace_back(Vector3::Dot(d, farCenter - placed->GetCenterOfBoundsPosition()), placed);
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  const float step = span / static_cast<float>(selectedLevelObjects.size() - 1);
  for (std::size_t k = 0; k < ordered.size(); ++k) {
    const auto& [distance, placed] = ordered[k];
    if (placed == far || placed == opposite) continue;
    // Brings the centre to k steps from the furthest object; the two ends are skipped but still
    // counted in k. For centres at 10, 8 and 0 along d, step is 5, and the middle one at distance
    // 2 moves by 2 - 5 = -3, to 5.
    moveBy(*placed, d * (distance - static_cast<float>(k) * step));
  }
}

}  // namespace AlignTool
