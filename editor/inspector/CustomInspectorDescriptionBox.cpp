/*
 * Builds the description row and keeps its minimum height in step with its text. RenderDescription
 * sets the text, applies a first height and re-arms a one-shot check. The next Update measures
 * once more and passes the difference to the inspector above it. The recorded height links the two
 * steps, since it is what the inspector's total was last based on.
 */
#include "editor/inspector/CustomInspectorDescriptionBox.h"

#include "editor/inspector/InspectorRowParts.h"
#include "editor/inspector/LevelEditorInspector.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UIFactory.h"

CustomInspectorDescriptionBox* CustomInspectorDescriptionBox::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = InspectorRowParts::Row("CustomInspectorDescriptionBox", parent);
  engine::Text* label = UIFactory::Label("DescriptionLabel", root);
  label->rectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  label->rectTransform()->SetSizeDelta({-10.0f, -10.0f});
  auto* layout = root->gameObject()->GetComponent<engine::LayoutElement>();
  return UIFactory::Make<CustomInspectorDescriptionBox>(root, [&](CustomInspectorDescriptionBox& r) {
    r.DescriptionLabel = label;
    r.LayoutElement = layout;
  });
}

// With no label the result is the margin alone, 15.
float CustomInspectorDescriptionBox::GetTextHeight() const {
  return (DescriptionLabel ? DescriptionLabel->preferredHeight() : 0.0f) + kTextMargin;
}

void CustomInspectorDescriptionBox::RenderDescription(const std::string& text) {
  if (DescriptionLabel) DescriptionLabel->SetText(text);
  _lastTextHeightRecorded = GetTextHeight();
  if (LayoutElement) LayoutElement->SetMinHeight(_lastTextHeightRecorded);
  // Clearing the flag makes the next Update measure again, so each new text gets its own
  // correction.
  _hasPerformedFirstUpdateHeightAdjustment = false;
}

void CustomInspectorDescriptionBox::Update() {
  if (_hasPerformedFirstUpdateHeightAdjustment) return;
  _hasPerformedFirstUpdateHeightAdjustment = true;
  const float height = GetTextHeight();
  if (LayoutElement) LayoutElement->SetMinHeight(height);
  LevelEditorInspector* inspector = nullptr;
  // Walks up the parents and stops at the nearest inspector; without one, only the row's own
  // height changes.
  for (engine::Transform* parent = transform()->parent(); parent != nullptr && inspector == nullptr;
       parent = parent->parent())
    inspector = parent->gameObject()->GetComponent<LevelEditorInspector>();
  // Only the difference is passed on: recorded 35 and now 55 grows the inspector by 20.
  if (inspector != nullptr && inspector->gameObject()->activeInHierarchy())
    inspector->AdjustTotalHeight(height - _lastTextHeightRecorded);
  _lastTextHeightRecorded = height;
}
