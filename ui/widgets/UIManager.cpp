/*
 * Converts between viewport fractions and positions in the UI root, and answers pointer hit tests
 * through the current event system. World and mouse positions first become viewport points through
 * the main camera, then pass through one shared conversion that scales them by the root's size.
 * Without a root that size is zero, so conversions yield zero instead of failing.
 */
#include "ui/widgets/UIManager.h"

#include <vector>

#include "arena/PlayerCameraManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

engine::Vector2 UIManager::rootSize() const {
  if (!UIRoot) return engine::Vector2::zero();
  const engine::Rect r = UIRoot->rect();
  return {r.width(), r.height()};
}

engine::Vector2 UIManager::GetUIRootAnchoredPositionFromViewportPosition(bool respectCameraRect,
                                                                         engine::Vector3 v) const {
  const engine::Vector2 size = rootSize();
  const engine::Camera* camera = nullptr;
  if (respectCameraRect) {
    const PlayerCameraManager* cameras = PlayerCameraManager::Instance();
    camera = cameras != nullptr ? cameras->GetMainCamera() : engine::Camera::main();
  }
  // With no camera rectangle to respect, the fractions span the whole root: 0.25 of a 1920 wide
  // root is 480.
  if (camera == nullptr) return {v.x * size.x, v.y * size.y};
  const engine::Rect r = camera->rect();
  // The viewport point is a fraction of the camera's own rectangle, so it is mapped into that
  // first. With r.x 0.25, width 0.5 and a root 1000 wide, v.x = 1 gives 1000 * (0.25 + 0.5) = 750.
  return {size.x * (r.x() + v.x * r.width()), size.y * (r.y() + v.y * r.height())};
}

engine::Vector2 UIManager::GetUIRootAnchoredPosition(engine::Vector3 worldPosition) const {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return engine::Vector2::zero();
  return GetUIRootAnchoredPositionFromViewportPosition(false, camera->WorldToViewportPoint(worldPosition));
}

engine::Vector2 UIManager::GetUIRootAnchoredPositionFromMousePosition() const {
  const engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) return engine::Vector2::zero();
  return GetUIRootAnchoredPositionFromViewportPosition(true,
                                                       camera->ScreenToViewportPoint(engine::Input::mousePosition()));
}

engine::Vector2 UIManager::GetViewportPositionFromAnchoredPosition(engine::Vector2 anchored) const {
  const engine::Vector2 size = rootSize();
  // Inverts the conversion that ignores the camera rectangle; a root with no width or height would
  // divide by zero.
  if (size.x == 0.0f || size.y == 0.0f) return engine::Vector2::zero();
  return {anchored.x / size.x, anchored.y / size.y};
}

bool UIManager::IsMouseOverUIElement() const {
  engine::EventSystem* events = engine::EventSystem::current();
  if (events == nullptr) return false;
  thread_local std::vector<engine::RaycastResult> hits;
  const engine::Vector3 mouse = engine::Input::mousePosition();
  events->RaycastAll({mouse.x, mouse.y}, hits);
  for (const engine::RaycastResult& hit : hits) {
    const engine::GameObject* object = hit.gameObject;
    if (object == nullptr) continue;
    // Hits without an image, text or input field are passed over. The first hit that has one
    // decides the answer alone, even when a later hit lies under a UIManager.
    if (object->GetComponent<engine::Image>() == nullptr && object->GetComponent<engine::Text>() == nullptr &&
        object->GetComponent<engine::InputField>() == nullptr) {
      continue;
    }
    return object->GetComponentInParent<UIManager>() != nullptr;
  }
  return false;
}

bool UIManager::IsMouseOverUIElement(const engine::GameObject* element) const {
  engine::EventSystem* events = engine::EventSystem::current();
  if (events == nullptr || element == nullptr) return false;
  thread_local std::vector<engine::RaycastResult> hits;
  const engine::Vector3 mouse = engine::Input::mousePosition();
  events->RaycastAll({mouse.x, mouse.y}, hits);
  // Any hit in the list counts, so an element covered by another still matches, but the object
  // must be the element itself, not a child of it.
  for (const engine::RaycastResult& hit : hits)
    if (hit.gameObject == element) return true;
  return false;
}

float UIManager::GetScreenHeight() const { return rootSize().y; }
