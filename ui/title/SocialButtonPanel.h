#pragma once
// The title's panel of social links: hidden each time the title shows, then
// shown with focus on its first button once the title data has arrived. It
// hosts the stream pop-out, which opens by itself when a developer is live.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class DevStreamSocialPopout;

class SocialButtonPanel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> InnerContainer;
  engine::Ref<DevStreamSocialPopout> DevStreamPopout;
  engine::Ref<engine::GameObject> FirstButton;

  void HideOnStartup();
  void ShowAndSelectFirstButton();
};
