/*
 * Builds the common frame of an inspector row, splits it between label and control, and sends the
 * events that follow a written value. The height given to Row is stored in the layout element,
 * where MinHeightOf reads it back when the inspector adds up its rows.
 */
#include "editor/inspector/InspectorRowParts.h"

#include <algorithm>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "ui/widgets/UIFactory.h"

namespace InspectorRowParts {

engine::RectTransform* Row(const std::string& name, engine::RectTransform* parent, float minHeight) {
  engine::RectTransform* root = UIFactory::Panel(name, parent)->rectTransform();
  root->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
  root->SetSizeDelta({0.0f, minHeight});
  auto* layout = root->gameObject()->AddComponent<engine::LayoutElement>();
  layout->SetMinHeight(minHeight);
  return root;
}

void PlaceLabelAndControl(engine::RectTransform& label, engine::RectTransform& control) {
  label.SetAnchors({0.0f, 0.0f}, {0.4f, 1.0f});
  label.SetSizeDelta(engine::Vector2::zero());
  label.SetAnchoredPosition(engine::Vector2::zero());
  control.SetAnchors({0.4f, 0.0f}, {1.0f, 1.0f});
  // The control is 4 units smaller than its area both ways: in a row of 300 by 30 it measures 176
  // by 26.
  control.SetSizeDelta({-4.0f, -4.0f});
  control.SetAnchoredPosition(engine::Vector2::zero());
}

void DispatchValueChanged(bool changesFieldVisibility) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  events->Dispatch(GlobalEvents::LevelEditorLevelChanged);
  // This event makes LevelEditorInspector rebuild its rows, the reporting one included, so it goes
  // out after the level change.
  if (changesFieldVisibility) events->Dispatch(GlobalEvents::LevelEditorFieldVisibilityChanged);
}

float MinHeightOf(const engine::RectTransform& row) {
  const auto* layout = row.gameObject()->GetComponent<engine::LayoutElement>();
  return layout != nullptr ? std::max(0.0f, layout->minHeight()) : 0.0f;
}

}  // namespace InspectorRowParts
