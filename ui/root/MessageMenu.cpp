/*
 * Runs one reusable modal dialog: Create builds a single set of buttons, and Show switches on
 * those the chosen layout needs. Show also stores the callback and remembers which object held the
 * controller selection. Button clicks and the back button both end in Hide, which closes the
 * dialog, hands the selection on and then reports the button through the callback.
 */
#include "ui/root/MessageMenu.h"

#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "input/InputManager.h"
#include "ui/widgets/UIFactory.h"

MessageMenu* MessageMenu::Create(engine::RectTransform* parent, const std::string& name) {
  engine::RectTransform* root = UIFactory::Screen(name, parent);
  UIFactory::Panel("Blocker", root);
  engine::Image* background = UIFactory::Panel("Outline", root);
  engine::RectTransform* frame = background->rectTransform();
  UIFactory::Panel("Body", frame);
  engine::Text* title = UIFactory::Label("Title", frame);
  engine::Text* description = UIFactory::Label("Description", frame);
  engine::Button* ok = UIFactory::MakeButton("OkButton", frame, "OK");
  engine::Button* enable = UIFactory::MakeButton("EnableButton", frame);
  engine::Button* disable = UIFactory::MakeButton("DisableButton", frame);
  UIFactory::ApplyLayout(*root, "message_menu");
  MessageMenu* menu = UIFactory::Make<MessageMenu>(root, [&](MessageMenu& m) {
    m._background = background;
    m._title = title;
    m._description = description;
    m._okButton = ok;
    m._enableButton = enable;
    m._disableButton = disable;
  });
  using Click = engine::Delegate<void()>;
  ok->onClick.AddListener(Click::Bind(menu, [menu] { menu->OnPressedButton(PressedButton::Ok); }));
  enable->onClick.AddListener(Click::Bind(menu, [menu] { menu->OnPressedButton(PressedButton::Enable); }));
  disable->onClick.AddListener(Click::Bind(menu, [menu] { menu->OnPressedButton(PressedButton::Disable); }));
  return menu;
}

engine::Text* MessageMenu::labelOf(const engine::Ref<engine::Button>& button, engine::Ref<engine::Text>& cache) {
  // The label is looked up on first use and then kept. A missing button gives null, which the
  // setters take as nothing to do.
  if (!cache && button) cache = UIFactory::FindLabel(button->gameObject());
  return cache.get();
}

engine::Text* MessageMenu::OkButtonText() { return labelOf(_okButton, _okButtonText); }
engine::Text* MessageMenu::EnableButtonText() { return labelOf(_enableButton, _enableButtonText); }
engine::Text* MessageMenu::DisableButtonText() { return labelOf(_disableButton, _disableButtonText); }

void MessageMenu::SetOkButtonText(const std::string& text) {
  if (engine::Text* label = OkButtonText()) label->SetText(text);
}

void MessageMenu::SetEnableDisableButtonsText(const std::string& enableText, const std::string& disableText) {
  if (engine::Text* label = EnableButtonText()) label->SetText(enableText);
  if (engine::Text* label = DisableButtonText()) label->SetText(disableText);
}

void MessageMenu::Show(Args args) {
  // The dialog is reused, so an absent text leaves the earlier one in place: a Show without a
  // Title keeps the title of the Show before it.
  if (args.Title && _title) _title->SetText(*args.Title);
  if (args.Description && _description) _description->SetText(*args.Description);
  _onOkPressed = std::move(args.OnButtonPressed);
  _layout = args.ButtonLayout;
  _hideOnBackButtonPress = args.HideOnBackButtonPress;
  if (_okButton) _okButton->gameObject()->SetActive(_layout == ButtonLayout::OkButton);
  const bool pair = _layout == ButtonLayout::EnableDisableButtons;
  if (_enableButton) _enableButton->gameObject()->SetActive(pair);
  if (_disableButton) _disableButton->gameObject()->SetActive(pair);
  // The labels of the pair change only when both texts are given; one alone is ignored.
  if (_layout == ButtonLayout::OkButton && args.OkButtonText) {
    SetOkButtonText(*args.OkButtonText);
  } else if (pair && args.LeftButtonText && args.RightButtonText) {
    SetEnableDisableButtonsText(*args.LeftButtonText, *args.RightButtonText);
  }
  if (_background) {
    // Without an OutlineColor the outline takes the OK button's normal colour, even if that button
    // is hidden in this layout, and white if there is no such button.
    _background->SetColor(args.OutlineColor ? *args.OutlineColor
                                            : (_okButton ? _okButton->colors().normalColor : engine::Color::white()));
  }
  // Shown before its button takes the selection: a hidden button cannot.
  gameObject()->SetActive(true);
  if (InputManager* input = InputManager::Instance()) {
    // Recorded only while empty: a second Show on an open dialog would otherwise remember the
    // dialog's own button, and Hide would try to give the selection back to that.
    if (!_lastControllerTarget) _lastControllerTarget = input->GetNativeControllerSelectTarget();
    if (pair && _enableButton) {
      input->SetControllerSelectTarget(_enableButton->gameObject());
    } else if (_layout == ButtonLayout::OkButton && _okButton) {
      input->SetControllerSelectTarget(_okButton->gameObject());
    }
  }
}

void MessageMenu::Hide(PressedButton invokeOnPressAction) {
  gameObject()->SetActive(false);
  engine::GameObject* last = _lastControllerTarget.get();
  _lastControllerTarget = nullptr;
  InputManager* input = InputManager::Instance();
  // The remembered object may be gone or hidden by now; then the first selectable found downwards
  // takes the selection instead.
  if (last != nullptr && last->activeInHierarchy()) {
    if (input != nullptr) input->SetControllerSelectTarget(last);
  } else if (input != nullptr) {
    if (engine::Selectable* next = InputManager::FindFirstSelectableInDirection(engine::Vector3::down())) {
      input->SetControllerSelectTarget(next->gameObject());
    } else {
      engine::Debug::Log("Couldn't find any selectable to select");
    }
  }
  if (invokeOnPressAction == PressedButton::None || !_onOkPressed) return;
  // The callback is moved out and the member cleared before the call, so it cannot fire twice, and
  // a callback that calls Show again keeps the new one stored there. It runs last, so nothing in
  // this Hide undoes such a Show.
  const std::function<void(PressedButton)> callback = std::move(_onOkPressed);
  _onOkPressed = nullptr;
  callback(invokeOnPressAction);
}

void MessageMenu::OnEscapePressed() {
  if (!gameObject()->activeSelf() || !_hideOnBackButtonPress) return;
  // Back counts as the answer that fits the layout: Ok for the single button, Disable for the
  // pair, and no report when there is no button.
  switch (_layout) {
    case ButtonLayout::OkButton: Hide(PressedButton::Ok); break;
    case ButtonLayout::EnableDisableButtons: Hide(PressedButton::Disable); break;
    case ButtonLayout::NoButton: Hide(PressedButton::None); break;
  }
}
