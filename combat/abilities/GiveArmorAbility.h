#pragma once
// Giving armour: the robot spits one armour piece from its mouth onto an ally
// (the one its AI follows, else the closest of its team) and stays in use
// while the piece flies into place.
#include "combat/abilities/Ability.h"
#include "engine/core/Ref.h"

class Character;
class GiveArmorUpgrade;

class GiveArmorAbility : public Ability {
 public:
  // Seconds a new piece takes to fly from the giver's mouth to its place.
  float ArmorMoveTime = 0.5f;

  void Initialize(AbilityUpgrade* abilityUpgrade, FirstPersonMover* owner) override;
  void TryActivateAbility(int serverFrame) override;
  void OnStartedUsingAbility(int serverFrame) override;

  // Who would receive the armour now: the followed ally, else the closest one.
  Character* GetRecipient() const;

 protected:
  void Update() override;

  engine::Ref<GiveArmorUpgrade> _upgrade;
  float _startAbilityTime = 0.0f;
};
