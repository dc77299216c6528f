// What a robot knows of its body parts and of its own death.
#include "robots/Character.h"

#include <gtest/gtest.h>

#include <memory>

#include "../voxels/bodyparts/BodyPartFixture.h"
#include "combat/melee/HammerImpactMeleeArea.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "net/schema/events/BodyPartDamageEvent.h"
#include "online/VoxelPositionsToken.h"
#include "robots/CharacterTracker.h"

namespace {

using bodypartstest::BodyPartFixture;

// Tests here work on bare Character components. Body parts come from BodyPartFixture's MakePart
// and belong to a robot purely by where they hang in the transform tree, so a robot has no parts
// until Attach puts them below it.
class CharacterTest : public BodyPartFixture {
 protected:
  Character* MakeRobot(const char* name = "Robot") {
    return engine::GameObject::Create(name)->AddComponent<Character>();
  }
  // Moves the part's parent rather than the part, so the object MakePart built around it comes
  // along whole. The parent is used without a check, so a part at the root of the scene must not
  // be passed in.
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

  // Vector equality checks order too: arm comes before head because it was attached first.
  // riderHead is also below robot in the tree, yet it must not appear, since the search ends at
  // the rider's own Character.
  EXPECT_EQ(robot->GetAllBodyParts(), (std::vector<MechBodyPart*>{arm, head}));
  EXPECT_EQ(robot->GetAllBaseBodyParts().size(), 2u);
  EXPECT_EQ(robot->GetBodyPart(MakeMechBodyPartID("Head", MechBodyPartType::Head)), head);
  // An id is the pair of name and type. A matching name with the wrong type finds nothing and
  // gives null, so callers must be ready for that.
  EXPECT_EQ(robot->GetBodyPart(MakeMechBodyPartID("Head", MechBodyPartType::Torso)), nullptr);
  EXPECT_EQ(rider->GetAllBodyParts(), (std::vector<MechBodyPart*>{riderHead}));

  // The lists are cached until a damage report drops them.
  MechBodyPart* leg = MakePart(2, 2, 2, "LeftLeg", MechBodyPartType::LeftLeg);
  Attach(leg, robot);
  // The leg already hangs below the robot, but the list filled by the earlier calls still answers
  // with 2.
  EXPECT_EQ(robot->GetAllBodyParts().size(), 2u);
  // The report names no damaged parts and no attacker, and still drops the cached lists: the next
  // query searches again and finds arm, head and leg.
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
  // Both listeners sit on the same game object and use the same method, so removal has to tell
  // them apart by component. The delegate passed to RemoveDeathListener is a fresh one, which
  // means it is matched by target and method, not by being the same delegate object.
  robot->AddDeathListener(engine::Delegate<void()>::Bind(kept, &Listener::OnOwnerDied));
  robot->AddDeathListener(engine::Delegate<void()>::Bind(removed, &Listener::OnOwnerDied));
  robot->RemoveDeathListener(engine::Delegate<void()>::Bind(removed, &Listener::OnOwnerDied));

  // A living robot also answers true, so this query alone can't tell that a robot is dead; pair it
  // with IsAlive.
  EXPECT_TRUE(robot->HasBeenDeadLessThan(7.0f));
  robot->Kill(killer, DamageSourceType{}, 42);
  // This call brings another killer and another attack id, so the checks below would show null and
  // 43 if a second death overwrote the first.
  robot->Kill(nullptr, DamageSourceType{}, 43);  // a robot dies once
  EXPECT_EQ(kept->calls, 1);
  EXPECT_EQ(removed->calls, 0);
  EXPECT_FALSE(robot->IsAlive());
  EXPECT_EQ(robot->GetKiller(), killer);
  EXPECT_EQ(robot->GetKilledByAttackID(), 42);
  // No time passes between Kill and these checks, so the robot has been dead for 0 seconds: 0 is
  // less than 7 but not less than 0, the comparison being strict.
  EXPECT_TRUE(robot->HasBeenDeadLessThan(7.0f));
  EXPECT_FALSE(robot->HasBeenDeadLessThan(0.0f));
}

TEST_F(CharacterTest, DamageReportsCountTheFirstHitOfAnAttackOnceAndNothingWhenDead) {
  auto* events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  int damagedEvents = 0;
  events->AddEventListener<Character*>(GlobalEvents::CharacterDamaged,
                                       [&damagedEvents](Character*) { ++damagedEvents; });
  Character* robot = MakeRobot();
  Character* attacker = MakeRobot("Attacker");
  auto* listenerOwner = robot->gameObject()->AddComponent<Listener>();
  int listenerCalls = 0;
  robot->AddDamagedListener(Character::DamagedListener::Bind(
      listenerOwner, [&listenerCalls](const std::vector<BaseBodyPart*>&) { ++listenerCalls; }));

  // Part, voxel list and attacker stay the same in each report; the attack id alone decides
  // whether a hit counts as new.
  const auto hit = [&](int attackID) {
    robot->OnBodyPartsDamaged(nullptr, {}, engine::Vector3(), attackID, false, attacker, DamageSourceType{});
  };
  hit(5);
  hit(5);  // the same swing touching a second part
  hit(6);
  // Ids 5, 5 and 6 make two distinct attacks, so the listener and the global event each fire twice
  // for three reports.
  EXPECT_EQ(listenerCalls, 2);
  EXPECT_EQ(damagedEvents, 2);
  EXPECT_TRUE(robot->HasTakenDamage());
  EXPECT_EQ(robot->GetLastCharacterWhoDamagedUs(), attacker);

  robot->Kill(nullptr, DamageSourceType{}, -1);  // also empties the damaged listeners
  // Id 7 is new and would count on a living robot. Both counters staying at 2 shows that death
  // stops the direct listeners and the global event alike.
  hit(7);
  EXPECT_EQ(listenerCalls, 2);
  EXPECT_EQ(damagedEvents, 2);
  EXPECT_EQ(robot->GetLastCharacterWhoDamagedUs(), nullptr) << "once dead, the killer answers";
}

TEST_F(CharacterTest, DeathOfATrackedRobotIsAnnouncedOnceAndFreesItsBody) {
  auto* events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
  std::vector<Character*> killed;
  events->AddEventListener<Character*>(GlobalEvents::CharacterKilled, [&killed](Character* c) { killed.push_back(c); });
  Character* robot = MakeRobot();
  auto* body = robot->gameObject()->AddComponent<engine::Rigidbody>();
  // The body starts in the opposite state to the one expected after death, so both final checks
  // prove a change and not a default.
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  tracker->TrackLivingCharacter(robot);

  robot->Kill(nullptr, DamageSourceType{}, -1);
  // Kill has already reported the death to the tracker. The repeated report must neither send
  // CharacterKilled again nor take the living count below 0.
  tracker->OnCharacterDied(robot);  // a second report of the same death
  EXPECT_EQ(killed, std::vector<Character*>{robot});
  EXPECT_EQ(tracker->GetNumCharactersAlive(), 0);
  EXPECT_FALSE(body->isKinematic());
  EXPECT_TRUE(body->useGravity());
}

TEST_F(CharacterTest, ReceivedHitIsReplayedByTheNamedPartOnly) {
  Character* robot = MakeRobot();
  MechBodyPart* arm = MakePart(2, 2, 2, "LeftArm", MechBodyPartType::LeftArm);
  Attach(arm, robot);
  // The event is borrowed from its meta object and handed back on the last line, after which e,
  // the same object, must not be used. The checks between are EXPECTs, which don't end the test,
  // so a failed one still reaches Return.
  engine::net::NetObject* object = BodyPartDamageEvent_Meta::Instance().Create();
  auto* e = static_cast<BodyPartDamageEvent*>(object);
  e->SetVoxelPositionsToken(std::make_shared<VoxelPositionsToken>(std::vector<std::int32_t>{0}));
  e->SetAttackID(3);

  e->SetBodyPartName("LeftArm");
  e->SetBodyPartType(static_cast<int>(MechBodyPartType::RightArm));  // no such part: dropped
  robot->ProcessDamageEvent(*e);
  EXPECT_EQ(arm->GetLastDamageByAttackID(), -1);
  // The type is the one thing that changes between the two deliveries, so the name alone was not
  // enough to reach the arm. Until a hit is recorded the arm reports attack id -1.
  e->SetBodyPartType(static_cast<int>(MechBodyPartType::LeftArm));
  robot->ProcessDamageEvent(*e);
  EXPECT_EQ(arm->GetLastDamageByAttackID(), 3);
  BodyPartDamageEvent_Meta::Instance().Return(object);
}

TEST_F(CharacterTest, HammerKnockBackFollowsTheBlowsHorizontalDirection) {
  Character* robot = MakeRobot();
  robot->gameObject()->AddComponent<engine::Rigidbody>();
  // For direction (3, 5, 4) the horizontal part is (3, 4) with length 5; scaling it to 20
  // multiplies by 4 and gives (12, 0, 16).
  const struct {
    engine::Vector3 direction, velocity;
  } cases[] = {
      {{3, 5, 4}, {12, 0, 16}},    // the vertical part is ignored, the rest scaled to 20
      {{0, -1, 0}, {0, 0, 0}},     // straight down: the robot stops
      {{1e-6f, 1, 0}, {0, 0, 0}},  // too little horizontal motion to have a direction
  };
  for (const auto& c : cases) {
    // A nonzero start on each axis shows that the knock-back replaces the old velocity instead of
    // adding to it, the upward 7 included. It also keeps the two zero cases from passing when
    // nothing is done.
    robot->SetVelocity({7, 7, 7});
    HammerImpactMeleeArea::AddKnockBackVelocity(robot, c.direction);
    EXPECT_LT((robot->GetVelocity() - c.velocity).magnitude(), 1e-4f) << c.direction.x << "," << c.direction.y;
  }
}

}  // namespace
