#pragma once
// Builds the developer panels opened from the debug menu: a hidden screen
// over the game with a titled panel, a column of rows stacked by a vertical
// layout and a close button that hides the screen. Rows are buttons, labels,
// text fields, toggles with their names and slider rows; their sizes are the
// column's, the panel's place and colours come from data/ui/debug_panel.json.

#include <string>

#include "engine/core/Delegate.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace MobileDebug {
class SliderDebugUI;
}

class DebugPanelBuilder {
 public:
  static constexpr float RowWidth = 520.0f;
  static constexpr float RowHeight = 34.0f;

  // The screen (hidden) named `name` under `parent`, with its panel and title.
  DebugPanelBuilder(const std::string& name, engine::RectTransform* parent, const std::string& title);

  engine::RectTransform* Screen() const { return _screen; }
  engine::Button* Button(const std::string& name, const std::string& text);
  engine::Text* Label(const std::string& name, const std::string& text = {}, float height = RowHeight);
  engine::InputField* Field(const std::string& name);
  engine::Toggle* Toggle(const std::string& name, const std::string& text);
  MobileDebug::SliderDebugUI* Slider(const std::string& name);
  // The close button, the layout applied; the screen stays hidden.
  void Finish();

 private:
  engine::RectTransform* row(const std::string& name, float height = RowHeight);

  engine::RectTransform* _screen = nullptr;
  engine::RectTransform* _column = nullptr;
};
