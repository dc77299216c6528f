#pragma once
// The themed look of buttons, sliders, checkboxes and dropdown items for the
// selection state (colours from the theme, selection corners that animate in
// and out) and the selection sounds for controller users; with the small
// helpers for controller navigation and the colour swappers.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

class LocalizedTextField;

enum class UISelectionState { None = 0, Selected = 1, MouseOver = 2 };

struct ColorForState {
  engine::Color Color;
  UISelectionState State = UISelectionState::None;
};

// The designers' theme: the corners template (a layout name whose object has
// an animator with "ButtonSelected" and "ButtonDeselected") and the colour
// lists, read from data/ui/theme.json.
class GameUIThemeData {
 public:
  std::string SelectionCornerTemplate;
  std::vector<ColorForState> ButtonBackground, ButtonTextOutline, ButtonTextColor, SliderHandle, SliderFill,
      SliderSlideArea, CheckboxBackground, CheckboxLabel, DropdownItemBackground, DropdownItemText;

  // The game's theme, read once (none when the file is missing or malformed).
  static std::shared_ptr<GameUIThemeData> Default();
  static std::shared_ptr<GameUIThemeData> Parse(const std::string& json, std::string& error);
};

class SelectableUI : public engine::Behaviour,
                     public engine::ISelectHandler,
                     public engine::IDeselectHandler,
                     public engine::IPointerExitHandler,
                     public engine::IPointerEnterHandler,
                     public engine::ISubmitHandler,
                     public engine::ICancelHandler {
 public:
  bool SkipSelectionArrows = false;
  std::shared_ptr<GameUIThemeData> GameThemeData;
  engine::Ref<engine::Image> ImageToColor;
  engine::Ref<engine::Text> TextToColor;
  engine::Ref<engine::Outline> OutlineToColor;
  engine::Ref<engine::Image> SliderFill, SliderSlideArea, SliderHandle, CheckboxBackground;
  engine::Ref<engine::Text> CheckboxLabel, AlternativeCheckboxLabel;
  engine::Ref<engine::Image> DropdownItemBackground;
  engine::Ref<engine::Text> DropdownItemText;

  void RefreshToInitialState();
  UISelectionState state() const { return _currentState; }
  engine::Animator* corners() const { return _corners.get(); }

  void OnSelect(engine::BaseEventData& eventData) override;
  void OnDeselect(engine::BaseEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnSubmit(engine::BaseEventData& eventData) override;
  void OnCancel(engine::BaseEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void setState(UISelectionState state);
  bool cornersAllowed() const;
  void ensureCorners();
  void colour(UISelectionState state);

  UISelectionState _currentState = UISelectionState::None;
  engine::Ref<engine::Animator> _corners;
};

// Marks a dropdown for controller handling.
class ControllerDropdown : public engine::Behaviour {};

// An entry of an open dropdown list; closes its list for the cancel chain.
class ControllerDropdownItem : public engine::Behaviour {
 public:
  void SetParentDropdown(engine::Dropdown* dropdown) { _parentDropdown = dropdown; }
  void CloseParentDropdown() {
    if (_parentDropdown) _parentDropdown->Hide();
  }

 private:
  engine::Ref<engine::Dropdown> _parentDropdown;
};

// Links a list of controls into a navigation chain (consoles and phones).
class ControllerSelectableNavigationSetter : public engine::Behaviour {
 public:
  enum class NavigationDirection { HORIZONTAL = 0, VERTICAL = 1 };

  std::vector<engine::Ref<engine::Selectable>> SelectableList;
  NavigationDirection Direction = NavigationDirection::VERTICAL;
  bool Wrap = false;

  void UpdateNavigationForController();
  void JoinWithNavigationSetter(ControllerSelectableNavigationSetter& other);
  void OverrideNavigationDirectionForCollection(engine::Selectable* up, engine::Selectable* down,
                                                engine::Selectable* left, engine::Selectable* right);

 protected:
  void OnEnable() override;

 private:
  bool _isSet = false;
};

// Removes a dropdown list that its fade left invisible.
class DropDownPausedFixer : public engine::Behaviour {
 protected:
  void Update() override;
  void OnDisable() override;
};

// A button with a background, a label and a localised label.
class SimpleButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Image> _background;
  engine::Ref<engine::Text> _text;
  engine::Ref<LocalizedTextField> _localizedText;

  engine::Button* Button() const { return _button.get(); }
  void SetBackgroundColor(const engine::Color& color);
  void SetText(const std::string& text);
  void SetLocalizationId(const std::string& id);
};
