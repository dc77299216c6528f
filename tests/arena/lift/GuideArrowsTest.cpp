// The guide-arrow sets that follow the lift, the round and the skill points,
// and the running glow of an arrow row.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "arena/lift/ArenaArrowManager.h"
#include "arena/lift/ArrowBlinker.h"
#include "arena/lift/GroundArrow.h"
#include "combat/upgrades/UpgradeManager.h"
#include "core/GlobalEvents.h"
#include "core/persistence/GameDataManager.h"
#include "engine/render/MeshRenderer.h"
#include "tests/arena/ArenaTestScene.h"

using engine::Vector3;

namespace {

// Each of the four sets holds a single arrow, so its active state stands for the whole set. A
// check can then compare all four at once as a string of ones and zeros.
class GuideArrowsTest : public arenatest::ArenaScene {
 protected:
  void SetUp() override {
    ArenaScene::SetUp();
    lifts = BuildLift();
    data = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
    upgrades = engine::GameObject::Create("Upgrades")->AddComponent<UpgradeManager>();
    arrows = engine::GameObject::Create("Arrows")->AddComponent<ArenaArrowManager>();
    for (auto* set : {&arrows->UpgradeRoomGoToArenaArrows, &arrows->TopGotoElevatorArrows,
                      &arrows->UpgradeRoomGoToUpgradeArrows, &arrows->TopGotoArenaArrows})
      set->emplace_back(engine::GameObject::Create("Arrow"));
    step();
  }
  // The four sets in the order lift, elevator, upgrade station, arena.
  std::string Shown() const {
    std::string shown;
    for (const auto* set : {&arrows->UpgradeRoomGoToArenaArrows, &arrows->TopGotoElevatorArrows,
                            &arrows->UpgradeRoomGoToUpgradeArrows, &arrows->TopGotoArenaArrows})
      shown += (*set)[0]->activeSelf() ? '1' : '0';
    return shown;
  }

  ArenaLiftManager* lifts = nullptr;
  GameDataManager* data = nullptr;
  UpgradeManager* upgrades = nullptr;
  ArenaArrowManager* arrows = nullptr;
};

TEST_F(GuideArrowsTest, TheSetsFollowTheLiftTheRoundAndTheSkillPoints) {
  // The points start at a known zero, because in the upgrade room they decide between the lift
  // arrows and the station arrows.
  upgrades->SetAvailableSkillPoints(0);
  lifts->SetToStartArea();
  EXPECT_EQ(Shown(), "0001") << "from the start area into the arena";

  lifts->SetToUpgradeRoom();
  EXPECT_EQ(Shown(), "1000") << "no points: to the lift";
  upgrades->SetAvailableSkillPoints(1);
  EXPECT_EQ(Shown(), "0010") << "a first point swaps the lift arrows for the station arrows";
  upgrades->SetAvailableSkillPoints(0);
  EXPECT_EQ(Shown(), "1000") << "spending the last point swaps them back";

  Player(Vector3(0, -20, 0));
  // Adding a player changes neither the lift, the round nor the points, so the refresh is asked
  // for directly here.
  arrows->RefreshArrowVisibility();
  EXPECT_EQ(Shown(), "1100") << "everyone in the lift in the upgrade room";

  lifts->SetToArena();
  EXPECT_EQ(Shown(), "1001") << "in the arena before the win, everyone still in the lift";
  // The flag is set before the event goes out, because the arrows are worked out from the round's
  // state when the event arrives. In the other order they would still see an unfinished round.
  flow->SetHasWonRound(true);
  events->Dispatch(GlobalEvents::LevelDefeated);
  EXPECT_EQ(Shown(), "0110") << "after the win, back to the lift";
}

TEST_F(GuideArrowsTest, NoArrowsWhereTheModeOrLevelHidesThem) {
  struct Case {
    const char* name;
    GameMode mode;
    bool levelHidesArena;
    bool won;
  };
  const Case cases[] = {
      {"co-op", GameMode::EndlessCoop, false, false},
      {"duel", GameMode::MultiplayerDuel, false, false},
      {"hidden arena", GameMode::Endless, true, false},
  };
  for (const Case& c : cases) {
    flow->SetCurrentGameMode(c.mode);
    levels->SetCurrentLevelHidingTheArena(c.levelHidesArena);
    // The start area is where a normal endless level shows the arena arrows, so an empty result
    // here comes from the mode or the hidden arena.
    lifts->SetToStartArea();
    arrows->RefreshArrowVisibility();
    EXPECT_EQ(Shown(), "0000") << c.name;
  }

  // The mode and the arena are put back to values that allow arrows. After a win only the level's
  // tag is then left to explain why none show.
  flow->SetCurrentGameMode(GameMode::Endless);
  levels->SetCurrentLevelHidingTheArena(false);
  LevelDescription escape;
  escape.LevelID = "Escape";
  escape.LevelTags.push_back(LevelTags::GarbageEscape);
  levels->SetLastSpawnedLevel(escape);
  lifts->SetToArena();
  flow->SetHasWonRound(true);
  arrows->RefreshArrowVisibility();
  EXPECT_EQ(Shown(), "0000") << "a won level that does not send the player back to the lift";
}

class ArrowBlinkerTest : public engine::testing::EngineFixture {};

TEST_F(ArrowBlinkerTest, TheLitArrowsStepTowardsTheStartOfTheRow) {
  struct Case {
    int period;
    std::vector<std::string> steps;
  };
  // The period is the distance between lit arrows: 3 lights places 0, 3 and 6, with two dark ones
  // between. Each step moves them one place towards the start, to 2 and 5, then 1 and 4, and the
  // third step gives the first picture again. With a period of 1 every arrow stays lit.
  const Case cases[] = {
      {3, {"1001001", "0010010", "0100100", "1001001"}},
      {1, {"1111111", "1111111"}},
  };
  auto lit = std::make_shared<engine::Material>();
  auto unlit = std::make_shared<engine::Material>();
  for (const Case& c : cases) {
    ArrowBlinker* blinker = engine::GameObject::Create("Row")->AddComponent<ArrowBlinker>();
    blinker->NumNotActiveBetweenActives = c.period;
    // The change time is just under the 0.25 s that the test advances, so each advance brings one
    // change.
    blinker->TimeToGlowChange = 0.24f;
    std::vector<engine::MeshRenderer*> renderers;
    for (int i = 0; i < 7; ++i) {
      engine::GameObject* object = engine::GameObject::Create("Arrow");
      auto* arrow = object->AddComponent<GroundArrow>();
      arrow->ActiveMaterial = lit;
      arrow->NotActiveMaterial = unlit;
      renderers.push_back(object->AddComponent<engine::MeshRenderer>());
      arrow->ArrowRenderer = renderers.back();
      blinker->Arrows.emplace_back(arrow);
    }
    for (const std::string& expected : c.steps) {
      stepSeconds(0.25);
      std::string shown;
      // The lit and unlit materials are shared by all arrows, so comparing pointers is enough to
      // tell which state an arrow shows.
      for (const engine::MeshRenderer* renderer : renderers)
        shown += renderer->sharedMaterial() == lit.get() ? '1' : '0';
      EXPECT_EQ(shown, expected) << "period " << c.period;
    }
    // The finished row is removed so that it doesn't keep running beside the next case's row.
    engine::Destroy(blinker->gameObject());
  }
}

}  // namespace
