/*
 * Checks the marker that shows how far a robot's search for the player has got, from its meters to
 * its return to a pool. The fixture attaches a robot with its AI switched off to a running test
 * network and creates one marker under the interface. Tests write a search state and fill into the
 * robot, hand the robot to the marker with Initialize, and run frames in which the marker reads
 * them. The last pool test leaves this to StealthAIManager and the robots, which take and return
 * markers themselves.
 */
#include "ui/root/StealthCharacterStateUIIndicator.h"

#include <gtest/gtest.h>

#include "ai/behaviours/StealthAIManager.h"
#include "ai/controllers/AIController.h"
#include "core/PooledObject.h"
#include "core/PooledTemplate.h"
#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "net/schema/states/FirstPersonMoverState.h"
#include "robots/FirstPersonMover.h"
#include "tests/robots/RobotNetwork.h"
#include "tests/ui/root/UIRootFixture.h"

namespace {

// Members are public because the case table's lambdas reach them through a StealthIndicatorTest
// reference, which protected access would refuse inside the class that TEST_F derives.
class StealthIndicatorTest : public UIRootFixture {
 public:
  // The base set-up comes first, as it makes the root the marker is placed under, and the network
  // must be started before a robot is attached to it.
  void SetUp() override {
    UIRootFixture::SetUp();
    InGame();
    ASSERT_TRUE(network.Start(engine));
    robot = engine::GameObject::Create("Guard")->AddComponent<FirstPersonMover>();
    network.Attach(robot);
    ai = robot->gameObject()->AddComponent<AIController>();
    // An enabled AI makes the marker go away, so it stays off until a test wants exactly that.
    ai->SetEnabled(false);
    marker =
        StealthCharacterStateUIIndicator::Create(root->InstantiatedUIObject->GetComponent<engine::RectTransform>());
  }
  void TearDown() override {
    network.Stop(engine);
    UIRootFixture::TearDown();
  }
  // Writes straight into the robot's state, so the marker sees it in the next frame without
  // waiting for a network send.
  void Look(LookForPlayerState state, float fill) {
    robot->GetState()->SetLookForPlayerState(static_cast<int>(state));
    robot->GetState()->SetLookForPlayerFillAmount(fill);
  }

  robotstest::RobotNetwork network;
  FirstPersonMover* robot = nullptr;
  AIController* ai = nullptr;
  StealthCharacterStateUIIndicator* marker = nullptr;
};

TEST_F(StealthIndicatorTest, TheMetersFollowTheRobotsSearch) {
  Look(LookForPlayerState::MaybeSawSomething, 0.4f);
  marker->Initialize(robot);
  Frame();
  EXPECT_TRUE(Active(marker));
  EXPECT_FLOAT_EQ(marker->MaybeSawSomethingFillImage->fillAmount(), 0.4f);
  EXPECT_FLOAT_EQ(marker->InvestigatingFillImage->fillAmount(), 0.0f);
  // Each state fills its own meter: 0.7 goes to the second image, and the first keeps 0.4 instead
  // of being cleared.
  Look(LookForPlayerState::Investigating, 0.7f);
  Frame();
  EXPECT_TRUE(Active(marker));
  EXPECT_FLOAT_EQ(marker->InvestigatingFillImage->fillAmount(), 0.7f);
  EXPECT_FLOAT_EQ(marker->MaybeSawSomethingFillImage->fillAmount(), 0.4f) << "the first meter keeps its last value";
}

TEST_F(StealthIndicatorTest, TheMarkerGoesWhenTheRobotLeavesTheSearch) {
  struct Case {
    const char* name;
    void (*change)(StealthIndicatorTest&);
  };
  const Case cases[] = {
      {"AI switched on", [](StealthIndicatorTest& t) { t.ai->SetEnabled(true); }},
      {"combat", [](StealthIndicatorTest& t) { t.Look(LookForPlayerState::Active, 1.0f); }},
      {"robot destroyed", [](StealthIndicatorTest& t) { engine::DestroyImmediate(t.robot->gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Lets a case follow the one that destroys the robot, by giving it a new robot wired as in
    // SetUp.
    if (robot == nullptr || !robot->gameObject()) {
      robot = engine::GameObject::Create("Guard")->AddComponent<FirstPersonMover>();
      network.Attach(robot);
      ai = robot->gameObject()->AddComponent<AIController>();
      ai->SetEnabled(false);
    }
    // Undoes what the case before left behind: the AI may be on and the marker hidden.
    ai->SetEnabled(false);
    marker->gameObject()->SetActive(true);
    // The state is set before Initialize, which logs a complaint about a robot that is still
    // Inactive.
    Look(LookForPlayerState::MaybeSawSomething, 0.2f);
    marker->Initialize(robot);
    Frame();
    ASSERT_TRUE(Active(marker));
    c.change(*this);
    // The component died with its object, so the pointer is cleared before anything can follow it.
    if (std::string(c.name) == "robot destroyed") robot = nullptr;
    Frame();
    EXPECT_FALSE(Active(marker));
  }
}

TEST_F(StealthIndicatorTest, AMarkerFromAPoolGoesBackToItsPool) {
  PooledTemplate pool;
  pool.AddPoolReference = true;
  pool.Template = engine::Template("StealthIndicatorTestMarker", [](engine::GameObject& root, const auto&) {
    root.AddComponent<PooledObject>();
    root.AddComponent<StealthCharacterStateUIIndicator>();
  });
  engine::Transform* taken = pool.InstantiateNewObject();
  ASSERT_NE(taken, nullptr);
  auto* pooled = taken->gameObject()->GetComponent<StealthCharacterStateUIIndicator>();
  Look(LookForPlayerState::Investigating, 0.5f);
  pooled->Initialize(robot);
  Frame();
  EXPECT_EQ(pool.GetNumActiveObjects(), 1);
  // The test never hands the marker back. Its own next frame sees the enabled AI and returns it,
  // taking the active count from 1 to 0.
  ai->SetEnabled(true);
  Frame();
  EXPECT_EQ(pool.GetNumActiveObjects(), 0);
  EXPECT_EQ(pool.InstantiateNewObject(), taken) << "the slot is free again";
}

// A marker that went back to its pool by itself is handed to the next robot;
// the first robot, ending its search later, must not take it away again.
TEST_F(StealthIndicatorTest, AMarkerBackInItsPoolIsNoLongerTheFirstRobotsOnce) {
  // The robots draw their markers from this manager's pool when their search state changes, so the
  // active count shows who holds one without the test touching a marker.
  auto* stealth = engine::GameObject::Create("Stealth")->AddComponent<StealthAIManager>();
  stealth->SuspiciousIndicatorPool.AddPoolReference = true;
  stealth->SuspiciousIndicatorPool.Template =
      engine::Template("StealthIndicatorTestSharedMarker", [](engine::GameObject& root, const auto&) {
        root.AddComponent<PooledObject>();
        root.AddComponent<StealthCharacterStateUIIndicator>();
      });
  FirstPersonMover* other = engine::GameObject::Create("Guard2")->AddComponent<FirstPersonMover>();
  network.Attach(other);
  other->gameObject()->AddComponent<AIController>()->SetEnabled(false);

  // A state change reaches the robot at one of the network's next sends.
  const auto settle = [this] {
    for (int i = 0; i < 4; ++i) Frame();
  };
  // Unlike Look, this goes through the robot's own setter, and the change needs a few frames to
  // arrive.
  robot->SetLookForPlayerState(LookForPlayerState::MaybeSawSomething);
  settle();
  ASSERT_EQ(stealth->SuspiciousIndicatorPool.GetNumActiveObjects(), 1);
  ai->SetEnabled(true);  // the first robot's marker goes back by itself
  settle();
  ASSERT_EQ(stealth->SuspiciousIndicatorPool.GetNumActiveObjects(), 0);

  other->SetLookForPlayerState(LookForPlayerState::MaybeSawSomething);
  settle();
  ASSERT_EQ(stealth->SuspiciousIndicatorPool.GetNumActiveObjects(), 1) << "the same marker, now over the second robot";
  // The first robot was still in its search when its marker left, so only now does it end it. The
  // count runs 1, 0, 1 and must stay 1; returning the marker it once held would make it 0 and
  // strip the second robot.
  robot->SetLookForPlayerState(LookForPlayerState::Inactive);
  settle();
  EXPECT_EQ(stealth->SuspiciousIndicatorPool.GetNumActiveObjects(), 1) << "the second robot keeps its marker";
}

// Look is never called here, so the robot still has its initial state. Initialize reports it at
// once, without a frame, and the text is matched word for word.
TEST_F(StealthIndicatorTest, AnInactiveRobotAtTheStartIsNamedInTheLog) {
  engine::LogCapture log(true);
  marker->Initialize(robot);
  EXPECT_TRUE(log.Contains("What kind of state are we in???? Inactive"));
}

}  // namespace
