/*
 * Checks how cheered bits turn into allied robots and how the awards for cheering are drawn and
 * shown. A cheer is added to the saved pool, whole blocks of 50 bits become spawn requests, and
 * the remainder goes back to the pool. Requests beyond the round's limit wait in the cheering
 * manager until the next level spawns. The award tests work on the manager's AwardData directly,
 * without any cheer.
 */
#include "streaming/cheering/TwitchCheeringManager.h"

#include <gtest/gtest.h>

#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "core/GlobalEvents.h"
#include "core/persistence/GameDataManager.h"
#include "core/util/TweenMover.h"
#include "streaming/StreamingFixture.h"
#include "streaming/TwitchAudienceEmoteManager.h"
#include "streaming/TwitchEnemySpawnManager.h"

// A streamer game with cheering listening: 50 bits a cheer bot, three per round.
class TwitchCheeringManagerTest : public StreamingFixture {
 protected:
  void SetUp() override {
    StreamingFixture::SetUp();
    EnemyTemplates::Register();
    engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>()->ApplyValues(
        EnemyFactory::MakeTemplate().values());
    data = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
    data->Initialize();
    spawner = engine::GameObject::Create("Spawner")->AddComponent<TwitchEnemySpawnManager>();
    emotes = engine::GameObject::Create("Emotes")->AddComponent<TwitchAudienceEmoteManager>();
    cheering = engine::GameObject::Create("Cheering")->AddComponent<TwitchCheeringManager>();
    cheering->MinBitsForCheerBot = 50;
    cheering->MaxCheerBotsPerRound = 3;
    LogInAsAnn();
    cheering->Initialize();
    events->AddEventListener(GlobalEvents::TwitchCheerPoolChanged, [this] { ++poolEvents; });
  }

  // Hands the message straight to the chat client, bypassing the server, so tests can check the
  // outcome at once without stepping frames.
  void Cheer(std::uint32_t bits, const std::string& text = "cheer") {
    ChatMessage message;
    message.SenderName = "Cy";
    message.PlainText = text;
    message.Bits = bits;
    chat->Chat().DeliverMessage(message);
  }

  GameDataManager* data = nullptr;
  TwitchEnemySpawnManager* spawner = nullptr;
  TwitchAudienceEmoteManager* emotes = nullptr;
  TwitchCheeringManager* cheering = nullptr;
  int poolEvents = 0;
};

TEST_F(TwitchCheeringManagerTest, FullBlocksBecomeCheerBotsAndTheRestFillsThePool) {
  data->SetTwitchCheerPoolBits(30);
  Cheer(40);  // 40 + 30 = 70: one bot, 20 left
  EXPECT_EQ(spawner->GetSpawnQueue().size(), 1u);
  EXPECT_EQ(data->GetTwitchCheerPoolBits(), 20);
  EXPECT_EQ(poolEvents, 1);
  // 150 + 20 = 170 gives three bots and leaves the same 20, so no change is announced. With the
  // bot from before, that is one over the round's limit, which is why only the pool is checked
  // here.
  Cheer(150);  // three whole blocks: the pool is untouched and nobody is told
  EXPECT_EQ(data->GetTwitchCheerPoolBits(), 20);
  EXPECT_EQ(poolEvents, 1);
  Cheer(0);
  EXPECT_EQ(poolEvents, 1) << "a message without bits is no cheer";

  const TwitchSpawnRequestData& bot = *spawner->GetSpawnQueue().front();
  EXPECT_TRUE(bot.IsCheerBot);
  EXPECT_TRUE(bot.IsAlliedWithPlayer);
  // The bot carries the price of its block, not the 40 bits of the cheer that completed it.
  EXPECT_EQ(bot.BitsSpent, 50);
  EXPECT_EQ(bot.MaxDistanceFromPlayer, 15.0f);
  EXPECT_EQ(bot.UserName, "Cy");
  ASSERT_NE(bot.EnemyTemplate, nullptr);
  EXPECT_EQ(EnemyTemplateAudienceInfo::Of(*bot.EnemyTemplate).CharacterType, EnemyType::CheerBot);
}

TEST_F(TwitchCheeringManagerTest, CheerBotsPastTheRoundsLimitWaitForTheNextLevel) {
  Cheer(250);  // five bots, three allowed
  EXPECT_EQ(spawner->GetSpawnQueue().size(), 3u);
  EXPECT_EQ(cheering->GetCheerBotsForFutureRounds().size(), 2u);
  // The counter includes the two that wait, not just the three that were queued.
  EXPECT_EQ(cheering->GetCheerBotsQueuedThisRound(), 5);
  // Nothing has spawned the first three, so the two that waited join them in the queue.
  events->Dispatch(GlobalEvents::LevelSpawned);
  EXPECT_EQ(spawner->GetSpawnQueue().size(), 5u);
  EXPECT_TRUE(cheering->GetCheerBotsForFutureRounds().empty());
  EXPECT_EQ(cheering->GetCheerBotsQueuedThisRound(), 0) << "moved bots do not count for the new round";
}

TEST_F(TwitchCheeringManagerTest, ACheerWordGivesItsBotsAnEmoteTheListKnows) {
  ASSERT_TRUE(
      emotes->ReadEmoteList(R"({"Kappa": {"code": "Kappa", "id": 25}, "PogChamp": {"code": "PogChamp", "id": 88}})"));
  // Cheer50 yields the code "cheer", which the list lacks; kappa100 yields "kappa", which matches
  // Kappa whatever the case.
  Cheer(50, "Cheer50 kappa100 nice");
  ASSERT_EQ(spawner->GetSpawnQueue().size(), 1u);
  ASSERT_TRUE(spawner->GetSpawnQueue().front()->EmoteData.has_value());
  EXPECT_EQ(spawner->GetSpawnQueue().front()->EmoteData->Id, 25);

  struct Case {
    const char* word;
    std::optional<std::string> code;
  };
  // Trailing digits are cut off. Nothing remains of "100", and the single letter left of "a1000"
  // is refused too, while a word without digits is kept whole.
  const Case cases[] = {{"cheer100", "cheer"},
                        {"kappa1000", "kappa"},
                        {"100", std::nullopt},
                        {"a1000", std::nullopt},
                        {"kappa", "kappa"}};
  for (const Case& c : cases) EXPECT_EQ(TwitchCheeringManager::GetPotentialCheerEmoteCode(c.word), c.code) << c.word;
}

TEST_F(TwitchCheeringManagerTest, TheLastAwardDrawnTakesItsReducedWeightNextTime) {
  cheering->AwardData = {{TwitchCheerAwardType::Armor, nullptr, 30, 5, ""},
                         {TwitchCheerAwardType::Bombs, nullptr, 10, 10, ""}};
  EXPECT_EQ(cheering->AwardData[0].GetWeight(), 30);
  // With both its weights at zero, Bombs cannot be drawn, which makes the random draw certain to
  // give Armor.
  cheering->AwardData[1].DefaultWeight = 0;
  cheering->AwardData[1].ReducedWeight = 0;
  ASSERT_EQ(cheering->DrawAward()->AwardType, TwitchCheerAwardType::Armor);
  EXPECT_EQ(cheering->AwardData[0].GetWeight(), 5);
  cheering->AwardData[0].DefaultWeight = 0;
  cheering->AwardData[0].ReducedWeight = 0;
  // Bombs was not the last award drawn, so its default weight counts and its reduced weight may
  // stay at zero.
  cheering->AwardData[1].DefaultWeight = 10;
  ASSERT_EQ(cheering->DrawAward()->AwardType, TwitchCheerAwardType::Bombs);
  // Bombs is now the last award, so Armor is back on its default weight; its reduced weight is
  // still 0, so 30 can only come from the default.
  cheering->AwardData[0].DefaultWeight = 30;
  EXPECT_EQ(cheering->AwardData[0].GetWeight(), 30) << "no player robot: armour is not full";
}

TEST_F(TwitchCheeringManagerTest, ThePresentCyclesItsPicturesByElapsedTime) {
  std::vector<std::shared_ptr<engine::Sprite>> pictures;
  for (int i = 0; i < 4; ++i) {
    pictures.push_back(engine::Sprite::Create(nullptr));
    cheering->AwardData.push_back({TwitchCheerAwardType::None, pictures.back(), 1, 1, ""});
  }
  auto* object = engine::GameObject::Create("Present");
  object->AddComponent<TweenMover>();
  auto* present = object->AddComponent<TwitchCheerAwardPresentation>();
  present->WaitBetweenSprites = 0.25f;
  // Lifetime and travel time both exceed the 0.875 s played below, so the present is still cycling
  // at the end.
  present->TimeToLive = 10.0f;
  present->MoveHash.TimeToTravel = 5.0f;
  present->StartPresentation(pictures[3], TwitchCheerAwardType::None, "", nullptr);
  // The picture index is the elapsed time divided by 0.25, rounded with halves going to the even
  // number, then wrapped at four pictures. Frames of 0.125 s add up exactly in binary, so the
  // checks land right on the halves.
  for (int frame = 0; frame < 5; ++frame) stepFrame(0.125);
  EXPECT_EQ(present->GetCurrentSprite(), pictures[2].get()) << "0.625 s: round(2.5) is 2";
  for (int frame = 0; frame < 2; ++frame) stepFrame(0.125);
  EXPECT_EQ(present->GetCurrentSprite(), pictures[0].get()) << "0.875 s: round(3.5) is 4, which wraps to 0";
  EXPECT_TRUE(present->IsCycling());
}
