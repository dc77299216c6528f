#pragma once
// The splash scene's start-up error screen: a failure while the games
// service starts (or a sign-in that ends in an internal error) opens a
// message box "Failed to start up" with "Quit" and "Retry"; "Retry" asks the
// facade to sign in again, "Quit" ends the application.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "ui/root/MessageMenu.h"

class MobileServicesManager;

class MobileSplashScreenErrorManager : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> _text;
  engine::Ref<MessageMenu> _messageMenu;

  // Called by the facade while it is made: listens to its start-up failures.
  void SetUp(MobileServicesManager* mobileService);
  void OnInitializeException(const std::string& message);
  // The message box's report: the right button retries, anything else quits.
  void OnButtonPressed(MessageMenu::PressedButton button);

 protected:
  void OnDestroy() override;

 private:
  engine::Ref<MobileServicesManager> _mobileService;
};
