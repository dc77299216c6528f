/*
 * Builds a clickable inspector row that tries to call its stored editor method on each click.
 * Create makes the row and wires the click; Initialize has to follow, since it supplies both the
 * method and the caption.
 */
#include "editor/inspector/LevelEditorMethodButton.h"

#include "core/util/StringUtils.h"
#include "editor/inspector/InspectorRowParts.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "ui/widgets/UIFactory.h"

LevelEditorMethodButton* LevelEditorMethodButton::Create(engine::RectTransform* parent) {
  engine::Button* button = UIFactory::MakeButton("LevelEditorMethodButton", parent);
  engine::RectTransform* root = button->rectTransform();
  root->SetSizeDelta({0.0f, InspectorRowParts::kRowHeight});
  root->gameObject()->AddComponent<engine::LayoutElement>()->SetMinHeight(InspectorRowParts::kRowHeight);
  engine::Text* label = UIFactory::FindLabel(root->gameObject());
  auto* row = UIFactory::Make<LevelEditorMethodButton>(root, [&](LevelEditorMethodButton& r) { r.NameLabel = label; });
  button->onClick.AddListener(engine::Delegate<void()>::Bind(row, &LevelEditorMethodButton::OnButtonClicked));
  return row;
}

void LevelEditorMethodButton::Initialize(const LevelEditorMethod& method) {
  // The row keeps its own copy for later clicks; calling this again replaces method and caption
  // together.
  _levelEditorMethod = method;
  if (NameLabel) NameLabel->SetText(StringUtils::AddSpacesToCamelCasedString(method.MethodName));
}

void LevelEditorMethodButton::OnButtonClicked() { _levelEditorMethod.TryCallMethod(); }
