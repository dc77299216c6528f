#pragma once
// The games-service button: shows the service's achievements when signed in,
// otherwise asks for a manual sign-in.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

class MobileServicesButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> _button;
  void OnClick();

 protected:
  void Start() override;
};
