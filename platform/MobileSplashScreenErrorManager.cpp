/*
 * Connects the facade's start-up failures to a message box and a text label. SetUp subscribes, a
 * failure fills whichever of the two views is present, the box's answer comes back through
 * OnButtonPressed, and OnDestroy unsubscribes.
 */
#include "platform/MobileSplashScreenErrorManager.h"

#include "engine/Application.h"
#include "platform/MobileServicesManager.h"

void MobileSplashScreenErrorManager::SetUp(MobileServicesManager* mobileService) {
  if (_text) _text->SetText({});
  _mobileService = engine::Ref<MobileServicesManager>(mobileService);
  if (mobileService != nullptr)
    mobileService->OnInitializeException().AddListener(
        engine::Delegate<void(const std::string&)>::Bind(this, &MobileSplashScreenErrorManager::OnInitializeException));
}

void MobileSplashScreenErrorManager::OnInitializeException(const std::string& message) {
  if (_messageMenu) {
    MessageMenu::Args args;
    args.Title = "Failed to start up";
    args.Description = message;
    args.ButtonLayout = MessageMenu::ButtonLayout::EnableDisableButtons;
    args.LeftButtonText = "Quit";
    args.RightButtonText = "Retry";
    args.HideOnBackButtonPress = false;
    // The callback is kept by the box, so it holds a Ref and tests it at each press instead of
    // capturing a bare this.
    const engine::Ref<MobileSplashScreenErrorManager> self(this);
    args.OnButtonPressed = [self](MessageMenu::PressedButton button) {
      if (MobileSplashScreenErrorManager* screen = self.get()) screen->OnButtonPressed(button);
    };
    _messageMenu->Show(std::move(args));
  }
  if (_text) _text->SetText(message);
}

void MobileSplashScreenErrorManager::OnButtonPressed(MessageMenu::PressedButton button) {
  // Disable is what the right button reports in this layout, so here it means "Retry".
  if (button == MessageMenu::PressedButton::Disable) {
    if (MobileServicesManager* facade = _mobileService.get()) facade->RetrySignIn();
    return;
  }
  engine::Application::Quit();
}

void MobileSplashScreenErrorManager::OnDestroy() {
  // The delegate must bind the same object and method as in SetUp to match the listener added
  // there.
  if (MobileServicesManager* facade = _mobileService.get())
    facade->OnInitializeException().RemoveListener(
        engine::Delegate<void(const std::string&)>::Bind(this, &MobileSplashScreenErrorManager::OnInitializeException));
}
