#pragma once
// Abilities on the melee scene: a robot that can be told whether it jumps,
// stands on the ground and how fast it moves, notes the leaps it is sent on,
// and wears a model with a mouth and a chest; an energy store on every robot
// made here; the armour manager, the garbage register and the projectiles.
#include <utility>
#include <vector>

#include "arena/GarbageManager.h"
#include "combat/abilities/EnergySource.h"
#include "combat/projectiles/ProjectileManager.h"
#include "combat/projectiles/ProjectileTemplates.h"
#include "engine/core/GameObject.h"
#include "robots/CharacterModel.h"
#include "tests/combat/melee/MeleeFixture.h"
#include "voxels/bodyparts/ArmorManager.h"

namespace abilitytest {

class AbilityMover : public meleetest::TestMover {
 public:
  bool jumping = false;
  bool onGround = true;
  bool jetpack = false;
  bool lyingAfterKick = false;
  engine::Vector3 velocity;
  std::vector<std::pair<engine::Vector3, float>> leaps;

  bool IsJumping() const override { return jumping; }
  bool IsJetpackEngaged() const override { return jetpack; }
  bool IsOnFloorFromKick() const override { return lyingAfterKick; }
  void RideOn(FirstPersonMover* mount) { _characterWeAreRiding = mount; }
  bool IsOnGround() const override { return onGround; }
  engine::Vector3 GetVelocity() const override { return velocity; }
  void SetVelocity(const engine::Vector3& value) override { velocity = value; }
  void TriggerJumpTargetPoint(const engine::Vector3& point, float angle) override { leaps.emplace_back(point, angle); }
  void UseModel(CharacterModel* model) { _characterModel = model; }
  void ClearDamagedForTest() { _damagedBodyParts.clear(); }
};

class AbilityFixture : public meleetest::MeleeFixture {
 protected:
  void SetUp() override {
    MeleeFixture::SetUp();
    armour = engine::GameObject::Create("Armour")->AddComponent<ArmorManager>();
    garbage = engine::GameObject::Create("Garbage")->AddComponent<GarbageManager>();
    projectiles = engine::GameObject::Create("Projectiles")->AddComponent<ProjectileManager>();
    projectiles->ArrowPool.Template = ProjectileTemplates::Arrow("Projectiles/TestArrow");
  }

  // A robot with a full store of `energy` and a model whose mouth sits 1.5 m up.
  AbilityMover* MakeMover(const char* name, const engine::Vector3& position = engine::Vector3::zero(),
                          float energy = 1.0f) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(position);
    EnergySource* store = object->AddComponent<EnergySource>();
    store->SetMaxEnergy(energy);
    auto* robot = object->AddComponent<AbilityMover>();
    auto* model = engine::GameObject::Create("Model", object->transform())->AddComponent<CharacterModel>();
    model->MouthSpawnPoint = engine::GameObject::Create("Mouth", model->transform())->transform();
    model->MouthSpawnPoint->SetLocalPosition({0, 1.5f, 0});
    model->ChestSpawnPoint = engine::GameObject::Create("Chest", model->transform())->transform();
    model->ChestSpawnPoint->SetLocalPosition({0, 1.0f, 0});
    model->SetOwner(robot);
    robot->UseModel(model);
    return robot;
  }
  template <class T>
  static T* MakeAbility(FirstPersonMover* owner, AbilityUpgrade* upgrade) {
    T* ability = owner->gameObject()->AddComponent<T>();
    ability->Initialize(upgrade, owner);
    return ability;
  }
  template <class T>
  static T* MakeUpgrade(UpgradeType type) {
    T* upgrade = engine::GameObject::Create("Upgrade")->AddComponent<T>();
    upgrade->UpgradeType = type;
    return upgrade;
  }
  static float EnergyOf(Character* robot) { return robot->GetEnergySource()->GetCurrentEnergy(); }

  ArmorManager* armour = nullptr;
  GarbageManager* garbage = nullptr;
  ProjectileManager* projectiles = nullptr;
};

}  // namespace abilitytest
