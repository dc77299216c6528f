#pragma once
// Knows the UI root rectangle and converts viewport, world and mouse
// positions into anchored positions inside it (measured from its lower-left
// corner), and tells whether the mouse is over the interface.

#include "core/Singleton.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class GameObject;
}

class UIManager : public Singleton<UIManager> {
 public:
  engine::Ref<engine::RectTransform> UIRoot;

  engine::Vector2 GetUIRootAnchoredPositionFromViewportPosition(bool respectCameraRect, engine::Vector3 viewport) const;
  engine::Vector2 GetUIRootAnchoredPosition(engine::Vector3 worldPosition) const;
  engine::Vector2 GetUIRootAnchoredPositionFromMousePosition() const;
  engine::Vector2 GetViewportPositionFromAnchoredPosition(engine::Vector2 anchored) const;
  bool IsMouseOverUIElement() const;
  bool IsMouseOverUIElement(const engine::GameObject* element) const;
  float GetScreenHeight() const;

 private:
  engine::Vector2 rootSize() const;
};
