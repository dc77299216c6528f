// The escort slots of an escorted robot: arrival order, no robot twice, the
// limit that only the question checks, and the slots a killed escort frees.
#include "story/space/EscortSlotTracker.h"

#include <gtest/gtest.h>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "robots/Character.h"

namespace {

// Adds escorts to a tracker directly and reports kills through the global event manager, then
// reads back the count and each robot's index. An index is the robot's place in the order of
// arrival, and -1 means it is no escort. SetUp creates the event manager before the tracker, which
// learns of deaths from its CharacterKilled event.
class EscortSlotTrackerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    tracker = engine::GameObject::Create("Escorted")->AddComponent<EscortSlotTracker>();
  }
  Character* Robot() { return engine::GameObject::Create("Escort")->AddComponent<Character>(); }
  // Only announces the death. The robot object lives on, so its index can still be asked for
  // afterwards.
  void Killed(Character* robot) { events->Dispatch<Character*>(GlobalEvents::CharacterKilled, robot); }

  GlobalEventManager* events = nullptr;
  EscortSlotTracker* tracker = nullptr;
};

TEST_F(EscortSlotTrackerTest, SlotsGoInOrderOfArrivalAndTheFifthEscortIsStillTaken) {
  Character* robots[5] = {Robot(), Robot(), Robot(), Robot(), Robot()};
  // The loop counter is also the expected index. The question for a free slot comes before each
  // add, so it must still say yes with three escorts.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(tracker->HasFreeEscortSlot());
    tracker->AddEscortingCharacter(robots[i]);
    tracker->AddEscortingCharacter(robots[i]);  // a second time changes nothing
    EXPECT_EQ(tracker->GetEscortingCharacterIndex(robots[i]), i);
  }
  EXPECT_FALSE(tracker->HasFreeEscortSlot());
  EXPECT_EQ(tracker->GetEscortingCharacterIndex(robots[4]), -1);
  tracker->AddEscortingCharacter(robots[4]);
  EXPECT_EQ(tracker->GetNumEscortCharacters(), 5);
  EXPECT_EQ(tracker->GetEscortingCharacterIndex(robots[4]), 4);
}

TEST_F(EscortSlotTrackerTest, AKilledEscortLeavesItsSlotAndTheLaterOnesMoveUp) {
  Character* first = Robot();
  Character* second = Robot();
  Character* third = Robot();
  Character* stranger = Robot();
  for (Character* robot : {first, second, third}) tracker->AddEscortingCharacter(robot);
  // The death of a robot that is no escort must not free a slot.
  Killed(stranger);
  EXPECT_EQ(tracker->GetNumEscortCharacters(), 3);
  // The indices close up: second goes from 1 to 0 and third from 2 to 1.
  Killed(first);
  EXPECT_EQ(tracker->GetNumEscortCharacters(), 2);
  EXPECT_EQ(tracker->GetEscortingCharacterIndex(first), -1);
  EXPECT_EQ(tracker->GetEscortingCharacterIndex(second), 0);
  EXPECT_EQ(tracker->GetEscortingCharacterIndex(third), 1);

  // Gone, the tracker hears no more kills.
  engine::DestroyImmediate(tracker->gameObject());
  // This robot was still an escort, so a listener left behind would act on a destroyed tracker.
  // The test asks only that the dispatch goes through.
  Killed(second);
}

}  // namespace
