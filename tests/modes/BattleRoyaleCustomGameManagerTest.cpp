// The host's upload of his private game's levels, as the connecting screen
// counts it: each level is handed to level streaming once the one before has
// gone, and the count shows only while more levels follow.
#include "modes/BattleRoyaleCustomGameManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/net/LoopbackTransport.h"
#include "engine/net/NetSession.h"
#include "online/MultiplayerLevelStreamingManager.h"

namespace {

class BattleRoyaleCustomGameUploadTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    // A client the server never answers: each hand-over ends when the upload times out.
    MultiplayerLevelStreamingManager::SetTransferTimeoutSeconds(1.0f);
    ASSERT_TRUE(client.StartClient(network.CreateEndpoint()));
    scope.emplace(client);
  }
  void Make() {
    streaming = engine::GameObject::Create("Streaming")->AddComponent<MultiplayerLevelStreamingManager>();
    custom = engine::GameObject::Create("CustomGame")->AddComponent<BattleRoyaleCustomGameManager>();
  }
  void TearDown() override {
    scope.reset();
    client.Shutdown();
    MultiplayerLevelStreamingManager::SetTransferTimeoutSeconds(
        MultiplayerLevelStreamingManager::kDefaultTransferTimeoutSeconds);
    EngineFixture::TearDown();
  }
  static std::string Level(int uploadID) {
    return R"({"WorkshopUploadID":)" + std::to_string(uploadID) + R"(,"LevelType":1})";
  }

  engine::net::LoopbackNetwork network{7};
  engine::net::NetSession client;
  std::optional<engine::net::NetSession::Scope> scope;
  MultiplayerLevelStreamingManager* streaming = nullptr;
  BattleRoyaleCustomGameManager* custom = nullptr;
};

TEST_F(BattleRoyaleCustomGameUploadTest, TheCountShowsWhileMoreLevelsFollow) {
  struct Case {
    const char* name;
    std::vector<std::string> levels;
    int count;               // the levels counted at the start
    std::vector<int> shown;  // the level numbers shown, in order
    int lastNumber;          // the number the counter keeps at the end
  };
  const Case cases[] = {
      {"three levels", {Level(11), Level(12), Level(13)}, 3, {1, 2}, 3},
      {"one level (a playtest)", {Level(21)}, 1, {}, 1},
      {"a level that does not read", {Level(31), "not a level"}, 0, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Make();
    custom->StartUpload(c.levels, false);
    EXPECT_EQ(custom->GetUploadingLevelCount(), c.count);
    EXPECT_EQ(custom->GetUploadingLevelNum(), 0);
    EXPECT_FALSE(custom->IsUploadingLevel()) << "nothing handed over yet";
    std::vector<int> shown;
    for (int tick = 0; tick < 100; ++tick) {
      stepSeconds(0.1);
      const int number = custom->GetUploadingLevelNum();
      if (custom->IsUploadingLevel() && (shown.empty() || shown.back() != number)) shown.push_back(number);
    }
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(custom->GetUploadingLevelNum(), c.lastNumber);
    EXPECT_FALSE(custom->IsUploadingLevel());
    engine::DestroyImmediate(custom->gameObject());
    engine::DestroyImmediate(streaming->gameObject());
  }
}

}  // namespace
