// Summoning an ally: the limits checked before paying, the kind drawn by the
// endless tier, where the robot stands, and its assembly by flying cubes.
#include <gtest/gtest.h>

#include <memory>

#include "ai/controllers/AIController.h"
#include "ai/enemies/EnemyFactory.h"
#include "combat/abilities/SummonAllyAbility.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "core/PhysicsManager.h"
#include "core/TimeManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Material.h"
#include "flow/GameFlowManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "story/cutscenes/ConstructionCube.h"
#include "story/cutscenes/VoxelVolumeConstructor.h"
#include "tests/combat/abilities/AbilityFixture.h"
#include "voxels/Frame.h"
#include "voxels/Volume.h"
#include "voxels/bodyparts/MechBodyPart.h"

namespace {

using abilitytest::AbilityMover;
using engine::Vector3;

// The size of the ally's one part, 12 voxels, which must match the sizes BuildAlly passes on. At
// four voxels a cube it takes three cubes.
constexpr int kBodyVoxels = 2 * 3 * 2;

// Fills the object's new volume of x by y by z quarter-unit voxels.
void MakeSolidVolume(engine::GameObject& object, int x, int y, int z) {
  auto* volume = object.AddComponent<Cubrix::Volume>();
  volume->XSize = x;
  volume->YSize = y;
  volume->ZSize = z;
  volume->VoxelSize = 0.25f;
  volume->Material = std::make_shared<engine::Material>();
  // A frame has to exist and be current before the voxels can be reached through GetCurrentFrame.
  volume->AddFrame(0);
  volume->SetFrame(0);
  volume->CreateChunks();
  for (auto& voxel : volume->GetCurrentFrame().Voxels)
    voxel = Cubrix::Voxel(Cubrix::VoxelState::Active, 0, engine::Color32(200, 200, 200, 255));
}

// A small robot: a model, an AI switched off and one 2x3x2 body part.
void BuildAlly(engine::GameObject& root, const engine::TemplateValues&) {
  auto* robot = root.AddComponent<AbilityMover>();
  robot->CollisionRadius = 0.8f;
  // Switched off here so that finding it on at the end proves the summon switched it on.
  root.AddComponent<AIController>()->SetEnabled(false);
  auto* model = engine::GameObject::Create("Model", root.transform())->AddComponent<CharacterModel>();
  model->SetOwner(robot);
  robot->UseModel(model);
  engine::GameObject* holder = engine::GameObject::Create("Torso", model->transform());
  engine::GameObject* object = engine::GameObject::Create("Part", holder->transform());
  MakeSolidVolume(*object, 2, 3, 2);
  object->AddComponent<MechBodyPart>()->PartType = MechBodyPartType::Torso;
}

int LiveVoxels(FirstPersonMover* robot) {
  int live = 0;
  for (MechBodyPart* part : robot->gameObject()->GetComponentsInChildren<MechBodyPart>(true))
    for (const auto& voxel : part->currentFrame()->Voxels) live += MechBodyPart::IsLive(voxel) ? 1 : 0;
  return live;
}

// Builds the little world a summon needs: physics, a factory that knows only Swordsman1, cubes to
// instantiate and a summoner with full energy. The timings are short, 0.5 s of warm-up and 0.3 s
// of construction, and three cubes of four voxels cover the ally's 12 exactly.
class SummonAllyAbilityTest : public abilitytest::AbilityFixture {
 protected:
  void SetUp() override {
    AbilityFixture::SetUp();
    engine::GameObject::Create("Physics")->AddComponent<PhysicsManager>();
    flow = engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>();
    factory = engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>();
    factory->Enemies.push_back({EnemyType::Swordsman1, engine::Template("Test/Ally", BuildAlly)});
    attacks->ConstructionCubePool.Template = ConstructionCube::MakeTemplate();
    owner = MakeMover("Summoner");
    Attach(owner);
    owner->ControlGained();
    upgrade = MakeUpgrade<SummonAllyUpgrade>(UpgradeType::SummonAlly);
    upgrade->EnergyCost = 0.4f;
    upgrade->MaxEnemies = 1;
    summon = MakeAbility<SummonAllyAbility>(owner, upgrade);
    summon->NormalEnemyTypes = {EnemyType::Swordsman1};
    summon->TimeToWarmUpCubes = 0.5f;
    summon->NumConstructionCubesToSpawn = 3;
    summon->ConstructionTime = 0.3f;
    summon->VoxelsSpawnedPerCube = 4;
  }
  // The robot controller's part: one executed command per frame while in use.
  void Run(float seconds) {
    // Counts 60 frames to the second, so 0.4 s is 24 frames, and ends early when the summon does.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && summon->GetIsUsingAbilityFlag(); ++frame) {
      step();
      // The step itself may end the summon, and then no further command is executed.
      if (!summon->GetIsUsingAbilityFlag()) break;
      AbilityCommand command;
      command.ServerFrame = TimeManager::GetNetworkServerFrame();
      summon->ExecuteCommand(command);
      // Checked in every frame, so that a new ally is attached before the next step.
      if (FirstPersonMover* ally = summon->GetObjectUnderConstruction(); ally != nullptr && ally->IsDetached())
        Attach(ally);  // robots of the factory are network entities
    }
  }

  GameFlowManager* flow = nullptr;
  EnemyFactory* factory = nullptr;
  AbilityMover* owner = nullptr;
  SummonAllyUpgrade* upgrade = nullptr;
  SummonAllyAbility* summon = nullptr;
};

TEST_F(SummonAllyAbilityTest, CubesAssembleTheAllyInFrontOfTheSummonerAndItsAIStarts) {
  summon->TryActivateAbility(1);
  ASSERT_TRUE(summon->GetIsUsingAbilityFlag());
  EXPECT_FLOAT_EQ(EnergyOf(owner), 0.6f);
  // Still inside the 0.5 s warm-up: the cubes exist, the ally does not.
  Run(0.4f);
  EXPECT_GT(summon->GetNumIdleCubes(), 0) << "cubes gather during the warm-up";
  EXPECT_EQ(summon->GetObjectUnderConstruction(), nullptr);
  Run(10.0f);
  ASSERT_FALSE(summon->GetIsUsingAbilityFlag());
  ASSERT_EQ(summon->GetCharactersSpawned().size(), 1u);
  FirstPersonMover* ally = summon->GetCharactersSpawned()[0].get();
  ASSERT_NE(ally, nullptr);
  EXPECT_EQ(LiveVoxels(ally), kBodyVoxels) << "every voxel put back";
  EXPECT_TRUE(ally->IsAIEnabled());
  EXPECT_EQ(ally->IsPlayerTeam, owner->IsPlayerTeam);
  // Open ground: 5 m ahead and 1 m up.
  EXPECT_EQ(ally->transform()->position(),
            owner->transform()->position() + owner->transform()->forward() * 5.0f + Vector3(0, 1, 0));
  EXPECT_EQ(summon->GetNumConstructors(), 0);
  EXPECT_EQ(summon->GetNumIdleCubes(), 0);

  // The limit is reached: a refused summon costs nothing.
  summon->TryActivateAbility(2);
  EXPECT_FALSE(summon->GetIsUsingAbilityFlag());
  EXPECT_FLOAT_EQ(EnergyOf(owner), 0.6f);
}

TEST_F(SummonAllyAbilityTest, AWallAheadPlacesTheAllyBeforeIt) {
  engine::GameObject* wall = engine::GameObject::Create("Wall");
  wall->SetLayer(engine::LayerMask::NameToLayer("Environment"));
  // The wall is 1 thick and centred 3.5 ahead, so its near face is at 3.0; less the ally's radius
  // of 0.8, the ally stands at 2.2 instead of 5.
  wall->transform()->SetPosition(owner->transform()->position() + Vector3(0, 1, 3.5f));
  wall->AddComponent<engine::BoxCollider>()->SetSize({10, 10, 1});
  summon->TryActivateAbility(1);
  // Past the 0.5 s warm-up, so the ally stands, but it is looked up as the object under
  // construction because it need not be finished.
  Run(0.7f);
  FirstPersonMover* ally = summon->GetObjectUnderConstruction();
  ASSERT_NE(ally, nullptr);
  // The ray from 1 m up meets the wall 3 m ahead; the ally keeps its radius from it.
  EXPECT_NEAR(Vector3::Distance(ally->transform()->position(), Vector3(0, 1, 3.0f - 0.8f)), 0.0f, 1e-4f);
}

TEST_F(SummonAllyAbilityTest, EitherLimitRefusesTheSummonBeforeItIsPaid) {
  // This limit counts robots of GlobalEnemyType on the summoner's team, whoever brought them:
  // `other` was never summoned and still blocks.
  summon->RestrictByGlobalEnemyTypeCount = true;
  summon->GlobalEnemyType = EnemyType::Swordsman2;
  AbilityMover* other = MakeMover("Other ally", {10, 0, 0});
  other->CharacterType = EnemyType::Swordsman2;
  step();
  summon->TryActivateAbility(1);
  EXPECT_FALSE(summon->GetIsUsingAbilityFlag()) << "one of the kind already fights on the team";
  // No Swordsman3 is around, so the first limit lets the summon through and only MaxEnemies can
  // refuse it.
  summon->GlobalEnemyType = EnemyType::Swordsman3;
  upgrade->MaxEnemies = 0;
  summon->TryActivateAbility(2);
  EXPECT_FALSE(summon->GetIsUsingAbilityFlag()) << "no summons allowed";
  EXPECT_FLOAT_EQ(EnergyOf(owner), 1.0f);
  upgrade->MaxEnemies = 1;
  // With both limits out of the way the same summon starts, so the refusals above came from the
  // limits and not from the setup.
  summon->TryActivateAbility(3);
  EXPECT_TRUE(summon->GetIsUsingAbilityFlag());
}

TEST_F(SummonAllyAbilityTest, TheEndlessTierChoosesTheList) {
  summon->HardEnemyTypes = {EnemyType::Swordsman2};
  summon->InsaneEnemyTypes = {EnemyType::Swordsman3};
  summon->UraniumEnemyTypes = {EnemyType::Swordsman4};
  auto* endless = engine::GameObject::Create("Endless")->AddComponent<EndlessModeManager>();
  flow->SetCurrentGameMode(GameMode::Endless);
  // Seven tiers share four lists, and the names don't line up: tier Uranium still draws from
  // InsaneEnemyTypes, and UraniumEnemyTypes serves tier Insanium. The addresses are compared,
  // since the method returns a reference to the list itself and equal contents would not prove the
  // choice.
  const struct {
    DifficultyTier tier;
    const std::vector<EnemyType>* list;
  } cases[] = {
      {DifficultyTier::Bronze, &summon->NormalEnemyTypes},   {DifficultyTier::Silver, &summon->NormalEnemyTypes},
      {DifficultyTier::Gold, &summon->HardEnemyTypes},       {DifficultyTier::Diamond, &summon->HardEnemyTypes},
      {DifficultyTier::Titanium, &summon->InsaneEnemyTypes}, {DifficultyTier::Uranium, &summon->InsaneEnemyTypes},
      {DifficultyTier::Insanium, &summon->UraniumEnemyTypes}};
  for (const auto& c : cases) {
    endless->TierDescriptions = {{c.tier, "", {}, -1, ""}};  // the run stands in this tier
    EXPECT_EQ(&summon->GetEnemyTypesToSummonFrom(), c.list) << static_cast<int>(c.tier);
  }
  // The endless manager still stands in Insanium, the last tier of the loop, but in this mode the
  // tier has no say.
  flow->SetCurrentGameMode(GameMode::MultiplayerDuel);
  EXPECT_EQ(&summon->GetEnemyTypesToSummonFrom(), &summon->NormalEnemyTypes);
}

// A cube that was racing sideways when sent off still reaches its batch and
// puts the voxels back (one that only accelerated at its target circled it).
TEST_F(SummonAllyAbilityTest, ACubeSentOffSidewaysStillDelivers) {
  engine::GameObject* part = engine::GameObject::Create("Part");
  part->transform()->SetPosition({0, 0, 4});
  MakeSolidVolume(*part, 2, 2, 2);
  auto* constructor = part->AddComponent<VoxelVolumeConstructor>();
  // Takes the 2x2x2 voxels out of sight and notes them as still to be spawned, 8 in all.
  constructor->HideVolumeAndSetupSpawnData();
  ASSERT_EQ(constructor->GetNumVoxelsToSpawn(), 8);

  engine::GameObject* cubeObject = engine::GameObject::Create("Cube");
  auto* cube = cubeObject->AddComponent<ConstructionCube>();
  engine::GameObject* far = engine::GameObject::Create("Far");
  far->transform()->SetPosition({40, 0, 0});
  // An idle cube is drawn to the given transform. One step toward a point 40 units to the side, at
  // five times the acceleration, gives the sideways speed the test depends on.
  cube->EnterIdleMode(far->transform());
  cube->SetAccelerationMultiplier(5.0f);  // fast, across the line to the part
  step();
  ASSERT_GT(cube->GetVelocity().x, 10.0f);

  // Asked for before the claim, because afterwards all 8 voxels are claimed and no unclaimed batch
  // is left to aim at.
  const Vector3 target = constructor->GetUnclaimedSpawnTarget(8);
  constructor->ClaimVoxelsToSpawn(8);
  cube->FlyToPositionAndSpawnVoxels(nullptr, target, constructor, 8);
  // At most 300 frames, so a cube that circles forever fails the test instead of hanging it.
  for (int frame = 0; frame < 5 * 60 && constructor->HasUnspawnedVoxels(); ++frame) step();
  EXPECT_FALSE(constructor->HasUnspawnedVoxels()) << "the batch was delivered within 5 s";
}

}  // namespace
