/*
 * Makes the template's element in Start, keeps a reference to it and destroys it in OnDestroy,
 * since it hangs under the interface root and not under this object.
 */
#include "editor/dialogs/LevelEditorUIInstantiator.h"

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "flow/GameModeManager.h"
#include "ui/root/GameUIRoot.h"

void LevelEditorUIInstantiator::Start() {
  if (GameModeManager::IsInLevelEditor() || !UITemplate.valid()) return;
  GameUIRoot* root = GameUIRoot::Instance();
  if (root == nullptr) return;
  engine::Transform* parent = root->transform();
  engine::GameObject* made = engine::Instantiate(UITemplate, parent);
  auto* rect = made != nullptr ? dynamic_cast<engine::RectTransform*>(made->transform()) : nullptr;
  if (rect == nullptr) {
    // A template that doesn't yield a rectangle leaves nothing behind, and the placeholder drawing
    // stays.
    if (made != nullptr) engine::DestroyImmediate(made);
    return;
  }
  // Behind the other screens, where the template put it.
  const engine::Vector2 at = rect->anchoredPosition();
  rect->SetAsFirstSibling();
  rect->SetAnchoredPosition(at);
  _uiInstance = rect;
  if (engine::Renderer* placeholder = GetComponent<engine::Renderer>()) engine::Destroy(placeholder);
}

// The reference is still empty when Start returned early, so nothing is destroyed then.
void LevelEditorUIInstantiator::OnDestroy() {
  if (engine::RectTransform* made = _uiInstance.get()) engine::Destroy(made->gameObject());
}
