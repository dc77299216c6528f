/*
 * Builds interface objects in code under a given parent and leaves their look to a named layout.
 * Small builders make rectangles and add an image or a text; the control builders compose these
 * into an object with fixed-name children such as "Label", "Checkmark" and "Fill", names that
 * belong to the paths a layout file uses. No state is kept between calls. ApplyLayout comes last,
 * once the tree it styles exists.
 */
#include "ui/widgets/UIFactory.h"

#include "engine/Log.h"
#include "engine/ui/UILayout.h"
#include "ui/widgets/SelectableUI.h"

engine::RectTransform* UIFactory::Stretched(const std::string& name, engine::RectTransform* parent) {
  engine::RectTransform* rect = engine::RectTransform::Create(name, parent);
  // Anchors at 0 and 1 tie the corners to the parent's corners, and the zero size delta adds
  // nothing to that span: in a 300 by 200 parent the rectangle is 300 by 200 and follows later
  // resizing.
  rect->SetAnchors(engine::Vector2::zero(), engine::Vector2::one());
  rect->SetSizeDelta(engine::Vector2::zero());
  rect->SetAnchoredPosition(engine::Vector2::zero());
  return rect;
}

engine::RectTransform* UIFactory::Screen(const std::string& name, engine::RectTransform* parent) {
  engine::RectTransform* rect = Stretched(name, parent);
  // Switched off before any child is added, so components placed under the screen do not wake
  // until it is shown.
  rect->gameObject()->SetActive(false);
  return rect;
}

engine::RectTransform* UIFactory::Rect(const std::string& name, engine::RectTransform* parent) {
  return engine::RectTransform::Create(name, parent);
}

engine::Image* UIFactory::Panel(const std::string& name, engine::RectTransform* parent) {
  return Rect(name, parent)->gameObject()->AddComponent<engine::Image>();
}

engine::Text* UIFactory::Label(const std::string& name, engine::RectTransform* parent, const std::string& text) {
  engine::Text* label = Rect(name, parent)->gameObject()->AddComponent<engine::Text>();
  // The text ignores the pointer, so a label lying over a control does not take its clicks.
  label->SetRaycastTarget(false);
  if (!text.empty()) label->SetText(text);
  return label;
}

engine::Button* UIFactory::MakeButton(const std::string& name, engine::RectTransform* parent,
                                      const std::string& label) {
  engine::RectTransform* rect = Rect(name, parent);
  auto* image = rect->gameObject()->AddComponent<engine::Image>();
  auto* button = rect->gameObject()->AddComponent<engine::Button>();
  button->SetTargetGraphic(image);
  engine::RectTransform* labelRect = Stretched("Label", rect);
  engine::Text* text = labelRect->gameObject()->AddComponent<engine::Text>();
  text->SetRaycastTarget(false);
  text->SetAlignment(engine::TextAnchor::MiddleCenter);
  if (!label.empty()) text->SetText(label);
  // Make switches the object off, runs the lambda and restores the earlier active state, so
  // SelectableUI wakes with its theme, image and text already set. The lambda runs before Make
  // returns, which keeps the by-reference captures valid.
  UIFactory::Make<SelectableUI>(rect, [&](SelectableUI& look) {
    look.GameThemeData = GameUIThemeData::Default();
    look.ImageToColor = image;
    look.TextToColor = text;
  });
  return button;
}

engine::Toggle* UIFactory::MakeToggle(const std::string& name, engine::RectTransform* parent) {
  engine::Image* box = Panel(name, parent);
  auto* toggle = box->gameObject()->AddComponent<engine::Toggle>();
  engine::Image* check = Panel("Checkmark", box->rectTransform());
  check->SetRaycastTarget(false);
  // Inset by a fifth on each side: in a 50 by 50 box the mark covers 30 by 30. The zero size delta
  // below keeps it purely proportional to the box.
  check->rectTransform()->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
  check->rectTransform()->SetSizeDelta(engine::Vector2::zero());
  toggle->SetTargetGraphic(box);
  toggle->SetGraphic(check);
  return toggle;
}

engine::InputField* UIFactory::MakeInputField(const std::string& name, engine::RectTransform* parent) {
  engine::Image* box = Panel(name, parent);
  engine::Text* text = Label("Text", box->rectTransform());
  // With rich text off, typed markup shows as plain characters instead of styling the text.
  text->SetSupportRichText(false);
  auto* field = box->gameObject()->AddComponent<engine::InputField>();
  field->SetTextComponent(text);
  return field;
}

engine::Slider* UIFactory::MakeSlider(const std::string& name, engine::RectTransform* parent, float min, float max) {
  engine::Image* bar = Panel(name, parent);
  auto* slider = bar->gameObject()->AddComponent<engine::Slider>();
  // The fill spans the bar across and up to the value along it (the slider
  // moves its anchors along); a layout may still inset or colour it.
  engine::Image* fill = Stretched("Fill", bar->rectTransform())->gameObject()->AddComponent<engine::Image>();
  fill->SetRaycastTarget(false);
  slider->SetTargetGraphic(bar);
  slider->SetFillRect(fill->rectTransform());
  slider->SetMinValue(min);
  slider->SetMaxValue(max);
  return slider;
}

engine::Dropdown* UIFactory::MakeDropdown(const std::string& name, engine::RectTransform* parent) {
  engine::Image* box = Panel(name, parent);
  auto* dropdown = box->gameObject()->AddComponent<engine::Dropdown>();
  engine::RectTransform* captionRect = Stretched("Label", box->rectTransform());
  engine::Text* caption = captionRect->gameObject()->AddComponent<engine::Text>();
  caption->SetRaycastTarget(false);
  caption->SetAlignment(engine::TextAnchor::MiddleCenter);
  dropdown->SetTargetGraphic(box);
  dropdown->SetCaptionText(caption);
  return dropdown;
}

engine::Text* UIFactory::FindLabel(engine::GameObject* object) {
  if (object == nullptr) return nullptr;
  return object->GetComponentInChildren<engine::Text>(true);
}

bool UIFactory::ApplyLayout(engine::RectTransform& root, const std::string& name) {
  std::string error;
  const std::shared_ptr<engine::UILayout> layout = engine::UILayout::Load(name, error);
  // A failed load leaves the tree as it was built and logs the loader's message; the caller learns
  // of it only through the false result.
  if (!layout) {
    engine::Debug::LogWarning("[UI] {}", error);
    return false;
  }
  layout->Apply(root);
  return true;
}
