// The mount hint: over the nearest mountable robot's rider seat with
// keyboard and controller, never with touch (the use button follows the seat
// then), only where the mode allows mounting, and kept on its first mount.
#include "ai/enemies/RidingManager.h"

#include <gtest/gtest.h>

#include "ai/enemies/RidableCharacter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "input/InputManager.h"
#include "robots/CharacterModel.h"
#include "tests/ai/AIFixture.h"
#include "ui/widgets/FollowWorldPosition.h"

using aitest::KeyedRobot;
using aitest::Side;
using engine::Vector3;

namespace {

// A mount with a model that has a rider seat.
class SeatedRobot : public KeyedRobot {
 public:
  engine::Transform* GiveSeat() {
    auto* model = engine::GameObject::Create("Model", transform())->AddComponent<CharacterModel>();
    model->RiderContainer = engine::GameObject::Create("RiderContainer", model->transform())->transform();
    _characterModel = model;
    return model->RiderContainer.get();
  }
};

class RidingManagerTest : public aitest::AIFixture {
 protected:
  void SetUp() override {
    AIFixture::SetUp();
    input = engine::GameObject::Create("Input")->AddComponent<InputManager>();
    riding = engine::GameObject::Create("Riding")->AddComponent<RidingManager>();
    flow->SetCurrentGameMode(GameMode::BattleRoyale);
    Robot(Side::Player, {0, 0, 0}, "Player");
  }
  engine::Transform* Mount(const Vector3& at) {
    auto* mount = engine::GameObject::Create("Raptor")->AddComponent<SeatedRobot>();
    mount->IsPlayerTeam = true;
    mount->transform()->SetPosition(at);
    mount->gameObject()->AddComponent<RidableCharacter>()->MaxDistanceToMount = 3.0f;
    network.Attach(mount);  // registers the robot, as ridable
    mount->state()->SetIsAIControlled(true);
    return mount->GiveSeat();
  }
  const engine::Transform* HintTarget() const {
    const engine::Transform* hint = riding->GetShownHint();
    const auto* follower = hint != nullptr ? hint->gameObject()->GetComponent<FollowWorldTransform>() : nullptr;
    return follower != nullptr ? follower->TargetTransform() : nullptr;
  }

  InputManager* input = nullptr;
  RidingManager* riding = nullptr;
};

TEST_F(RidingManagerTest, TheHintFollowsTheNearestMountsSeatAndKeepsItsFirstMount) {
  engine::Transform* farSeat = Mount({2.5f, 0, 0});
  riding->Refresh();
  EXPECT_EQ(HintTarget(), farSeat);
  engine::Transform* nearSeat = Mount({1, 0, 0});
  riding->Refresh();
  EXPECT_EQ(HintTarget(), farSeat) << "a shown hint keeps following its first mount";
  farSeat->parent()->parent()->SetPosition({10, 0, 0});  // out of reach: the nearer one is the mount now
  riding->Refresh();
  EXPECT_EQ(HintTarget(), farSeat) << "still shown while a mount is near, still on its first mount";
  nearSeat->parent()->parent()->SetPosition({10, 0, 5});
  riding->Refresh();
  EXPECT_EQ(riding->GetShownHint(), nullptr) << "nothing mountable: the hint goes back to its pool";
}

TEST_F(RidingManagerTest, NoHintWithTouchOrTheCursorOnOrOutsideLastBotStanding) {
  engine::Transform* seat = Mount({1, 0, 0});
  input->SetInterfaceMode(InterfaceInputMode::TouchControls);
  riding->Refresh();
  EXPECT_EQ(riding->GetShownHint(), nullptr);
  EXPECT_EQ(riding->GetCurrentRidableTarget(), seat) << "the touch use button follows the seat";
  input->SetInterfaceMode(InterfaceInputMode::Controller);
  riding->Refresh();
  EXPECT_EQ(HintTarget(), seat);
  EXPECT_EQ(riding->GetCurrentRidableTarget(), nullptr);
  input->SetCursorEnabled(true);
  riding->Refresh();
  EXPECT_EQ(riding->GetShownHint(), nullptr) << "the cursor is on";
  input->SetCursorEnabled(false);
  flow->SetCurrentGameMode(GameMode::Endless);
  riding->Refresh();
  EXPECT_EQ(riding->GetShownHint(), nullptr) << "mounting is not allowed in this mode";
}

// The shipped hint: the use key's prompt ("E" until the bindings are read)
// beside the word to ride, laid out from our interface data.
TEST_F(RidingManagerTest, TheHintShowsTheUseKeyBesideTheWordRide) {
  Mount({1, 0, 0});
  riding->Refresh();
  const engine::Transform* hint = riding->GetShownHint();
  ASSERT_NE(hint, nullptr);
  const engine::Transform* label = hint->Find("Label");
  const engine::Transform* key = hint->Find("Key");
  ASSERT_NE(label, nullptr);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(label->gameObject()->GetComponent<engine::Text>()->text(), "Ride");
  EXPECT_EQ(key->gameObject()->GetComponent<engine::Text>()->text(), "E");
  const auto* rect = hint->gameObject()->GetComponent<engine::RectTransform>();
  ASSERT_NE(rect, nullptr);
  EXPECT_EQ(rect->sizeDelta().x, 150.0f) << "the layout file was applied";
}

}  // namespace
