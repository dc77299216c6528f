// The backend's title data and hosted levels: which keys do what, the
// version overrides, local copies, downloads and their failures, and the
// refusal of unsafe content paths and links.
#include "flow/progression/PlayfabLevelDownloadManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/GameVersionManager.h"
#include "core/GlobalEvents.h"
#include "core/VersionNumberManager.h"
#include "core/persistence/DataRepository.h"
#include "engine/Files.h"
#include "engine/LogCapture.h"
#include "flow/levels/LevelManager.h"
#include "levels/data/LevelEditorDataManager.h"
#include "services/http/HttpClient.h"
#include "tests/core/persistence/PersistenceFixture.h"
#include "tests/flow/progression/FakeContentServices.h"

namespace {

using flowtest::FakeBackend;
using flowtest::FakeWeb;

// Runs the manager against an in-memory backend and web. A login event makes it read the title
// data; the level paths named there are then served from copies under HostedLevels or fetched
// through a content link, and the results are added to the LevelManager. The tests watch the
// announced events, the requested addresses, the stored files and the level table.
class PlayfabLevelDownloadManagerTest : public PersistenceFixture {
 protected:
  void SetUp() override {
    PersistenceFixture::SetUp();
    MakeRepository(false);
    // The switches and overrides are read through static getters and so outlive the manager.
    // Clearing them here and again in TearDown keeps one test's title data out of the next.
    PlayfabLevelDownloadManager::ResetSharedValues();
    // Both fakes are installed before the manager is initialised, so whatever it requests from
    // then on goes to them.
    services::PlayFabClientAPI::SetBackend(backend);
    services::HttpClient::SetDefault(web);
    // This version becomes part of a title data key: the most specific server override is looked
    // up under the platform name followed by 1.2.3.
    engine::GameObject::Create("Versions")->AddComponent<VersionNumberManager>()->SetVersionString("1.2.3");
    levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
    manager = engine::GameObject::Create("Downloads")->AddComponent<PlayfabLevelDownloadManager>();
    manager->Initialize();
    // The name is captured by value because the loop variable is gone when the event fires. The
    // list keeps the outcomes in order of arrival, so tests can compare it exactly.
    for (const char* name : {GlobalEvents::PlayfabTitleDataDownloaded, GlobalEvents::PlayfabTitleDataFail})
      events->AddEventListener(name,
                               GlobalEventManager::Callback::Bind(events, [this, name] { heard.push_back(name); }));
  }
  void TearDown() override {
    // The backend and the web client are set for the whole process, so they are taken out before
    // the next fixture installs its own.
    services::PlayFabClientAPI::SetBackend(nullptr);
    services::HttpClient::SetDefault(nullptr);
    PlayfabLevelDownloadManager::ResetSharedValues();
    PersistenceFixture::TearDown();
  }
  // A default level is enough to be accepted as a level. The same text serves as hosted body, as
  // local copy and as the expected content of a stored file.
  static std::string LevelText() { return LevelEditorDataManager::LevelText(LevelEditorLevelData{}); }
  // The page is filed under the base address in force at the time of the call, so a test that
  // changes baseUrl must do so before hosting.
  void Host(const std::string& path, int status = 200, std::string body = LevelText()) {
    web->pages[backend->baseUrl + path] = {status, std::move(body)};
  }
  // The content path is mirrored below HostedLevels: rotation/a.json is stored as
  // HostedLevels/rotation/a.json in the test's folder.
  std::string StoredFile(const std::string& path) const { return PathOf("HostedLevels/" + path); }
  // Replaces the whole title data, so a key left out is missing from this read even if an earlier
  // one had it. The login event then starts the read.
  void Read(services::PlayFabClientAPI::TitleData data) {
    backend->data = std::move(data);
    events->Dispatch(GlobalEvents::PlayfabLoginSuccess);
    step(3);  // downloads are taken up at the end of a frame
  }

  std::shared_ptr<FakeBackend> backend = std::make_shared<FakeBackend>();
  std::shared_ptr<FakeWeb> web = std::make_shared<FakeWeb>();
  LevelManager* levels = nullptr;
  PlayfabLevelDownloadManager* manager = nullptr;
  std::vector<std::string> heard;
};

TEST_F(PlayfabLevelDownloadManagerTest, TheSwitchesOfTheTitleData) {
  // An empty answer is still a successful read: with no levels named there is nothing to wait for,
  // and the required levels count as downloaded.
  Read({});
  EXPECT_FALSE(PlayfabLevelDownloadManager::ShouldIncludeStandardLBSLevels());
  EXPECT_EQ(PlayfabLevelDownloadManager::GetNextPlaytestTimeTicks(), -1);
  EXPECT_EQ(PlayfabLevelDownloadManager::GetServerVersionOverride(), "");
  EXPECT_TRUE(manager->HasDownloadedTitleData());
  EXPECT_TRUE(PlayfabLevelDownloadManager::HasDownloadedRequiredLevels());
  EXPECT_EQ(heard, std::vector<std::string>{GlobalEvents::PlayfabTitleDataDownloaded});

  // The switch is compared exactly, so a capital T leaves it off. A playtest time that is no
  // number gives 0, which stays distinct from the -1 of a missing key.
  Read({{"LBSIncludeStandardLevels", "True"}, {"LBSNextPlaytestTime", "soon"}});
  EXPECT_FALSE(PlayfabLevelDownloadManager::ShouldIncludeStandardLBSLevels());
  EXPECT_EQ(PlayfabLevelDownloadManager::GetNextPlaytestTimeTicks(), 0);
  Read({{"LBSIncludeStandardLevels", "true"}, {"LBSNextPlaytestTime", "638000000000000000"}});
  EXPECT_TRUE(PlayfabLevelDownloadManager::ShouldIncludeStandardLBSLevels());
  // The value is far beyond 32 bits, so the ticks have to stay 64-bit all the way through.
  EXPECT_EQ(PlayfabLevelDownloadManager::GetNextPlaytestTimeTicks(), 638000000000000000);

  // Overrides: the most specific one that is not blank; missing keys keep what an earlier read gave.
  const std::string platform = "ServerVersionOverride_" + [] {
    std::string name = GameVersionManager::GetPlatformName();
    // The override keys hold the platform name without spaces; building the key the same way lets
    // the test run on whatever platform it is built for.
    std::erase(name, ' ');
    return name;
  }();
  // The versioned key is the most specific but holds only spaces, so it is passed over. The
  // platform's 1.0 then wins over the global 0.9.
  Read({{"ServerVersionOverrideGlobal", "0.9"}, {platform, "1.0"}, {platform + "1.2.3", "   "}});
  EXPECT_EQ(PlayfabLevelDownloadManager::GetServerVersionOverride(), "1.0");
  Read({{platform + "1.2.3", "1.1"}});
  EXPECT_EQ(PlayfabLevelDownloadManager::GetServerVersionOverride(), "1.1");
  // None of the reads gave a matchmaker override, and the server overrides do not spill into it.
  EXPECT_EQ(PlayfabLevelDownloadManager::GetMatchmakerEnvOverride(), "");

  // Title-screen content: a bad value is logged and the earlier one kept.
  Read({{"TitleScreenMessageData", R"({"Title":"Hello","CountDownToDateTicks":5})"},
        {"TwitchDevStreams", R"([{"user_id":3,"title":"Live","viewer_count":9}])"}});
  ASSERT_TRUE(manager->GetTitleScreenMessageData().has_value());
  EXPECT_EQ(manager->GetTitleScreenMessageData()->Title, "Hello");
  ASSERT_TRUE(manager->GetTwitchDevStreams().has_value());
  EXPECT_EQ((*manager->GetTwitchDevStreams())[0].viewer_count, 9);
  engine::LogCapture log(true);
  // Two kinds of bad value: text that does not parse, and valid JSON of the wrong shape, an object
  // where a list of streams is expected.
  Read({{"TitleScreenMessageData", "not json"}, {"TwitchDevStreams", R"({"oops":1})"}});
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "Invalid title screen message data!"));
  EXPECT_EQ(manager->GetTitleScreenMessageData()->Title, "Hello");
  EXPECT_EQ((*manager->GetTwitchDevStreams())[0].title, "Live");
  // A blank value is not a bad one: it takes the message down, where unreadable text leaves the
  // earlier message up.
  Read({{"TitleScreenMessageData", "  "}});
  EXPECT_FALSE(manager->GetTitleScreenMessageData().has_value());
}

TEST_F(PlayfabLevelDownloadManagerTest, HostedLevelsAreDownloadedOnceAndLocalCopiesUsed) {
  Host("rotation/a.json");
  std::filesystem::create_directories(std::filesystem::path(StoredFile("rotation/b.json")).parent_path());
  engine::Files::WriteAllText(StoredFile("rotation/b.json"), LevelText());
  // The path a.json is named by two keys, and b.json exists only as a local copy, since no page is
  // hosted for it.
  Read({{"LBSStandardRotationLevels", "rotation/a.json,rotation/b.json"}, {"LBSOverrideLevel", "rotation/a.json"}});
  EXPECT_TRUE(std::filesystem::exists(StoredFile("rotation/a.json")));
  // Comparing the whole list also shows that a.json was fetched a single time although two keys
  // ask for it.
  EXPECT_EQ(web->requested, std::vector<std::string>{backend->baseUrl + "rotation/a.json"});  // b was stored
  EXPECT_TRUE(manager->GetLevelPathsWaitingToDownload().empty());
  EXPECT_TRUE(PlayfabLevelDownloadManager::HasDownloadedRequiredLevels());
  ASSERT_NE(manager->GetLastBotStandingOverrideLevel(), nullptr);
  // The content path itself serves as the level's ID, which is how the table lookups below find
  // hosted levels.
  EXPECT_EQ(manager->GetLastBotStandingOverrideLevel()->LevelID, "rotation/a.json");
  EXPECT_TRUE(manager->GetLastBotStandingOverrideLevel()->IsPlayfabHostedLevel);
  // The override that is also in the rotation is one entry of the table.
  int entries = 0;
  // Counted by hand because a lookup by ID could not tell one entry from two.
  for (const auto& level : levels->BattleRoyaleLevels()) entries += level->LevelID == "rotation/a.json" ? 1 : 0;
  EXPECT_EQ(entries, 1);
  EXPECT_TRUE(levels->HasBattleRoyaleLevelWithID("rotation/b.json"));

  // A stored copy that no longer reads is fetched again.
  engine::Files::WriteAllText(StoredFile("rotation/a.json"), "garbage");
  bool done = false;
  manager->TryDownloadLevelWithPathAndAddToLevelManager(
      "rotation/a.json", [&] { done = true; }, nullptr);
  step(2);
  EXPECT_TRUE(done);
  // The stored file was overwritten with the fetched text, so the damaged copy does not come back
  // at the next use.
  EXPECT_EQ(engine::Files::ReadAllText(StoredFile("rotation/a.json")), LevelText());
}

TEST_F(PlayfabLevelDownloadManagerTest, FailedDownloadsTellTheCallerAndStoreNothing) {
  engine::LogCapture log(true);
  // Each row pairs an answer with the failure type the caller must get. The last one shows that
  // status 200 is not enough: the body has to read as a level before it is stored.
  struct Case {
    const char* name;
    int status;
    const char* body;
    const char* failure;
  } cases[] = {
      {"access denied", 403, "<Error>Access Denied</Error>", "tryDownloadLevelWithPathAccessDenied"},
      {"a 404 without the text", 404, "Not Found", "tryDownloadLevelWithPathErrorStatus"},
      {"not a level", 200, "<html>hello</html>", "tryDownloadLevelWithPathInvalidLevel"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Host("x.json", c.status, c.body);
    std::string failure, detail;
    manager->TryDownloadLevelWithPathAndAddToLevelManager(
        "x.json", [] { ADD_FAILURE() << "no level"; },
        [&](const std::string& type, const std::string& path) {
          failure = type;
          detail = path;
        });
    // The callbacks hold references to this iteration's strings, so they have to run before the
    // loop body ends.
    step(2);
    EXPECT_EQ(failure, c.failure);
    EXPECT_EQ(detail, "x.json");
    EXPECT_FALSE(std::filesystem::exists(StoredFile("x.json")));
    EXPECT_FALSE(levels->HasBattleRoyaleLevelWithID("x.json"));
  }
  // A failed rotation download keeps the queue where it is.
  Read({{"LBSStandardRotationLevels", "missing.json,other.json"}});
  // Neither path is hosted. The failed one is not dropped from the queue, so both stay in their
  // order and the required levels remain outstanding.
  EXPECT_EQ(manager->GetLevelPathsWaitingToDownload(), (std::vector<std::string>{"missing.json", "other.json"}));
  EXPECT_FALSE(PlayfabLevelDownloadManager::HasDownloadedRequiredLevels());

  // A content-link failure reaches the error handler and the caller.
  backend->failLinks = true;
  // Forgets the events of the read above, so that the exact comparison below sees only what this
  // request causes.
  heard.clear();
  std::string failure;
  manager->TryDownloadLevelWithPathAndAddToLevelManager(
      "y.json", nullptr, [&](const std::string& type, const std::string&) { failure = type; });
  // No frame is stepped here: a link failure reaches the caller before the call returns.
  EXPECT_EQ(failure, "PlayfabLevelDownloadManagerPlayFabError");
  // The error handler is shared, so a failed link is announced as a title data failure although no
  // title data was asked for.
  EXPECT_EQ(heard, std::vector<std::string>{GlobalEvents::PlayfabTitleDataFail});
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "LevelDownloadManager Playfab error! ContentLinkError"));

  // Without a backend every request fails into the error handler.
  services::PlayFabClientAPI::SetBackend(nullptr);
  heard.clear();
  events->Dispatch(GlobalEvents::PlayfabLoginSuccess);
  EXPECT_EQ(heard, std::vector<std::string>{GlobalEvents::PlayfabTitleDataFail});
  EXPECT_TRUE(log.Contains(engine::LogType::Error, "ServiceUnavailable"));
}

TEST_F(PlayfabLevelDownloadManagerTest, UnsafeContentPathsAndLinksAreRefused) {
  engine::LogCapture log(true);
  // Each path breaks a different rule: climbing out at once, an absolute path, climbing out after
  // a harmless start, another extension, an empty segment, a backslash and an empty path.
  for (const char* path : {"../x.json", "/etc/x.json", "a/../../b.json", "x.txt", "a//b.json", "a\\b.json", ""}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(PlayfabLevelDownloadManager::IsSafeContentPath(path));
    std::string failure;
    manager->TryDownloadLevelWithPathAndAddToLevelManager(
        path, nullptr, [&](const std::string& type, const std::string&) { failure = type; });
    EXPECT_EQ(failure, "tryDownloadLevelWithPathRefusedPath");
  }
  // The path is checked before a link is requested, so the backend never sees a refused one.
  EXPECT_EQ(backend->linkRequests, 0);
  // This is where ../x.json would land when resolved from the HostedLevels folder.
  EXPECT_FALSE(std::filesystem::exists(folder + "/x.json"));
  EXPECT_TRUE(PlayfabLevelDownloadManager::IsSafeContentPath("season-2/arena_1.json"));

  // Https is accepted for a remote host, while plain http is accepted for the loopback names, with
  // or without a port.
  for (const char* url : {"https://cdn.example/a.json", "http://127.0.0.1:8765/content/a.json",
                          "http://localhost/a.json", "http://[::1]:80/a.json"})
    EXPECT_TRUE(PlayfabLevelDownloadManager::IsAllowedContentUrl(url)) << url;
  for (const char* url : {"http://cdn.example/a.json", "file:///etc/passwd", "ftp://x/a.json",
                          "http://127.0.0.1.evil.example/a.json", "https://"})
    EXPECT_FALSE(PlayfabLevelDownloadManager::IsAllowedContentUrl(url)) << url;
  // The path is fine and the page exists, so only the plain http link can stop this download. The
  // empty request list below shows that the link was refused before any fetch.
  backend->baseUrl = "http://cdn.example/";
  Host("plain.json");
  std::string failure;
  manager->TryDownloadLevelWithPathAndAddToLevelManager(
      "plain.json", nullptr, [&](const std::string& type, const std::string&) { failure = type; });
  EXPECT_EQ(failure, "tryDownloadLevelWithPathNullResponse");
  EXPECT_TRUE(web->requested.empty());
}

}  // namespace
