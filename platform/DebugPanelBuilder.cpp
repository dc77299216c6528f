/*
 * Assembles a developer panel step by step. The constructor creates the hidden screen, its panel
 * and the row column; each control method then appends one row, so rows appear in the order of the
 * calls. Finish comes last, because it adds the close button and applies the layout to the
 * completed tree.
 */
#include "platform/DebugPanelBuilder.h"

#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "platform/GameplayVariablesDebugMenu.h"
#include "ui/widgets/UIFactory.h"

DebugPanelBuilder::DebugPanelBuilder(const std::string& name, engine::RectTransform* parent, const std::string& title) {
  _screen = UIFactory::Screen(name, parent);
  UIFactory::Panel("Dim", _screen);
  engine::RectTransform* panel = UIFactory::Panel("Panel", _screen)->rectTransform();
  UIFactory::Label("TitleLabel", panel, title);
  _column = UIFactory::Rect("Rows", panel);
  auto* stack = _column->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  // The layout only stacks the rows; their sizes are the ones row() sets.
  stack->SetChildControlWidth(false);
  stack->SetChildControlHeight(false);
  stack->SetChildForceExpandWidth(false);
  stack->SetChildForceExpandHeight(false);
  _screen->gameObject()->SetActive(false);
}

// The fixed size matters because the layout does not size its children.
engine::RectTransform* DebugPanelBuilder::row(const std::string& name, float height) {
  engine::RectTransform* r = UIFactory::Rect(name, _column);
  r->SetSizeDelta({RowWidth, height});
  return r;
}

// A control filling its row.
template <class T>
T* fill(T* control) {
  // Anchors on the row's corners with a zero size delta give the control exactly the row's size,
  // 520 by 34 for a default row.
  control->rectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  control->rectTransform()->SetSizeDelta({0.0f, 0.0f});
  return control;
}

engine::Button* DebugPanelBuilder::Button(const std::string& name, const std::string& text) {
  return fill(UIFactory::MakeButton("Button", row(name), text));
}

engine::Text* DebugPanelBuilder::Label(const std::string& name, const std::string& text, float height) {
  return fill(UIFactory::Label("Label", row(name, height), text));
}

engine::InputField* DebugPanelBuilder::Field(const std::string& name) {
  return fill(UIFactory::MakeInputField("Input", row(name)));
}

engine::Toggle* DebugPanelBuilder::Toggle(const std::string& name, const std::string& text) {
  engine::RectTransform* r = row(name);
  engine::Toggle* toggle = UIFactory::MakeToggle("Toggle", r);
  // The box hangs on the middle of the row's left edge, 28 units square (34 - 6).
  toggle->rectTransform()->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
  toggle->rectTransform()->SetPivot({0.0f, 0.5f});
  toggle->rectTransform()->SetSizeDelta({RowHeight - 6.0f, RowHeight - 6.0f});
  engine::Text* label = UIFactory::Label("Label", r, text);
  label->rectTransform()->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // The text starts 40 units in (34 + 6), which leaves a gap of 12 after the box.
  label->rectTransform()->SetOffsetMin({RowHeight + 6.0f, 0.0f});
  label->rectTransform()->SetOffsetMax({0.0f, 0.0f});
  return toggle;
}

// The row is 51 high. The name takes the left 45% of its upper half; below it the slider spans 416
// of the 520 units and the value starts at about 426.
MobileDebug::SliderDebugUI* DebugPanelBuilder::Slider(const std::string& name) {
  engine::RectTransform* r = row(name, RowHeight * 1.5f);
  engine::Text* label = UIFactory::Label("Name", r);
  label->rectTransform()->SetAnchors({0.0f, 0.5f}, {0.45f, 1.0f});
  label->rectTransform()->SetSizeDelta({0.0f, 0.0f});
  // The range starts as 0 to 1.
  engine::Slider* slider = UIFactory::MakeSlider("Slider", r, 0.0f, 1.0f);
  slider->rectTransform()->SetAnchors({0.0f, 0.0f}, {0.8f, 0.5f});
  slider->rectTransform()->SetSizeDelta({0.0f, 0.0f});
  engine::Text* value = UIFactory::Label("Value", r);
  value->rectTransform()->SetAnchors({0.82f, 0.0f}, {1.0f, 0.5f});
  value->rectTransform()->SetSizeDelta({0.0f, 0.0f});
  return UIFactory::Make<MobileDebug::SliderDebugUI>(r, [&](MobileDebug::SliderDebugUI& ui) {
    ui._textLabel = label;
    ui._slider = slider;
    ui._valueLabel = value;
  });
}

void DebugPanelBuilder::Finish() {
  // Found by the name the constructor gave it, so the two must be renamed together.
  engine::RectTransform* panel = static_cast<engine::RectTransform*>(_screen->Find("Panel"));
  engine::Button* close = UIFactory::MakeButton("CloseButton", panel, "Close");
  engine::GameObject* screen = _screen->gameObject();
  // Captures the screen object and not the builder, which may be gone by the time of a click.
  close->onClick.AddListener(engine::Delegate<void()>::Bind(screen, [screen] { screen->SetActive(false); }));
  UIFactory::ApplyLayout(*_screen, "debug_panel");
}
