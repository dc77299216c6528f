// The emperor's head when its robot dies: one explosion and sparks on the
// head; parts cut off by the blow that killed it spark 0.2 s later, and
// nothing sparks while the robot lives.
#include "arena/hazards/CreateParticlesOnDeath.h"

#include <gtest/gtest.h>

#include <vector>

#include "combat/melee/AttackManager.h"
#include "robots/Character.h"
#include "tests/voxels/bodyparts/BodyPartFixture.h"
#include "voxels/bodyparts/MechBodyPart.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Checks the effects a robot's death sets off on its head and on parts cut by the same blow. The
// fixture builds one robot with two parts, only one of which carries CreateParticlesOnDeath, and
// gives AttackManager's pools empty templates. Tests damage and kill the robot directly, then
// count the spark objects parented to each part.
class CreateParticlesOnDeathTest : public bodypartstest::BodyPartFixture {
 protected:
  void SetUp() override {
    attacks = GameObject::Create("Attacks")->AddComponent<AttackManager>();
    attacks->EmperorHeadExplosionPool.Template = engine::Template("TestHeadExplosion", Empty);
    attacks->EmperorHeadSparksPool.Template = engine::Template("TestHeadSparks", Empty);
    robot = GameObject::Create("Emperor")->AddComponent<Character>();
    AttachToNetwork(robot);
    head = Part(Vector3(0, 3, 0));
    head->gameObject()->AddComponent<CreateParticlesOnDeath>();
    arm = Part(Vector3(2, 1, 0));
    step();
  }
  MechBodyPart* Part(const Vector3& at) {
    // The arm is made with the Head type as well, so what sets the head apart here is the
    // component added to it in SetUp.
    MechBodyPart* part = MakePart(2, 2, 2, "Holder", MechBodyPartType::Head);
    // MakePart puts the part under a holder, so it is the holder that joins the robot. The part's
    // world position is set afterwards and is not shifted by the new parent.
    part->transform()->parent()->SetParent(robot->transform(), false);
    part->transform()->SetPosition(at);
    return part;
  }
  static void Empty(GameObject&, const engine::TemplateValues&) {}
  // Counts direct children whose name contains the template's name, so a suffix added to a copy's
  // name does no harm.
  static int Sparks(const MechBodyPart* part) {
    int count = 0;
    for (const engine::Transform* child : part->transform()->children())
      count += child->gameObject()->name().find("TestHeadSparks") != std::string::npos;
    return count;
  }

  AttackManager* attacks = nullptr;
  Character* robot = nullptr;
  MechBodyPart* head = nullptr;
  MechBodyPart* arm = nullptr;
};

TEST_F(CreateParticlesOnDeathTest, TheDeathExplodesTheHeadOnceAndPartsCutByTheKillingBlowSpark) {
  robot->OnBodyPartsDamaged(arm, {arm}, Vector3::zero(), 1, false, nullptr, DamageSourceType::None);
  // Longer than the 0.2 s delay, so sparks already scheduled by this cut would show by now.
  stepSeconds(0.3);
  EXPECT_EQ(Sparks(arm), 0) << "the robot still lives";

  // The killing blow: a part cut off, then the death.
  robot->OnBodyPartsDamaged(arm, {arm}, Vector3::zero(), 2, false, nullptr, DamageSourceType::None);
  robot->Kill(nullptr, DamageSourceType::None, -1);
  const auto* explosion = head->GetComponent<CreateParticlesOnDeath>();
  ASSERT_NE(explosion, nullptr);
  EXPECT_TRUE(explosion->HasExploded());
  EXPECT_EQ(Sparks(head), 1);
  EXPECT_EQ(attacks->EmperorHeadExplosionPool.GetNumActiveObjects(), 1);
  // 0.1 s after the cut is before the delay ends, and the further 0.2 s makes 0.3 s, past it.
  stepSeconds(0.1);
  EXPECT_EQ(Sparks(arm), 0) << "0.2 s after the cut";
  stepSeconds(0.2);
  EXPECT_EQ(Sparks(arm), 1);
  EXPECT_EQ(Sparks(head), 1) << "one burst on the head";
}

}  // namespace
