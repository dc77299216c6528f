/*
 * Shows a text label that tracks the mouse across its parent during a drag. Show activates the
 * object, works out the title once from the current selection and stores the parent's rectangle;
 * Update then places the label from that stored rectangle, so Show has to come first.
 */
#include "editor/files/DraggedItemDisplay.h"

#include "editor/workspace/LevelEditorSelectionManager.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UIFactory.h"

DraggedItemDisplay* DraggedItemDisplay::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Rect("DraggedItemDisplay", parent);
  engine::Text* label = UIFactory::Label("DraggedTitleLabel", root);
  // The label lies under the pointer, so it must not catch pointer hits meant for what is beneath
  // it.
  label->SetRaycastTarget(false);
  UIFactory::ApplyLayout(*root, "dragged_item_display");
  root->gameObject()->SetActive(false);
  return UIFactory::Make<DraggedItemDisplay>(root, [&](DraggedItemDisplay& d) { d.DraggedTitleLabel = label; });
}

std::string DraggedItemDisplay::TitleForSelection() {
  const LevelEditorSelectionManager* selection = LevelEditorSelectionManager::Instance();
  if (selection == nullptr) return {};
  // A selected library item wins over selected files.
  if (const auto& library = selection->GetSelectedLibraryItem()) return library->DisplayName.value_or("");
  const auto& files = selection->GetSelectedFileItems();
  if (files.size() == 1) return files[0] ? files[0]->PathUnderLevelsFolder : std::string();
  return files.empty() ? std::string() : "<multiple items>";
}

void DraggedItemDisplay::Show() {
  gameObject()->SetActive(true);
  if (DraggedTitleLabel) DraggedTitleLabel->SetText(TitleForSelection());
  const auto* parent = dynamic_cast<const engine::RectTransform*>(transform()->parent());
  _parentRect = parent != nullptr ? parent->rect() : engine::Rect();
}

void DraggedItemDisplay::Hide() { gameObject()->SetActive(false); }

void DraggedItemDisplay::Update() {
  const float screenWidth = static_cast<float>(engine::Screen::width());
  const float screenHeight = static_cast<float>(engine::Screen::height());
  // Guards the divisions below.
  if (screenWidth <= 0.0f || screenHeight <= 0.0f) return;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  // Scales screen pixels to the parent's size: pointer x 480 on a screen 1920 wide gives 240 in a
  // parent 960 wide.
  static_cast<engine::RectTransform*>(transform())
      ->SetAnchoredPosition(
          {_parentRect.width() * pointer.x / screenWidth, _parentRect.height() * pointer.y / screenHeight});
}
