// What a robot knows of its body parts and of its own death.
#include "robots/Character.h"

#include <gtest/gtest.h>

#include "../voxels/bodyparts/BodyPartFixture.h"
#include "engine/core/Time.h"

namespace {

using bodypartstest::BodyPartFixture;

class CharacterTest : public BodyPartFixture {
 protected:
  Character* MakeRobot(const char* name = "Robot") {
    return engine::GameObject::Create(name)->AddComponent<Character>();
  }
  static void Attach(MechBodyPart* part, Character* robot) {
    part->transform()->parent()->SetParent(robot->transform(), false);
  }
};

TEST_F(CharacterTest, BodyPartListsStopAtARobotOfItsOwnAndLookUpById) {
  Character* robot = MakeRobot();
  MechBodyPart* arm = MakePart(2, 2, 2, "LeftArm", MechBodyPartType::LeftArm);
  MechBodyPart* head = MakePart(2, 2, 2, "Head", MechBodyPartType::Head);
  Attach(arm, robot);
  Attach(head, robot);
  // A carried robot below this one keeps its own parts.
  Character* rider = MakeRobot("Rider");
  rider->transform()->SetParent(robot->transform(), false);
  MechBodyPart* riderHead = MakePart(2, 2, 2, "Head", MechBodyPartType::Head);
  Attach(riderHead, rider);

  EXPECT_EQ(robot->GetAllBodyParts(), (std::vector<MechBodyPart*>{arm, head}));
  EXPECT_EQ(robot->GetAllBaseBodyParts().size(), 2u);
  EXPECT_EQ(robot->GetBodyPart(MakeMechBodyPartID("Head", MechBodyPartType::Head)), head);
  EXPECT_EQ(robot->GetBodyPart(MakeMechBodyPartID("Head", MechBodyPartType::Torso)), nullptr);
  EXPECT_EQ(rider->GetAllBodyParts(), (std::vector<MechBodyPart*>{riderHead}));

  // The lists are cached until a damage report drops them.
  MechBodyPart* leg = MakePart(2, 2, 2, "LeftLeg", MechBodyPartType::LeftLeg);
  Attach(leg, robot);
  EXPECT_EQ(robot->GetAllBodyParts().size(), 2u);
  robot->OnBodyPartsDamaged(arm, {}, engine::Vector3(), 0, false, nullptr, DamageSourceType{});
  EXPECT_EQ(robot->GetAllBodyParts().size(), 3u);
}

struct Listener : engine::Behaviour {
  int calls = 0;
  void OnOwnerDied() { ++calls; }
};

TEST_F(CharacterTest, DeathCallsEachListenerOnceAndKeepsTheKiller) {
  Character* robot = MakeRobot();
  Character* killer = MakeRobot("Killer");
  auto* kept = robot->gameObject()->AddComponent<Listener>();
  auto* removed = robot->gameObject()->AddComponent<Listener>();
  robot->AddDeathListener(engine::Delegate<void()>::Bind(kept, &Listener::OnOwnerDied));
  robot->AddDeathListener(engine::Delegate<void()>::Bind(removed, &Listener::OnOwnerDied));
  robot->RemoveDeathListener(engine::Delegate<void()>::Bind(removed, &Listener::OnOwnerDied));

  EXPECT_TRUE(robot->HasBeenDeadLessThan(7.0f));
  robot->onDeath(killer, DamageSourceType{}, 42);
  robot->onDeath(killer, DamageSourceType{}, 43);
  EXPECT_EQ(kept->calls, 1);
  EXPECT_EQ(removed->calls, 0);
  EXPECT_FALSE(robot->IsAlive());
  EXPECT_EQ(robot->GetKiller(), killer);
  EXPECT_EQ(robot->GetKilledByAttackID(), 43);
  EXPECT_TRUE(robot->HasBeenDeadLessThan(7.0f));
  EXPECT_FALSE(robot->HasBeenDeadLessThan(0.0f));
}

}  // namespace
