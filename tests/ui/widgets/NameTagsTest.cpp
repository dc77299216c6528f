/*
 * Checks what enemy and story-ally name tags show once they are taken from a pool and tied to a
 * robot. The fixture starts a duel with a robot network, a character tracker, a spectate manager
 * and one robot, and fills two pools with tag templates. Tests then change the robot, the game
 * mode or one of the managers, and either initialise the tag again or run a frame before reading
 * its text, colours and active flags. The cutscene flag and the player records are reached through
 * static calls, so they outlast a test unless they are reset.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/PooledTemplate.h"
#include "core/TimeManager.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "net/schema/states/FirstPersonMoverState.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerSpectateManager.h"
#include "online/PlatformIcon.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/cutscenes/CutSceneManager.h"
#include "tests/robots/RobotNetwork.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/widgets/EnemyNameTag.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "ui/widgets/StoryAllyNameTag.h"

namespace {

class NameTagsTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    InGame(GameMode::MultiplayerDuel);
    ASSERT_TRUE(network.Start(engine));
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    spectating = engine::GameObject::Create("Spectate")->AddComponent<MultiplayerSpectateManager>();
    robot = Robot("Rival");
    pool.Template = EnemyNameTag::MakeTemplate();
    pool.AddPoolReference = true;
    allyPool.Template = StoryAllyNameTag::MakeTemplate();
    allyPool.AddPoolReference = true;
  }
  void TearDown() override {
    // TearDown also runs after a failed ASSERT, so resetting the static state here covers a test
    // that stopped halfway through a cutscene.
    CutSceneManager::SetIsInCutscene(false);
    MultiplayerPlayerInfoManager::Clear();
    // The network is stopped while the engine is still up; the base TearDown comes last, the
    // reverse of SetUp.
    network.Stop(engine);
    UIRootFixture::TearDown();
  }
  FirstPersonMover* Robot(const char* name) {
    auto* r = engine::GameObject::Create(name)->AddComponent<FirstPersonMover>();
    network.Attach(r);
    return r;
  }
  // Ties the tag to the fixture's one robot. A null config is passed on as it is and stands for a
  // plain tag without bits or cheer-bot settings.
  EnemyNameTag* Tag(const std::string& user, const EnemyNameTagConfig* config = nullptr) {
    return EnemyNameTag::CreateFromPool(pool, robot, user, config);
  }
  // Looks only at the object's own active flag, so a part under a hidden parent still counts as
  // shown. A null part counts as hidden.
  static bool Shown(const engine::Behaviour* part) { return part != nullptr && part->gameObject()->activeSelf(); }

  robotstest::RobotNetwork network;
  CharacterTracker* tracker = nullptr;
  MultiplayerSpectateManager* spectating = nullptr;
  FirstPersonMover* robot = nullptr;
  PooledTemplate pool;
  PooledTemplate allyPool;
};

TEST_F(NameTagsTest, BitsSpentShowOneBadgeByAmount) {
  struct Case {
    int bits;
    const char* badge;  // null: no badge and no count
  };
  // The amounts sit on both sides of the steps: 99 still gives Bits1Image and 100 moves on to
  // Bits100Image, while 9999 stays on Bits5000Image until 10000.
  const Case cases[] = {{0, nullptr},
                        {1, "Bits1Image"},
                        {99, "Bits1Image"},
                        {100, "Bits100Image"},
                        {999, "Bits100Image"},
                        {1000, "Bits1000Image"},
                        {5000, "Bits5000Image"},
                        {9999, "Bits5000Image"},
                        {10000, "Bits10000Image"}};
  for (const Case& c : cases) {
    EnemyNameTagConfig config;
    config.BitsSpent = c.bits;
    EnemyNameTag* tag = Tag("viewer", &config);
    ASSERT_NE(tag, nullptr);
    const std::pair<const char*, engine::Image*> badges[] = {{"Bits1Image", tag->Bits1Image.get()},
                                                             {"Bits100Image", tag->Bits100Image.get()},
                                                             {"Bits1000Image", tag->Bits1000Image.get()},
                                                             {"Bits5000Image", tag->Bits5000Image.get()},
                                                             {"Bits10000Image", tag->Bits10000Image.get()}};
    // Looking at all five badges catches a second one left on as well as a missing one. The null
    // check must come first, because building a std::string from a null pointer is undefined; with
    // 0 bits every badge is expected to be hidden.
    for (const auto& [name, image] : badges)
      EXPECT_EQ(Shown(image), c.badge != nullptr && std::string(c.badge) == name) << c.bits << " " << name;
    EXPECT_EQ(Shown(tag->BitsSpentText.get()), c.bits > 0) << c.bits;
    if (c.bits > 0) EXPECT_EQ(tag->BitsSpentText->text(), std::to_string(c.bits));
    // Giving the tag back lets the next case draw it again, so a badge left on from the last
    // amount would show up as a failure.
    pool.DestroyObject(tag->gameObject());
  }
}

TEST_F(NameTagsTest, ColoursAndTheAllyLabel) {
  robot->IsPlayerTeam = true;
  EnemyNameTagConfig cheer;
  cheer.IsCheerBot = true;
  EnemyNameTag* tag = Tag("cheer", &cheer);
  EXPECT_EQ(tag->NameText->color(), engine::Color(1, 1, 1, 1)) << "a cheer bot is white, on the player team too";
  EXPECT_FALSE(Shown(tag->AllyText.get()));
  // The forced enemy colour outranks both the cheer bot's white and the robot's place on the
  // player team.
  cheer.ForceEnemyColor = true;
  tag->Initialize(robot, "cheer", &cheer);
  EXPECT_EQ(tag->NameText->color(), tag->EnemyColor);

  // No frame runs in this test, so the colour and the label have to be right as soon as Initialize
  // returns.
  tag->Initialize(robot, "mate", nullptr);
  EXPECT_EQ(tag->NameText->color(), tag->AllyColor);
  EXPECT_TRUE(Shown(tag->AllyText.get())) << "a player-team robot outside co-op carries the ally label";

  InGame(GameMode::EndlessCoop);
  // The same tag carried the ally label a moment ago, so Initialize has to turn it off, not merely
  // leave it alone.
  tag->Initialize(robot, "mate", nullptr);
  EXPECT_EQ(tag->NameText->color(), tag->AllyColor);
  EXPECT_FALSE(Shown(tag->AllyText.get())) << "co-op: the ally colour without the label";
}

TEST_F(NameTagsTest, AnOnlinePlayersTagShowsTheRecordsNameLiterallyWithItsPlatform) {
  auto record = std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance());
  record->SetPlayFabID("P1");
  record->SetDisplayName("<b>x</b>");
  record->SetPlatformID(3);
  MultiplayerPlayerInfoManager::AddPlayerInfoState(record.get());
  // The shared id "P1" links the robot to the record, whose display name then wins over the name
  // passed to the tag.
  robot->GetState()->SetPlayFabID("P1");
  EnemyNameTag* tag = Tag("ignored");
  EXPECT_EQ(tag->NameText->text(), "<b>x</b>");
  EXPECT_FALSE(tag->NameText->supportRichText());
  EXPECT_TRUE(Shown(tag->PlatformIcon.get()));
  EXPECT_EQ(tag->PlatformIcon->PlatformID(), 3);

  robot->GetState()->SetPlayFabID("");
  // With an id that no longer matches the record, the same tag must fall back to the passed name
  // and drop the icon it was showing.
  tag->Initialize(robot, "viewer", nullptr);
  EXPECT_EQ(tag->NameText->text(), "viewer");
  EXPECT_FALSE(Shown(tag->PlatformIcon.get())) << "no record: no platform icon";
}

TEST_F(NameTagsTest, SpectatingARobotHidesItsTagUntilSpectatingMovesOnOrPauses) {
  robot->GetState()->SetPlayFabID("P2");
  EnemyNameTag* tag = Tag("rival");
  // Unlike Shown, this counts parents too, so the tag reads as hidden whichever object above the
  // text is switched off.
  const auto shown = [tag] { return tag->NameText->gameObject()->activeInHierarchy(); };
  engine::GameObject* camera = engine::GameObject::Create("Camera");
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  robot->transform()->SetPosition({0, 1, 8});
  Frame();
  // A tag that was never visible would make the hidden check below pass for the wrong reason, so
  // the test stops here if it is not shown.
  ASSERT_TRUE(shown());
  // The id is set before the event goes out, so that a listener reading it finds the new value.
  spectating->SetCurrentlySpectatedPlayFabID("P2");
  events->Dispatch(GlobalEvents::CurrentlySpectatingPlayerChanged);
  Frame();
  EXPECT_FALSE(shown());
  // The spectated id is still "P2" here; the pause event alone has to bring the tag back.
  events->Dispatch(GlobalEvents::SpectateModePaused);
  Frame();
  EXPECT_TRUE(shown());
  spectating->SetCurrentlySpectatedPlayFabID("P3");
  events->Dispatch(GlobalEvents::CurrentlySpectatingPlayerChanged);
  Frame();
  EXPECT_TRUE(shown());
}

TEST_F(NameTagsTest, ACutsceneReleasesTheTagAndClearsTheRobotsMark) {
  EnemyNameTag* tag = Tag("rival");
  // The test sets the mark by hand, since drawing a tag straight from the pool is not what is
  // being checked; the release must clear it.
  robot->SetHasNameTag(true);
  Frame();
  EXPECT_EQ(pool.GetNumActiveObjects(), 1);
  CutSceneManager::SetIsInCutscene(true);
  Frame();
  EXPECT_EQ(pool.GetNumActiveObjects(), 0);
  EXPECT_FALSE(robot->HasNameTag()) << "so the robot can be given its tag again";
  EXPECT_FALSE(tag->HasAddedEventListeners());
  CutSceneManager::SetIsInCutscene(false);
  // The cutscene flag is off again by now, and the tag must add its listeners anew, having dropped
  // them on release.
  EXPECT_EQ(Tag("rival"), tag) << "the pooled tag is reused";
  EXPECT_TRUE(tag->HasAddedEventListeners());
}

TEST_F(NameTagsTest, AStoryAllysTagHidesWhilePausedAndOverTheMainPlayer) {
  StoryAllyNameTag* tag = StoryAllyNameTag::CreateFromPool(allyPool, robot, "Ally", engine::Color(0, 1, 0, 1));
  ASSERT_NE(tag, nullptr);
  EXPECT_EQ(tag->NameText->text(), "Ally");
  Frame();
  EXPECT_TRUE(Shown(tag->NameText.get()));
  time->OnGamePaused();
  Frame();
  EXPECT_FALSE(Shown(tag->NameText.get()));
  time->OnGameUnPaused();
  Frame();
  EXPECT_TRUE(Shown(tag->NameText.get()));
  // The tag is still tied to this robot, so it has to notice the change of main player on the next
  // frame.
  tracker->SetPlayer(robot);
  Frame();
  EXPECT_FALSE(Shown(tag->NameText.get())) << "the robot became the main player";
}

}  // namespace
