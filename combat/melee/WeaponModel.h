#pragma once
// One weapon on a robot's model: which weapon it shows, its kick probe, the
// robots its damage spares, and the drop when the robot dies or loses it.
//
// What is here so far: the weapon's kind, owner, damage switch, the spared
// robots and a drop that hides the weapon; its hit area, model variants and
// the loose debris of a drop come with the weapons code.
#include <algorithm>
#include <vector>

#include "combat/melee/WeaponType.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "robots/FirstPersonMover.h"

class KickTriggerProbe;

class WeaponModel : public engine::Behaviour {
 public:
  ::WeaponType WeaponType = ::WeaponType::None;
  engine::Ref<KickTriggerProbe> KickProbe;

  virtual void SetOwner(FirstPersonMover* owner) { _owner = owner; }
  virtual void SetWeaponDamageActive(bool value) { _isDamageActive = value; }
  bool IsWeaponDamageActive() const { return _isDamageActive; }
  void AddImmuneCharacter(Character* character) {
    if (character != nullptr && !IsImmune(character)) _immuneCharacters.emplace_back(character);
  }
  void RemoveImmuneCharacter(Character* character) {
    std::erase_if(_immuneCharacters, [character](const engine::Ref<Character>& c) { return c.get() == character; });
  }
  bool IsImmune(const Character* character) const {
    return std::any_of(_immuneCharacters.begin(), _immuneCharacters.end(),
                       [character](const engine::Ref<Character>& c) { return c.get() == character; });
  }
  FirstPersonMover* GetOwner() const { return _owner.get(); }
  bool IsWeaponDropped() const { return _isWeaponDropped; }
  // Once: the weapon leaves the robot (hidden; its debris comes later).
  void DropWeapon() {
    if (_isWeaponDropped) return;
    _isWeaponDropped = true;
    SetWeaponDamageActive(false);
    gameObject()->SetActive(false);
  }

 protected:
  bool _isWeaponDropped = false;

 private:
  engine::Ref<FirstPersonMover> _owner;
  bool _isDamageActive = false;
  std::vector<engine::Ref<Character>> _immuneCharacters;
};
