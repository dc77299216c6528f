// The skip hint of a streamer game: shown once the arena lift has brought the
// players down to the upgrade room, until it starts up again; never in other
// modes; its line is translated.
#include "streaming/TwitchSkipCurrentLevelHint.h"

#include <gtest/gtest.h>

#include "arena/ArenaLift.h"
#include "arena/ArenaLiftManager.h"
#include "arena/MovingPlatformStateHolder.h"
#include "engine/core/GameObject.h"
#include "net/schema/NetworkInternal_User.h"
#include "tests/robots/RobotNetwork.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/widgets/UIFactory.h"

namespace {

class TwitchSkipCurrentLevelHintTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    hint = root->TwitchSkipCurrentLevelHint.get();
    ASSERT_NE(hint, nullptr);
    // The lift moves on the game's own server.
    NetworkInternal_User::AddSetupStep(&MovingPlatformStateHolder::RegisterWith);
    ASSERT_TRUE(network.Start(engine));
    lift = engine::GameObject::Create("Lift")->AddComponent<ArenaLift>();
    lift->UpPosition = engine::GameObject::Create("Up")->transform();
    lift->UpgradeRoomPosition = engine::GameObject::Create("UpgradeRoom")->transform();
    lift->UpgradeRoomPosition->SetPosition(engine::Vector3(0, -20, 0));
    lift->StartPosition = engine::GameObject::Create("StartArea")->transform();
    lift->StartPosition->SetPosition(engine::Vector3(0, -40, 0));
    lift->MoveDownHash.TimeToTravel = 1.0f;
    lift->MoveUpHash.TimeToTravel = 1.0f;
    engine::GameObject::Create("Lifts")->AddComponent<ArenaLiftManager>()->Lift = lift;
  }
  void TearDown() override {
    network.Stop(engine);
    UIRootFixture::TearDown();
  }
  robotstest::RobotNetwork network;
  TwitchSkipCurrentLevelHint* hint = nullptr;
  ArenaLift* lift = nullptr;
};

TEST_F(TwitchSkipCurrentLevelHintTest, ItShowsOnlyWhileAStreamerGamesLiftHeadsForTheUpgradeRoom) {
  EXPECT_FALSE(Active(hint)) << "hidden when the interface starts";
  struct Case {
    GameMode mode;
    bool shown;
  };
  for (const Case& c : {Case{GameMode::Twitch, true}, Case{GameMode::Endless, false}, Case{GameMode::Story, false},
                        Case{GameMode::BattleRoyale, false}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    InGame(c.mode);
    lift->SetToArena();
    EXPECT_FALSE(Active(hint)) << "placing the lift refreshes the hint";
    lift->GoToUpgradeRoom();
    stepSeconds(1.5);
    EXPECT_EQ(Active(hint), c.shown) << "the lift's arrival below refreshes it";
    lift->GoToArena();
    EXPECT_FALSE(Active(hint)) << "the trip up hides it";
  }
}

TEST_F(TwitchSkipCurrentLevelHintTest, ItsLineIsTranslated) {
  loc->SetCurrentLanguage("de");
  const engine::Text* label = UIFactory::FindLabel(hint->gameObject());
  ASSERT_NE(label, nullptr);
  // The screen was built in English; a new one reads the language now chosen.
  engine::RectTransform* parent = engine::RectTransform::Create("Parent");
  const engine::Text* german = UIFactory::FindLabel(TwitchSkipCurrentLevelHint::Create(parent)->gameObject());
  EXPECT_EQ(label->text(), "You can skip the next level from the pause menu");
  EXPECT_EQ(german->text(), "Du kannst das nächste Level im Pausenmenü überspringen");
}

}  // namespace
