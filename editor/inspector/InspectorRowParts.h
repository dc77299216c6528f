#pragma once
// What every inspector row shares: its root (a panel with a layout element of
// the row height), the label on the left with the control on the right, and
// the change reports of a written value ("LevelEditorFileChanged", then
// "LevelEditorFieldVisibilityChanged" when the value decides which fields
// show).

#include <string>

namespace engine {
class RectTransform;
}

namespace InspectorRowParts {

inline constexpr float kRowHeight = 30.0f;
// How long a row ignores the change reports its own set-up causes.
inline constexpr float kSetUpEchoSeconds = 0.1f;

engine::RectTransform* Row(const std::string& name, engine::RectTransform* parent, float minHeight = kRowHeight);
// The label over the left 40 % of its row, the control over the rest.
void PlaceLabelAndControl(engine::RectTransform& label, engine::RectTransform& control);
void DispatchValueChanged(bool changesFieldVisibility);
// The minimum layout height of the row (0 without a layout element).
float MinHeightOf(const engine::RectTransform& row);

}  // namespace InspectorRowParts
