#pragma once
// The touch controls' weapons bar: one switch button for each weapon the
// player's robot carries but is not holding (or a single next-weapon button
// in its alternative configuration), the shown switches kept at the front of
// the bar.

#include <vector>

#include "combat/melee/WeaponType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class Character;
class FirstPersonMover;

class WeaponsBarTouchControlsUI : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> _swordWeaponSwitch;
  engine::Ref<engine::GameObject> _bowWeaponSwitch;
  engine::Ref<engine::GameObject> _hammerWeaponSwitch;
  engine::Ref<engine::GameObject> _spearWeaponSwitch;
  engine::Ref<engine::GameObject> _nextWeaponSwitch;
  // Show only the next-weapon button.
  bool _useNextWeaponConfiguration = false;

  WeaponType CurrentWeapon() const { return _currentWeapon; }
  // The switches shown, in the order in which they were shown.
  const std::vector<engine::Ref<engine::Transform>>& ActiveWeaponSwitches() const { return _activeWeaponSwitches; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void refresh();
  void setWeaponSwitches(const FirstPersonMover& robot);
  void setSwitch(const engine::Ref<engine::GameObject>& weaponSwitch, bool shown);
  void forgetAndRefresh();
  void onUpgradesRefreshed(Character* character);
  void onCharacterControlGained(Character* character);
  void listen(bool attach);

  WeaponType _currentWeapon = WeaponType::None;
  engine::Ref<FirstPersonMover> _firstPersonMover;
  std::vector<engine::Ref<engine::Transform>> _activeWeaponSwitches;
  bool _listening = false;
};
