/*
 * Checks the traffic between the running game and its extension backend in both directions. A
 * viewer's HTTP post becomes an item in the channel's lists on the backend, the game picks it up
 * and acts on it, and its answers and state are written back under games/1001, where the tests
 * read them straight from the backend. Nearly all of this finishes some frames later, so a test
 * waits with Run for a result to appear before it looks at the details. Tests that need the
 * signed-in bridge call Connect first; the others work on the objects from SetUp alone.
 */
#include "streaming/extension/TwitchExtensionManager.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "ai/enemies/EnemyFactory.h"
#include "ai/enemies/EnemyTemplates.h"
#include "core/persistence/GameDataManager.h"
#include "engine/core/Time.h"
#include "flow/GameFlowManager.h"
#include "flow/progression/EndlessModeManager.h"
#include "services/backend/BackendServer.h"
#include "services/backend/ExtensionBackend.h"
#include "services/http/HttpClient.h"
#include "streaming/StreamingFixture.h"
#include "streaming/TwitchEnemySpawnManager.h"
#include "streaming/chat/StreamingSettings.h"
#include "streaming/coins/TwitchCurrencyManager.h"
#include "streaming/extension/FirebaseManager.h"

// A streamer game whose extension backend is our stand-in on loopback: the
// streamer "ann" (chat token "abc") owns channel 1001.
class TwitchExtensionManagerTest : public StreamingFixture {
 protected:
  // The order matters: the backend has to be listening before its address is known, and the
  // settings must carry that address before the base fixture and the managers are created. The
  // coin and spawn managers are only created here; Connect initializes them after the login.
  void SetUp() override {
    backend = std::make_unique<services::backend::BackendServer>(services::backend::BackendOptions{});
    std::string error;
    ASSERT_TRUE(backend->Start(error)) << error;
    backend->extension().AddStreamerAccount("abc", "1001", "ann");
    StreamingSettings settings = StreamingSettings::Get();
    // Copied before the address is changed, so that TearDown can put back the settings as they
    // were before this test.
    saved = settings;
    settings.UseExtensionBackendAt(backend->address());
    StreamingSettings::Override(settings);
    StreamingFixture::SetUp();
    EnemyTemplates::Register();
    engine::GameObject::Create("Factory")->AddComponent<EnemyFactory>()->ApplyValues(
        EnemyFactory::MakeTemplate().values());
    engine::GameObject::Create("Endless")->AddComponent<EndlessModeManager>()->TierDescriptions = {
        {DifficultyTier::Gold, "Gold", {}, -1, ""}};
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Endless);
    engine::GameObject::Create("GameData")->AddComponent<GameDataManager>()->Initialize();
    coins = engine::GameObject::Create("Coins")->AddComponent<TwitchCurrencyManager>();
    spawner = engine::GameObject::Create("Spawner")->AddComponent<TwitchEnemySpawnManager>();
    firebase = FirebaseManager::Instance();
  }
  // Runs in the reverse order of SetUp: the game side goes down while the backend still answers,
  // then the server stops, and the settings come back last, when nothing of this test is left to
  // read them.
  void TearDown() override {
    StreamingFixture::TearDown();
    backend->Stop();
    StreamingSettings::Override(saved);
  }

  // Logs in and waits until the bridge listens to every list.
  void Connect() {
    LogInAsAnn();
    coins->Initialize();
    spawner->Initialize();
    // Login alone is not enough: an item posted before its list is being listened to could make a
    // test depend on timing. Six open streams on the backend mean that the listening has begun.
    ASSERT_TRUE(Run([this] { return backend->extension().OpenStreams() >= 6; }));
  }

  httplib::Client Viewer() {
    httplib::Client client("127.0.0.1", backend->port());
    return client;
  }
  // Asks the backend for a token that stands for this viewer in channel 1001. The name is pasted
  // into the JSON text without escaping, so it must hold no quotes or backslashes. With no answer,
  // or an answer without a token, the result is an empty string.
  std::string ViewerToken(const std::string& viewer) {
    httplib::Client client = Viewer();
    const auto answer =
        client.Post("/extension/viewerToken", R"({"channel":"1001","viewer":")" + viewer + "\"}", "application/json");
    return answer ? nlohmann::json::parse(answer->body).value("token", "") : "";
  }
  void ViewerPost(const std::string& token, const std::string& route, const std::string& body) {
    httplib::Client client = Viewer();
    // This asserts only that some answer arrived; the HTTP status is not looked at. A failed
    // ASSERT here leaves just this helper, and the calling test runs on.
    ASSERT_TRUE(client.Post("/extension/" + route, {{"X-Viewer-Token", token}}, body, "application/json"));
  }

  std::unique_ptr<services::backend::BackendServer> backend;
  StreamingSettings saved;
  // These point to components that belong to game objects made in SetUp or, for firebase, to the
  // shared instance; the fixture does not delete them.
  TwitchCurrencyManager* coins = nullptr;
  TwitchEnemySpawnManager* spawner = nullptr;
  FirebaseManager* firebase = nullptr;
};

TEST_F(TwitchExtensionManagerTest, AnExtensionSpawnReplaysAsAChatCommandAndAnswersTheViewer) {
  Connect();
  EXPECT_EQ(firebase->GetChannelID(), "1001");
  // The viewer signs on as "Cy" while every path and coin lookup below uses "cy", so the test also
  // covers the lower-casing of names.
  const std::string cy = ViewerToken("Cy");
  ViewerPost(cy, "open", "{}");
  ASSERT_TRUE(Run([this] { return backend->extension().Read("games/1001/coins/cy") == "100"; }))
      << "a viewer who opens the extension gets the starting coins";
  // The 100 starting coins would not cover this order: a raptor with a swordsman rider takes the
  // balance from 1000 to 650 below, a price of 350.
  coins->SetCoinsForWatcher("cy", 1000);

  ViewerPost(cy, "spawns", R"({"enemyType":"raptor","rider":"swordsman","isAlly":false,"hasArmor":false})");
  ASSERT_TRUE(Run([this] { return !backend->extension().Read("games/1001/commandResponses/cy/spawns").is_null(); }));
  EXPECT_EQ(backend->extension().Read("games/1001/commandResponses/cy/spawns"), "cy Will spawn raptor!")
      << "no coins part for a replayed command";
  EXPECT_TRUE(Posted().empty()) << "the reply went to the viewer, not the chat";
  ASSERT_EQ(spawner->GetSpawnQueue().size(), 1u);
  EXPECT_EQ(coins->GetNumCoins("cy"), 650);
  ASSERT_TRUE(Run([this] { return backend->extension().Read("games/1001/spawns").is_null(); })) << "item deleted";
  ASSERT_TRUE(Run([this] { return !backend->extension().Read("games/1001/spawnStatuses/cy").is_null(); }));
  EXPECT_EQ(backend->extension().Read("games/1001/spawnStatuses/cy")["enemySpawnInfo"]["rider"], "swordsman");

  // A field that is more than one word is refused and the item is deleted all the same.
  const std::string dee = ViewerToken("dee");
  ViewerPost(dee, "spawns", R"({"enemyType":"raptor armor","isAlly":true})");
  ASSERT_TRUE(Run([this] { return backend->extension().Read("games/1001/spawns").is_null(); }));
  // There is no event to wait for when nothing should happen, so twenty more frames give a wrong
  // reply or a second queue entry the time to show up.
  for (int i = 0; i < 20; ++i) step(1);
  EXPECT_TRUE(backend->extension().Read("games/1001/commandResponses/dee").is_null());
  EXPECT_EQ(spawner->GetSpawnQueue().size(), 1u);
}

// Sends every request on, keeping its method and address.
class RecordingHttpClient final : public services::HttpClient {
 public:
  std::shared_ptr<services::HttpResponse> Send(services::HttpRequest request) override {
    {
      // The lock covers only the list, as requests may be sent and read back on different threads.
      // It is released before the real send, so a slow request does not hold up the others.
      const std::lock_guard<std::mutex> guard(_lock);
      _sent.push_back(request.method + " " + request.url);
    }
    return _real.Send(std::move(request));
  }
  // The requests sent whose address holds `part`, in order.
  std::vector<std::string> SentTo(const std::string& part) {
    const std::lock_guard<std::mutex> guard(_lock);
    std::vector<std::string> matching;
    for (const std::string& line : _sent)
      if (line.find(part) != std::string::npos) matching.push_back(line.substr(0, line.find(' ')));
    return matching;
  }

 private:
  services::CurlHttpClient _real;
  std::mutex _lock;
  std::vector<std::string> _sent;
};

// Values the game sets several times in one frame go out once, at the frame's
// end, with their last value; a reset asked for later in the frame does not
// overtake a write asked for before it.
TEST_F(TwitchExtensionManagerTest, EachPathIsWrittenOnceAFrameWithItsLastValue) {
  Connect();
  auto recording = std::make_shared<RecordingHttpClient>();
  // Installed after Connect, so the requests of the sign-in are not in the record.
  services::HttpClient::SetDefault(recording);
  struct Restore {
    // A destructor does this because a failed ASSERT returns from the middle of the test, and the
    // recorder must not stay the default client for later tests.
    ~Restore() { services::HttpClient::SetDefault(nullptr); }
  } restore;
  firebase->SendCoinUpdate("cy", 1);
  firebase->SendCoinUpdate("cy", 2);
  firebase->SendCoinUpdate("dee", 3);
  ExtensionGameInfo info;
  info.currentLevelNum = 3;
  firebase->UpdateGameInfo(info);
  info.currentLevelNum = 7;
  firebase->UpdateGameInfo(info);
  std::vector<TwitchSpawnRequestHandle> queue;
  for (const char* viewer : {"a1", "b2"}) {
    queue.push_back(std::make_shared<TwitchSpawnRequestData>());
    queue.back()->UserName = viewer;
  }
  firebase->UpdateSpawnStatuses(queue);
  // The second call passes a queue without a1. If the two updates were merged instead of the last
  // one winning, a1 would still be among the statuses read below.
  queue.erase(queue.begin());
  firebase->UpdateSpawnStatuses(queue);
  EXPECT_TRUE(recording->SentTo("games/1001/").empty()) << "nothing before the frame's end";
  step(1);
  for (const char* path : {"coins/cy", "coins/dee", "gameInfo", "spawnStatuses"})
    EXPECT_EQ(recording->SentTo(std::string("games/1001/") + path), std::vector<std::string>{"PUT"}) << path;
  // The requests have been sent by now but may not have arrived. Coins are compared as the text
  // "2", the level as the number 7, since that is how each is stored.
  ASSERT_TRUE(Run([this] {
    const nlohmann::json statuses = backend->extension().Read("games/1001/spawnStatuses");
    return backend->extension().Read("games/1001/coins/cy") == "2" &&
           backend->extension().Read("games/1001/gameInfo")["currentLevelNum"] == 7 && statuses.is_object() &&
           statuses.contains("b2");
  }));
  EXPECT_FALSE(backend->extension().Read("games/1001/spawnStatuses").contains("a1"));

  firebase->SendCoinUpdate("cy", 5);
  firebase->ResetAllGameData(nullptr);
  // No frame has passed since the coin update, so this second PUT can only come from the reset,
  // which sends waiting writes before its own DELETE.
  EXPECT_EQ(recording->SentTo("games/1001/coins/cy"), (std::vector<std::string>{"PUT", "PUT"}));
  // Without a closing slash the search also matches a request to the channel's own node, not just
  // to the paths below it.
  const std::vector<std::string> all = recording->SentTo("games/1001");
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back(), "DELETE") << "the reset goes after the write asked for before it";
  step(1);
  EXPECT_EQ(recording->SentTo("games/1001/coins/cy").size(), 2u) << "nothing left to write";
}

// The statuses' text is the JSON library's dump of the object it stands for:
// escapes, a viewer queued twice (first place, last status), a robot with and
// without a rider, an empty queue.
TEST_F(TwitchExtensionManagerTest, TheSpawnStatusesTextIsTheLibrarysDumpOfTheStatuses) {
  const auto request = [](const char* name, const char* kind, int bits, bool ally, const char* rider) {
    auto made = std::make_shared<TwitchSpawnRequestData>();
    made->UserName = name;
    made->EnemyTemplate = EnemyFactory::Instance()->GetEnemyTemplateFromSpawnID(kind);
    if (rider != nullptr) made->RiderTemplate = EnemyFactory::Instance()->GetEnemyTemplateFromSpawnID(rider);
    made->BitsSpent = bits;
    made->IsAlliedWithPlayer = ally;
    // Armour follows from the bits: of the requests below only the one with 50 is armoured, those
    // with 0 and 10 are not.
    made->IsArmored = bits > 20;
    return made;
  };
  std::vector<TwitchSpawnRequestHandle> queue = {
      request("ann", "raptor", 0, false, "swordsman"), request("b\"ob\n", "spidertron", 50, true, nullptr),
      request("ann", "swordsman", 10, false, nullptr), request("cy", "raptor", 0, true, nullptr)};
  for (const std::vector<TwitchSpawnRequestHandle>& statuses : {queue, std::vector<TwitchSpawnRequestHandle>{}}) {
    // The ordered variant keeps keys in the order of insertion, where the plain one would sort
    // them. The second "ann" overwrites the value but keeps the place, so the order is ann with
    // index 2, then the quoted name with 1, then cy with 3. Starting from object() makes the empty
    // queue "{}" and not "null".
    nlohmann::ordered_json expected = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < statuses.size(); ++i)
      expected[statuses[i]->UserName] =
          PlayerSpawnMetaData{static_cast<int>(i), statuses[i]->ExtensionEnemyFromSpawnData()};
    EXPECT_EQ(FirebaseManager::SpawnStatusesText(statuses), expected.dump());
  }
}

TEST_F(TwitchExtensionManagerTest, AppliedBitsReorderTheQueue) {
  Connect();
  // Both requests start without bits in the order a1, b2, so b2 can reach the front only through
  // the 75 bits credited below.
  for (const char* viewer : {"a1", "b2"}) {
    auto request = std::make_shared<TwitchSpawnRequestData>();
    request->UserName = viewer;
    spawner->EnqueueEnemy(request);
  }
  ViewerPost(ViewerToken("B2"), "credits", R"({"amount":"75"})");
  ASSERT_TRUE(Run([this] { return extension->GetPlayerBits("b2") == 75; })) << "a numeric string counts";
  EXPECT_EQ(spawner->GetSpawnQueue().front()->UserName, "b2");
}

TEST_F(TwitchExtensionManagerTest, AnUnregisteredStreamerCannotLogIn) {
  Initialize();
  twitch->LogIn("Ann", "oauth:not-the-token");
  ASSERT_TRUE(Run([this] { return server.client.Saw("JOIN #ann"); }));
  // The chat side is made to succeed, with a welcome and a join, so the failure reported
  // afterwards comes from the extension sign-in.
  server.client.Send(":tmi 001 ann :Welcome\r\n:ann!ann@tmi JOIN #ann\r\n");
  ASSERT_TRUE(Run([this] { return !failures.empty(); }));
  EXPECT_EQ(failures.front(), "CONNECTION ERROR");
  EXPECT_FALSE(twitch->IsConnected());
  EXPECT_FALSE(extension->IsConnected()) << "a failed sign-in allows a new attempt";
}

TEST_F(TwitchExtensionManagerTest, AFailedTokenRefreshIsTriedAgainLater) {
  Connect();
  backend->extension().SetRefreshFails(true);
  const int before = backend->extension().RefreshCount();
  firebase->RefreshAuthToken(nullptr);
  // The failed attempt shows in the next refresh time, which moves to less than a minute away. The
  // checks below then pin it to about five seconds from now, after exactly one request.
  ASSERT_TRUE(Run([&] { return firebase->GetRefreshAt() - engine::Time::realtimeSinceStartup() < 60.0f; }));
  EXPECT_EQ(backend->extension().RefreshCount(), before + 1);
  EXPECT_NEAR(firebase->GetRefreshAt() - engine::Time::realtimeSinceStartup(), 5.0f, 0.5f);
  EXPECT_TRUE(firebase->isAuthenticated()) << "the tokens are kept";
}
