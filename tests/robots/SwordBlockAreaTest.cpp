// The block area of a sword or shield: a blade meeting it is a block both
// robots hear of (the touching blade's robot first), a hammer is stopped only
// by an area that blocks hammers and fells the area's robot, fallen or dead
// robots block nothing, and the blade bouncing off the level tells its robot.
#include "robots/SwordBlockArea.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "arena/GlobalFireParticleSystem.h"
#include "combat/melee/HammerImpactMeleeArea.h"
#include "combat/melee/SwordHitArea.h"
#include "combat/upgrades/UpgradeDescription.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "tests/combat/melee/MeleeFixture.h"

namespace {

using engine::Vector3;

// A robot that notes the blocks and hammer stops it is told of.
class BlockingMover : public meleetest::TestMover {
 public:
  std::vector<std::pair<Character*, bool>> blocks;  // opponent, told as player 1
  // Counts the reports, so a test can also tell that refused hammers sent none.
  int hammerStops = 0;
  // Set by a test to put the robot in the fallen state without playing out a fall.
  bool fallen = false;
  void OnSwordHitSword(FirstPersonMover* opponent, BlockSwordEvent*, bool localIsPlayer1) override {
    blocks.emplace_back(opponent, localIsPlayer1);
  }
  void OnWeaponCollidedWithSwordBlockArea() override { ++hammerStops; }
  bool HasFallenDown() const override { return fallen; }
};

// Opens the area's contact callback to the tests.
class OpenBlockArea : public SwordBlockArea {
 public:
  using SwordBlockArea::OnTriggerEnter;
};

// Robots are built here with their weapons as child objects. The tests then call the area
// directly, through TryProcessBlockCollision for weapons and OnTriggerEnter for the level, so no
// physics contact has to be arranged.
class SwordBlockAreaTest : public meleetest::MeleeFixture {
 protected:
  // Makes a weapon of the given area type under its owner, so destroying the owner's object
  // removes the weapon as well.
  template <class Area>
  Area* Weapon(FirstPersonMover* owner, const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name, owner->transform());
    auto* area = object->AddComponent<Area>();
    area->SetOwner(owner);
    // The edge points belong to blade areas only. With a plain if, an area type without those
    // members would not compile.
    if constexpr (std::is_base_of_v<BladeCutArea, Area>) {
      area->EdgePoint1 = engine::GameObject::Create("Edge1", object->transform())->transform();
      area->EdgePoint2 = engine::GameObject::Create("Edge2", object->transform())->transform();
    }
    return area;
  }
  OpenBlockArea* BlockAreaOf(FirstPersonMover* owner) {
    auto* area = engine::GameObject::Create("BlockArea", owner->transform())->AddComponent<OpenBlockArea>();
    // The block area gets a blade of its own robot. Tests switch that blade's damage on through
    // this link to make the robot count as swinging.
    area->SwordHitArea = Weapon<SwordHitArea>(owner, "OwnBlade");
    return area;
  }
  BlockingMover* Robot(const char* name, const Vector3& at = Vector3::zero()) {
    engine::GameObject* object = engine::GameObject::Create(name);
    // The object is placed before the robot component is added, so the robot is already at its
    // position when it comes to life.
    object->transform()->SetPosition(at);
    return object->AddComponent<BlockingMover>();
  }
};

TEST_F(SwordBlockAreaTest, ABladeMeetingTheAreaIsABlockBothRobotsHearOfTheStrikerFirst) {
  BlockingMover* blocker = Robot("Blocker");
  BlockingMover* striker = Robot("Striker", {0, 0, 2});
  OpenBlockArea* area = BlockAreaOf(blocker);
  SwordHitArea* blade = Weapon<SwordHitArea>(striker, "Blade");
  // The striker stands at z = 2 and the blocker at the origin, so (0, 0, -1) points from the
  // striker to the blocker.
  EXPECT_TRUE(area->TryProcessBlockCollision(blade, Vector3(0, 0, -1)));
  ASSERT_EQ(striker->blocks.size(), 1u);
  // Each robot is given the other as its opponent. The flag is false for the striker and true for
  // the blocker. The cast gives the pair the type the list holds.
  EXPECT_EQ(striker->blocks[0], std::make_pair(static_cast<Character*>(blocker), false));
  ASSERT_EQ(blocker->blocks.size(), 1u);
  EXPECT_EQ(blocker->blocks[0], std::make_pair(static_cast<Character*>(striker), true));
  EXPECT_EQ(area->GetOwner(), blocker);
}

TEST_F(SwordBlockAreaTest, AFallenOrDeadRobotBlocksNothing) {
  struct Case {
    bool blockerFallen, strikerFallen, strikerDead;
  };
  // Each case sets one flag only, so each condition has to be enough by itself to refuse the
  // block. A dead blocker is not among the cases.
  for (const Case c : {Case{true, false, false}, Case{false, true, false}, Case{false, false, true}}) {
    BlockingMover* blocker = Robot("Blocker");
    BlockingMover* striker = Robot("Striker", {0, 0, 2});
    blocker->fallen = c.blockerFallen;
    striker->fallen = c.strikerFallen;
    if (c.strikerDead) striker->Kill(nullptr, DamageSourceType::None, -1);
    OpenBlockArea* area = BlockAreaOf(blocker);
    EXPECT_FALSE(area->TryProcessBlockCollision(Weapon<SwordHitArea>(striker, "Blade"), Vector3(0, 0, -1)));
    EXPECT_TRUE(blocker->blocks.empty() && striker->blocks.empty());
    // The step lets the destruction take effect before the next pair is made at the same
    // positions.
    engine::Destroy(blocker->gameObject());
    engine::Destroy(striker->gameObject());
    step();
  }
}

TEST_F(SwordBlockAreaTest, OnlyAnAreaThatBlocksHammersStopsOneAndItsRobotFalls) {
  BlockingMover* blocker = Robot("Shield bearer");
  BlockingMover* smasher = Robot("Smasher", {0, 0, 2});
  OpenBlockArea* area = BlockAreaOf(blocker);
  auto* hammer = Weapon<HammerImpactMeleeArea>(smasher, "Hammer");
  // BlockHammers is still at its default here. The three tries change one setting at a time: first
  // the area refuses, then the hammer's IgnoreArmor overrides an area that blocks, and only the
  // last try is a block.
  EXPECT_FALSE(area->TryProcessBlockCollision(hammer, Vector3(0, 0, -1))) << "a sword's area lets hammers through";
  area->BlockHammers = true;
  hammer->IgnoreArmor = true;
  EXPECT_FALSE(area->TryProcessBlockCollision(hammer, Vector3(0, 0, -1))) << "a hammer that ignores armour";
  hammer->IgnoreArmor = false;
  EXPECT_TRUE(area->TryProcessBlockCollision(hammer, Vector3(0, 0, -1)));
  // One stop after three tries: the two refused ones must not have reported anything, and the same
  // holds for the single fall below.
  EXPECT_EQ(smasher->hammerStops, 1);
  ASSERT_EQ(blocker->falls.size(), 1u);
  // The direction handed to the area becomes the direction of the fall, so the blocker is thrown
  // away from the smasher.
  EXPECT_EQ(blocker->falls[0].direction, Vector3(0, 0, -1));
  EXPECT_FLOAT_EQ(blocker->falls[0].power, 2.0f);
  EXPECT_FLOAT_EQ(blocker->falls[0].stayDown, 1.0f);
  EXPECT_FLOAT_EQ(blocker->falls[0].vertical, 0.5f);
  EXPECT_EQ(blocker->falls[0].kicker, smasher);
}

TEST_F(SwordBlockAreaTest, TheSwingingBladeBouncesOffTheLevelOnlyOnItsSolidEnvironment) {
  BlockingMover* robot = Robot("Robot");
  OpenBlockArea* area = BlockAreaOf(robot);
  auto* wall = engine::GameObject::Create("Wall")->AddComponent<engine::BoxCollider>();
  wall->gameObject()->SetTag("Environment");
  area->OnTriggerEnter(*wall);
  EXPECT_EQ(robot->environmentBounces, 0) << "not while the blade deals no damage";
  // Damage stays on until the end of the test, so the later refusals cannot come from an idle
  // blade.
  area->SwordHitArea->SetDamageActive(true);
  area->OnTriggerEnter(*wall);
  area->OnTriggerEnter(*wall);
  EXPECT_EQ(robot->environmentBounces, 2) << "the robot is told each time; the sound waits 0.3 s";
  auto* crate = engine::GameObject::Create("Crate")->AddComponent<engine::BoxCollider>();
  area->OnTriggerEnter(*crate);
  // The wall keeps its tag and becomes a trigger, so being a trigger is the only reason left to
  // ignore it. It is made solid again below once bouncing is off, which leaves the setting as the
  // only reason there.
  wall->SetIsTrigger(true);
  area->OnTriggerEnter(*wall);
  area->BounceWeaponOnEnvironmentImpact = false;
  wall->SetIsTrigger(false);
  area->OnTriggerEnter(*wall);
  EXPECT_EQ(robot->environmentBounces, 2) << "untagged, trigger or bouncing off";
}

// Marks an effect object a test made, by its kind.
class EffectMark : public engine::Behaviour {
 public:
  std::string kind;
};

// The builder keeps the bare pointer, so the text must live as long as the template does; the
// callers here pass string literals.
engine::Template MarkedEffect(const char* kind) {
  return engine::Template(kind, [kind](engine::GameObject& root, const engine::TemplateValues&) {
    root.AddComponent<EffectMark>()->kind = kind;
  });
}

int Shown(const std::string& kind) {
  int count = 0;
  for (const EffectMark* mark : engine::FindObjectsOfType<EffectMark>(false))
    if (mark->kind == kind) ++count;
  return count;
}

TEST_F(SwordBlockAreaTest, TheImpactOnTheLevelSuitsTheWeaponAndItsRobotAndShowsOncePerGrind) {
  // Every clip and effect has a name of its own, so the name found later tells which choice the
  // area made.
  library->FireSwordEnvironmentImpacts = {Tone("fire impact")};
  library->SwordBlocks = {Tone("block")};
  library->SwordEnvironmentImpacts_Emperor = {Tone("emperor impact")};
  library->MindSpaceEnvironmentSwordImpact = Tone("mind impact");
  attacks->SwordBlockVFXTemplate = MarkedEffect("block spark");
  attacks->EmperorEnvironmentImpactVFXPool.Template = MarkedEffect("emperor effect");
  auto* fire = engine::GameObject::Create("Fire")->AddComponent<GlobalFireParticleSystem>();
  fire->FireGroundVFXPool.Template = MarkedEffect("ground fire");
  fire->GroundImpactVFXLifetime = 3.0f;  // as long as the emperor's: shown through the whole grind

  // The pitch is what the robot is given and heardPitch what the sound must play at. They differ
  // for the fire sword, which is given 0.8 but heard at 1.0; the other cases keep the robot's
  // pitch.
  struct Case {
    const char* what;
    bool fireSword, mindSpace;
    EnemyType type;
    float pitch;
    const char* clip;
    const char* effect;
    float heardPitch;
  };
  for (const Case& c : {
           Case{"fire sword", true, false, EnemyType::Swordsman1, 0.8f, "fire impact", "ground fire", 1.0f},
           Case{"mind-space weapon", false, true, EnemyType::Swordsman1, 1.3f, "mind impact", "block spark", 1.3f},
           Case{"plain sword", false, false, EnemyType::Swordsman1, 0.8f, "block", "block spark", 0.8f},
           Case{"emperor", false, false, EnemyType::EmperorCombat, 0.7f, "emperor impact", "emperor effect", 0.7f},
       }) {
    SCOPED_TRACE(c.what);
    BlockingMover* robot = Robot("Robot");
    robot->CharacterType = c.type;
    robot->WeaponEnvironmentImpactPitch = c.pitch;
    if (c.fireSword) meleetest::GiveUpgrade<UpgradeDescription>(robot, UpgradeType::FireSword);
    OpenBlockArea* area = BlockAreaOf(robot);
    area->IsMindSpaceWeapon = c.mindSpace;
    area->SwordHitArea->SetDamageActive(true);
    auto* wall = engine::GameObject::Create("Wall")->AddComponent<engine::BoxCollider>();
    wall->gameObject()->SetTag("Environment");

    // Two cases use the block spark, so the test compares with the count from before the grind
    // instead of expecting a total of one.
    const int effectsBefore = Shown(c.effect);
    // Grinding along the wall: a contact every 0.2 s for a second.
    for (int contact = 0; contact < 6; ++contact) {
      // Twelve steps are 0.2 s, less than the 0.3 s wait, but the six contacts span a full second.
      // If the wait ran only from the impact shown, the contact at 0.4 s would show a second one,
      // so contacts in between have to prolong it.
      area->OnTriggerEnter(*wall);
      step(12);
    }
    // Only the sound and the effect are held back; the robot is still told of all six contacts.
    EXPECT_EQ(robot->environmentBounces, 6);
    int heard = 0;
    for (WorldAudioSource* sound : engine::FindObjectsOfType<WorldAudioSource>(true)) {
      const engine::AudioSource* source = sound->GetAudioSource();
      // The search also returns sources that are not playing, so those not in use are skipped, and
      // the clip is checked before its name is read.
      if (!sound->IsInUse() || source == nullptr || !source->clip()) continue;
      ++heard;
      EXPECT_EQ(source->clip()->name(), c.clip);
      EXPECT_FLOAT_EQ(source->pitch(), c.heardPitch);
    }
    EXPECT_EQ(heard, 1) << "one impact for the whole grind";
    EXPECT_EQ(Shown(c.effect) - effectsBefore, 1);

    // Four seconds outlast both the 3 s effects and the 0.3 s wait, so the next contact starts
    // afresh.
    step(60 * 4);  // sounds end, the pooled effects go back
    area->OnTriggerEnter(*wall);
    EXPECT_EQ(Playing(c.clip), 1) << "a contact after a pause shows again";
    engine::Destroy(robot->gameObject());
    engine::Destroy(wall->gameObject());
    // Runs out the second impact and completes the destruction, so that the next case hears only
    // its own sound.
    step(60 * 4);
  }
}

}  // namespace
