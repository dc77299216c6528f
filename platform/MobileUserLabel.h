#pragma once
// The signed-in player's name on the games service, shown while signed in
// and hidden otherwise.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

struct MobileSignInStatus;
class MobileServicesManager;

class MobileUserLabel : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> _text;
  const std::string& UserName() const { return _userName; }

  void OnSignInStatusChanged(const MobileSignInStatus& status);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void setName(const std::string& name);
  std::string _userName;
  engine::Ref<MobileServicesManager> _mobileServicesManager;
};
