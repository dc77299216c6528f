#pragma once
// Building blocks for screens made in code: a rectangle, a panel with an
// image, a text label, a button with its label. Each takes its name (the
// path a layout file uses) and parent; the look comes from the screen's
// layout in data/ui/, applied with ApplyLayout.
//
//   RectTransform* root = UIFactory::Screen("MessageMenu", parent);
//   UIFactory::Label("Title", root);
//   engine::Button* ok = UIFactory::MakeButton("OkButton", root);
//   UIFactory::ApplyLayout(*root, "message_menu");

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

class UIFactory {
 public:
  // A rectangle filling its parent.
  static engine::RectTransform* Stretched(const std::string& name, engine::RectTransform* parent);
  // A full-parent rectangle for a screen's root (inactive until shown).
  static engine::RectTransform* Screen(const std::string& name, engine::RectTransform* parent);
  static engine::RectTransform* Rect(const std::string& name, engine::RectTransform* parent);
  static engine::Image* Panel(const std::string& name, engine::RectTransform* parent);
  static engine::Text* Label(const std::string& name, engine::RectTransform* parent, const std::string& text = {});
  // A button with an image and a "Label" child filling it.
  static engine::Button* MakeButton(const std::string& name, engine::RectTransform* parent,
                                    const std::string& label = {});
  // A check box: an image with a "Checkmark" image child shown while on.
  static engine::Toggle* MakeToggle(const std::string& name, engine::RectTransform* parent);
  // A bar with a "Fill" image child that grows with the value.
  static engine::Slider* MakeSlider(const std::string& name, engine::RectTransform* parent, float min, float max);
  // A drop-down: an image with a "Label" child showing the chosen option.
  static engine::Dropdown* MakeDropdown(const std::string& name, engine::RectTransform* parent);
  // A text input: an image with a "Text" child (no rich text) showing the text.
  static engine::InputField* MakeInputField(const std::string& name, engine::RectTransform* parent);
  // The first text label among the object's children (depth first), or none.
  static engine::Text* FindLabel(engine::GameObject* object);
  // Applies data/ui/<name>.json; false (with a warning naming the file) when it
  // does not load.
  static bool ApplyLayout(engine::RectTransform& root, const std::string& name);

  // Adds a component to a new inactive object so it wakes after its fields are set.
  template <class T, class Configure>
  static T* Make(engine::RectTransform* rect, Configure configure) {
    engine::GameObject* object = rect->gameObject();
    const bool active = object->activeSelf();
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    configure(*component);
    object->SetActive(active);
    return component;
  }
};
