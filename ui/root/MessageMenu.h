#pragma once
// The generic modal dialog any part of the game raises through the UI root:
// a title, a body, and no button, an OK button or an Enable / Disable pair.
// The callback given with Show fires at most once, when the dialog closes
// with a button. The same class is the user-agreement prompt (EulaMenu).

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class RectTransform;
}

class MessageMenu : public engine::Behaviour {
 public:
  enum class ButtonLayout { NoButton = 0, OkButton = 1, EnableDisableButtons = 2 };
  enum class PressedButton { None = -1, Ok = 0, Enable = 1, Disable = 2 };

  struct Args {
    std::optional<std::string> Title;
    std::optional<std::string> Description;
    std::optional<std::string> LeftButtonText;
    std::optional<std::string> RightButtonText;
    std::optional<std::string> OkButtonText;
    bool HideOnBackButtonPress = true;
    std::optional<engine::Color> OutlineColor;
    MessageMenu::ButtonLayout ButtonLayout = MessageMenu::ButtonLayout::OkButton;
    std::function<void(PressedButton)> OnButtonPressed;
  };

  // Set by the builder.
  engine::Ref<engine::Image> _background;
  engine::Ref<engine::Text> _title;
  engine::Ref<engine::Text> _description;
  engine::Ref<engine::Button> _okButton;
  engine::Ref<engine::Button> _enableButton;
  engine::Ref<engine::Button> _disableButton;

  // Builds the dialog under `parent` from data/ui/message_menu.json.
  static MessageMenu* Create(engine::RectTransform* parent, const std::string& name = "MessageMenu");

  void Show(Args args);
  // Closes; `None` reports no button.
  void Hide(PressedButton invokeOnPressAction);
  void OnPressedButton(PressedButton button) { Hide(button); }
  // The dialog's part of the cancel chain.
  void OnEscapePressed();
  void SetOkButtonText(const std::string& text);
  void SetEnableDisableButtonsText(const std::string& enableText, const std::string& disableText);

  // Active and enabled in the hierarchy.
  bool IsShown() const { return isActiveAndEnabled(); }
  engine::Text* DescriptionField() const { return _description.get(); }
  bool HideOnBackButtonPress() const { return _hideOnBackButtonPress; }
  ButtonLayout Layout() const { return _layout; }
  engine::Text* OkButtonText();
  engine::Text* EnableButtonText();
  engine::Text* DisableButtonText();

 private:
  static engine::Text* labelOf(const engine::Ref<engine::Button>& button, engine::Ref<engine::Text>& cache);

  std::function<void(PressedButton)> _onOkPressed;
  ButtonLayout _layout = ButtonLayout::OkButton;
  bool _hideOnBackButtonPress = true;
  engine::Ref<engine::GameObject> _lastControllerTarget;
  engine::Ref<engine::Text> _okButtonText;
  engine::Ref<engine::Text> _enableButtonText;
  engine::Ref<engine::Text> _disableButtonText;
};
