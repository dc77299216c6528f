// Who killed whom, as a match server decides: a robot that dies lying down
// after a kick is the kicker's kill, shown as "kick >> " and the blow's
// source; an AI robot is named by its robot name in brackets; kills by one
// player close enough together make a combo; and the news goes out once
// with both names.
#include "online/MultiplayerKillsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "net/schema/events/GlobalEventListener.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "tests/robots/RobotNetwork.h"
#include "tests/ui/root/UIRootFixture.h"

namespace {

// The kill news as the server sends it.
class KillNewsRecorder : public GlobalEventListener {
 public:
  struct News {
    std::string Killer, Victim, KillerID, VictimID;
    int Damage = 0;
    bool Kicked = false;
  };
  // Copies the values out of the event, so a test can still read them after the call has returned.
  void OnEvent(MultiplayerKillEvent& evnt) override {
    Heard.push_back({evnt.KillerName(), evnt.VictimName(), evnt.KillerPlayFabID(), evnt.VictimPlayFabID(),
                     evnt.DamageType(), evnt.WasKicked()});
  }
  std::vector<News> Heard;
};

class MultiplayerKillsManagerTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    InGame(GameMode::BattleRoyale);
    ASSERT_TRUE(network.Start(engine));
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    kills = engine::GameObject::Create("Kills")->AddComponent<MultiplayerKillsManager>();
    news = engine::GameObject::Create("News")->AddComponent<KillNewsRecorder>();
    // Called once the tracker, the manager and the recorder are all in the scene.
    kills->InitializeServer();
    stepSeconds(1.0);
  }
  void TearDown() override {
    // The player list was given bare pointers to objects that records owns, so it is emptied while
    // they still exist.
    MultiplayerPlayerInfoManager::Clear();
    network.Stop(engine);
    UIRootFixture::TearDown();
  }
  // A robot on the network; a player's has his backend id and a record with his name.
  FirstPersonMover* Robot(const std::string& name, const std::string& playFabID = {}) {
    auto* robot = engine::GameObject::Create(name)->AddComponent<FirstPersonMover>();
    robot->CharacterName = name;
    network.Attach(robot);
    // Without a backend id the robot gets no player record either, and that is how the tests make
    // an AI robot.
    if (!playFabID.empty()) {
      robot->GetState()->SetPlayFabID(playFabID);
      auto record = std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance());
      record->SetDisplayName(name);
      record->SetPlayFabID(playFabID);
      MultiplayerPlayerInfoManager::AddPlayerInfoState(record.get());
      // Moving the unique_ptr leaves the record itself where it is, so the pointer handed over
      // just before stays good.
      records.push_back(std::move(record));
    }
    step();
    return robot;
  }

  robotstest::RobotNetwork network;
  CharacterTracker* tracker = nullptr;
  MultiplayerKillsManager* kills = nullptr;
  KillNewsRecorder* news = nullptr;
  std::vector<std::unique_ptr<PlayerInfoState>> records;
};

TEST_F(MultiplayerKillsManagerTest, ARobotKickedIntoAHazardIsTheKickersKill) {
  FirstPersonMover* kicker = Robot("Pat", "P");
  FirstPersonMover* victim = Robot("Vic", "V");
  // The last argument names the kicker, and nothing later in this test mentions him again.
  victim->SendFalling({1, 0, 0}, 1.0f, 1.0f, 0.0f, kicker);
  step();
  ASSERT_TRUE(victim->IsDownFromKickByOtherCharacter());
  // The blow itself has no killer, so Pat can get the kill only through the kick that put Vic on
  // the ground.
  victim->Kill(nullptr, DamageSourceType::SpikeTrap, -1);
  step();

  ASSERT_EQ(news->Heard.size(), 1u) << "one kill, one news";
  const KillNewsRecorder::News& kill = news->Heard[0];
  EXPECT_EQ(kill.Killer, "Pat");
  EXPECT_EQ(kill.KillerID, "P");
  EXPECT_EQ(kill.Victim, "Vic");
  EXPECT_EQ(kill.VictimID, "V");
  EXPECT_TRUE(kill.Kicked);
  // The event carries the damage source as a plain int, which is cast back to the enum before the
  // text is built.
  EXPECT_EQ(
      MultiplayerKillsManager::GetKillFeedWeaponDescription(static_cast<DamageSourceType>(kill.Damage), kill.Kicked),
      "kick >> SpikeTrap");
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetKillCount("P"), 1);
}

// The robot is standing and was never kicked, so a null killer stays null: the news has empty
// killer fields, and the description has no kick prefix.
TEST_F(MultiplayerKillsManagerTest, AnAIRobotIsNamedInBracketsAndAHazardKillHasNoKiller) {
  FirstPersonMover* bot = Robot("Swordsman");
  bot->Kill(nullptr, DamageSourceType::Lava, -1);
  step();
  ASSERT_EQ(news->Heard.size(), 1u);
  EXPECT_EQ(news->Heard[0].Victim, "[Swordsman]");
  EXPECT_EQ(news->Heard[0].Killer, "");
  EXPECT_EQ(news->Heard[0].KillerID, "");
  EXPECT_FALSE(news->Heard[0].Kicked);
  EXPECT_EQ(MultiplayerKillsManager::GetKillFeedWeaponDescription(DamageSourceType::Lava, false), "Lava");
}

// Each wait runs from the kill before it, against a limit of 2 seconds. The first kill starts at
// 1, the second comes 1.5 s later and makes 2, and the third comes 2.1 s after the second, too
// late, so the count starts again at 1.
TEST_F(MultiplayerKillsManagerTest, KillsCloseTogetherMakeACombo) {
  kills->MaxDoubleKillDelay = 2.0f;
  FirstPersonMover* killer = Robot("Pat", "P");
  struct Step {
    double wait;
    int combo;
  };
  int n = 0;
  for (const Step s : {Step{0.0, 1}, Step{1.5, 2}, Step{2.1, 1}}) {
    // Robot() below also steps the scene, so the real gap is a little longer than the wait; 1.5
    // leaves room for that under the limit.
    stepSeconds(s.wait);
    FirstPersonMover* victim = Robot("Victim" + std::to_string(n++));
    victim->Kill(killer, DamageSourceType::Sword, -1);
    // Read straight after Kill with no step between, so the combo has to be counted during the
    // kill itself. The data is looked up by the killer's backend id.
    const MultiplayerKillsManager::DoubleKillData* data = kills->GetDoubleKillData("P");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->ComboCount, s.combo) << "after " << s.wait << " s";
  }
  // A combo that starts again takes nothing from the total, and each kill still has its own news.
  EXPECT_EQ(MultiplayerPlayerInfoManager::GetKillCount("P"), 3);
  step();
  EXPECT_EQ(news->Heard.size(), 3u);
}

}  // namespace
