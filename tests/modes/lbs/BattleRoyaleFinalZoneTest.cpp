// The final zone's border: it shrinks linearly from the start scales to the
// zone's own size over the closing time, from the replicated start time (so
// a late joiner computes the same border), never before closing has begun,
// without a closing time or once the match is settled; a robot is outside
// when it leaves the border's box, seen from above, whatever the zone's
// turn. The match's hint registry answers the nearest hint, the first of
// equals.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "modes/BattleRoyaleFinalZone.h"
#include "modes/BattleRoyaleManager.h"
#include "modes/lbs/BattleRoyaleTransportBotLocation.h"
#include "net/schema/states/BattleRoyaleFinalZoneState.h"

namespace {

class BattleRoyaleFinalZoneTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::GameObject* object = engine::Instantiate(BattleRoyaleFinalZone::MakeTemplate());
    zone = object->GetComponent<BattleRoyaleFinalZone>();
    zone->state = &zoneState;
  }
  void Closing(float startX, float startZ, float seconds, float startTime) {
    zoneState.SetBorderStartScaleX(startX);
    zoneState.SetBorderStartScaleZ(startZ);
    zoneState.SetTotalTimeToClose(seconds);
    zoneState.SetClosingStartTime(startTime);
  }
  engine::Vector3 Border() const { return zone->BorderScaleRoot->localScale(); }

  BattleRoyaleFinalZoneState zoneState{BattleRoyaleFinalZoneState_Meta::Instance()};
  BattleRoyaleFinalZone* zone = nullptr;
};

void ExpectNear(const engine::Vector3& got, const engine::Vector3& want, const char* what) {
  EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
  EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
  EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST_F(BattleRoyaleFinalZoneTest, TheBorderShrinksFromItsStartScalesOverTheClosingTime) {
  struct Case {
    float startX, startZ, seconds, elapsed;
    engine::Vector3 border;
    const char* what;
  };
  for (const Case& c :
       {Case{10, 10, 30, 0, {10, 1, 10}, "at the start"}, Case{10, 10, 30, 15, {5.5f, 1, 5.5f}, "half way"},
        Case{4, 6, 20, 5, {3.25f, 1, 4.75f}, "a quarter of the way"},
        Case{10, 10, 30, 45, {1, 1, 1}, "past the end"}}) {
    BattleRoyaleFinalZoneState fresh(BattleRoyaleFinalZoneState_Meta::Instance());
    zone->state = &fresh;
    fresh.SetBorderStartScaleX(c.startX);
    fresh.SetBorderStartScaleZ(c.startZ);
    fresh.SetTotalTimeToClose(c.seconds);
    fresh.SetClosingStartTime(100.0f);
    // Any peer, joining at any time, computes the border from the start time alone.
    bool closed = false;
    ExpectNear(BattleRoyaleFinalZone::BorderScale(fresh, 100.0f + c.elapsed, closed), c.border, c.what);
    EXPECT_EQ(closed, c.elapsed >= c.seconds) << c.what;
  }
  zone->state = &zoneState;
  Closing(4, 6, 20, 100.0f);
  zone->UpdateBorder(105.0f, false);
  ExpectNear(Border(), {3.25f, 1, 4.75f}, "applied to the border");
  zone->UpdateBorder(125.0f, false);
  EXPECT_TRUE(zone->IsClosed());
  ExpectNear(Border(), {1, 1, 1}, "closed");
  zone->UpdateBorder(110.0f, false);
  ExpectNear(Border(), {1, 1, 1}, "closed for good");
}

TEST_F(BattleRoyaleFinalZoneTest, TheBorderStandsBeforeClosingWithoutAClosingTimeAndOnceSettled) {
  zone->BorderScaleRoot->SetLocalScale({7, 1, 7});
  for (const auto& [startTime, seconds] : {std::pair{1.0f, 20.0f}, {0.0f, 20.0f}, {100.0f, 0.0f}}) {
    Closing(4, 6, seconds, startTime);
    zone->UpdateBorder(105.0f, false);
    ExpectNear(Border(), {7, 1, 7}, "not closing");
  }
  Closing(4, 6, 20, 100.0f);
  zone->UpdateBorder(105.0f, true);
  ExpectNear(Border(), {7, 1, 7}, "settled");
}

TEST_F(BattleRoyaleFinalZoneTest, ARobotIsOutsideWhenItLeavesTheBordersBox) {
  zone->transform()->SetPosition({10, 0, 0});
  zone->transform()->SetLocalScale({20, 1, 10});
  zone->BorderScaleRoot->SetLocalScale({2, 1, 2});  // the border spans 40 by 20 around (10, 0)
  EXPECT_FALSE(zone->IsOutsideBorder({29, 50, 9}));
  EXPECT_TRUE(zone->IsOutsideBorder({31, 0, 0}));
  EXPECT_TRUE(zone->IsOutsideBorder({10, 0, -11}));
  zone->transform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));  // now 20 along x, 40 along z
  EXPECT_TRUE(zone->IsOutsideBorder({21, 0, 0}));
  EXPECT_FALSE(zone->IsOutsideBorder({10, 0, 19}));
}

TEST_F(BattleRoyaleFinalZoneTest, TheNearestHintIsTheFirstOfEquals) {
  auto* battle = engine::GameObject::Create("Battle")->AddComponent<BattleRoyaleManager>();
  EXPECT_EQ(battle->GetClosestTransportPathfindingHint({0, 0, 0}), nullptr);
  std::vector<BattleRoyaleTransportBotPathfindingHint*> hints;
  for (const engine::Vector3& at : {engine::Vector3(5, 0, 0), engine::Vector3(-5, 0, 0), engine::Vector3(0, 9, 0)}) {
    engine::GameObject* object = engine::GameObject::Create("Hint");
    object->transform()->SetPosition(at);
    hints.push_back(object->AddComponent<BattleRoyaleTransportBotPathfindingHint>());
    battle->OnTransportBotHintCreated(hints.back());
  }
  EXPECT_EQ(battle->GetClosestTransportPathfindingHint({0, 0, 0}), hints[0]);
  EXPECT_EQ(battle->GetClosestTransportPathfindingHint({-4, 0, 0}), hints[1]);
  EXPECT_EQ(battle->GetClosestTransportPathfindingHint({0, 8, 0}), hints[2]);
}

}  // namespace
