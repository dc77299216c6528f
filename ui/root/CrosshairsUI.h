#pragma once
// The bow crosshair of the player's HUD: shown while the HUD allows it, the
// player's robot exists, photo mode is off and the robot holds the bow (or
// has the energy laser); it turns with the nocked arrow. CrosshairSizeOverride
// scales it per platform.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class FirstPersonMover;

class CrosshairsUI : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> Child;
  engine::Ref<engine::RectTransform> LeftExtender;
  engine::Ref<engine::RectTransform> RightExtender;

  static CrosshairsUI* Create(engine::RectTransform* parent);

  void SetCanBeVisible(bool canBeVisible);
  bool CanBeVisible() const { return _canBeVisible; }
  bool IsVisible() const { return _isVisible; }
  void refreshVisibility();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void onUpgradesRefreshed(FirstPersonMover* robot);

  bool _canBeVisible = false;
  bool _isVisible = false;
  bool _listening = false;
};

class CrosshairSizeOverride : public engine::Behaviour {
 public:
  float sizeOverride = 2.8f;
  float sizeOverrideOtherConsoles = 1.5f;

 protected:
  void Start() override;
};
