/*
 * Checks version text trimming, part-by-part comparison, the remote version lookup and the
 * platform queries. The lookup test swaps the process-wide HTTP client for a canned one, sets its
 * reply, starts a load, steps two frames and reads the outcome from the version manager and the
 * event bus. The fixture's teardown puts an offline client back as the default.
 */
#include "core/VersionNumberManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GameVersionManager.h"
#include "core/GlobalEventManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "platform/GooglePlayPassManager.h"
#include "services/http/HttpClient.h"

namespace {

// Answers from memory, so no test touches the network. The status and body are read at the moment
// of sending, which lets a test change them between loads, and the last requested URL is kept for
// checking.
class CannedHttpClient final : public services::HttpClient {
 public:
  std::shared_ptr<services::HttpResponse> Send(services::HttpRequest request) override {
    lastUrl = request.url;
    auto response = std::make_shared<services::HttpResponse>();
    response->status = status;
    response->body = body;
    // The response is complete before the caller receives it, so a load never waits on another
    // thread.
    response->Complete();
    return response;
  }
  int status = 200;
  std::string body;
  std::string lastUrl;
};

class VersionNumberManagerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    bus = engine::GameObject::Create("Bus")->AddComponent<GlobalEventManager>();
    versions = engine::GameObject::Create("Versions")->AddComponent<VersionNumberManager>();
  }
  void TearDown() override {
    EngineFixture::TearDown();
    // The default client outlives the fixture; without this, later tests would still get the
    // canned replies.
    services::HttpClient::SetDefault(std::make_shared<services::OfflineHttpClient>());
  }
  GlobalEventManager* bus = nullptr;
  VersionNumberManager* versions = nullptr;
};

TEST(VersionTextTest, TrimsLineBreaksMarksAndZeroWidthSpacesAtTheEndsOnly) {
  EXPECT_EQ(VersionNumberManager::TrimVersionText("1.5.2\r\n"), "1.5.2");
  // A UTF-8 byte order mark and a space go from the front, a zero width space from the end.
  EXPECT_EQ(VersionNumberManager::TrimVersionText("\xEF\xBB\xBF 1.5.2\xE2\x80\x8B"), "1.5.2");
  EXPECT_EQ(VersionNumberManager::TrimVersionText("1.5 beta\xE2\x80\x8B.2\n"), "1.5 beta\xE2\x80\x8B.2");
  // A leading tab stays, so this is not a general whitespace trim.
  EXPECT_EQ(VersionNumberManager::TrimVersionText("\t1.0"), "\t1.0");
}

TEST_F(VersionNumberManagerTest, ComparesPartsAsIntegers) {
  struct Case {
    const char* current;
    const char* other;
    bool newer;
    bool older;
  };
  // Parts compare as numbers, so 1.10 is newer than 1.9 although it sorts lower as text. Different
  // part counts, an empty text or a single part give neither newer nor older. Parts that are not
  // numbers count as equal: in 1.x.3 against 1.y.2 the last part decides.
  const Case cases[] = {
      {"1.10", "1.9", true, false},   {"1.9", "1.10", false, true},    {"1.2", "1.2.1", false, false},
      {"1.2.1", "1.2", false, false}, {"1", "2", false, false},        {"1.2", "3", false, false},
      {"1.2", "", false, false},      {"1.x.3", "1.y.2", true, false}, {"2.0", "2.0", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.current) + " vs " + c.other);
    versions->SetVersionString(c.current);
    // Both answers can be false for versions that differ, so one must not be derived by negating
    // the other.
    EXPECT_EQ(versions->IsCurrentVersionNewerThan(c.other), c.newer);
    EXPECT_EQ(versions->IsCurrentVersionOlderThan(c.other), c.older);
  }
}

TEST_F(VersionNumberManagerTest, RemoteCheckSetsFlagsAndAlwaysDispatches) {
  auto http = std::make_shared<CannedHttpClient>();
  // The test keeps its own pointer to the client so that each case can change the reply.
  services::HttpClient::SetDefault(http);
  int loaded = 0;
  bus->AddEventListener("RemoteVersionLoaded", GlobalEventManager::Callback([&] { ++loaded; }));
  struct Case {
    const char* current;
    std::string body;
    int status;
    bool major;
    bool minor;
    const char* remote;
  };
  // The rows run in order on one manager, and the remote version carries over: the last three rows
  // still expect the 1.4.9 loaded by the fourth. A higher second part sets the major flag (1.5.2
  // to 1.6.0), a higher third part the minor one (1.5.2 to 1.5.3).
  const Case cases[] = {
      {"1.5.2", R"({"latest":"1.6.0"})", 200, true, false, "1.6.0"},
      {"1.5.2", R"({"latest":"1.5.3"})", 200, false, true, "1.5.3"},
      {"1.5.2", R"({"latest":"1.5"})", 200, false, false, "1.5"},  // different part count
      {"1.5.2", R"({"latest":"1.4.9"})", 200, false, false, "1.4.9"},
      {"1.5.2", R"({"error":"nope"})", 200, false, false, "1.4.9"},    // malformed: remote kept
      {"1.5.2", R"({"latest":"9.0.0"})", 500, false, false, "1.4.9"},  // failed request
      {"1.5.2", R"({"latest":")", 200, false, false, "1.4.9"},         // too short to hold a version
  };
  int expectedLoads = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    versions->SetVersionString(c.current);
    http->body = c.body;
    http->status = c.status;
    versions->LoadRemoteVersion();
    step(2);
    // Each load raises the event exactly once, also when the request fails or the reply is
    // unusable.
    EXPECT_EQ(loaded, ++expectedLoads);
    EXPECT_EQ(versions->GetRemoteVersion(), c.remote);
    // Flags are compared only for usable replies. The 13 characters are the 11 before the version
    // plus the closing quote and brace, so a longer body has room for a version.
    if (c.status == 200 && c.body.find("latest") != std::string::npos && c.body.size() > 13) {
      EXPECT_EQ(versions->HasNewerMajorVersion(), c.major);
      EXPECT_EQ(versions->HasNewerMinorVersion(), c.minor);
    }
  }
  // The slash inside the target value must be sent percent-encoded as %2F.
  EXPECT_EQ(http->lastUrl, "https://itch.io/api/1/x/wharf/latest?target=vornak%2Fvornak&channel_name=linux");
}

TEST_F(VersionNumberManagerTest, ConnectionStringsFallBackWithoutBackendOverrides) {
  versions->SetVersionString("1.5.2");
  EXPECT_EQ(versions->GetVersionStringForServerConnect(), "1.5.2");
  EXPECT_EQ(versions->GetEnvironmentStringForMatchmakerConnect(), "production");
  EXPECT_EQ(versions->GetUserFacingVersionDescription(), "Version: 1.5.2");
}

TEST(GameVersionManagerTest, AndroidFlavourOnADesktop) {
  // These queries are compile-time constants, so a build configured for another platform fails to
  // compile here.
  static_assert(GameVersionManager::IsAndroidBuild() && GameVersionManager::IsMobileBuild() &&
                GameVersionManager::IsConsoleOrMobileBuild());
  static_assert(!GameVersionManager::IsConsoleBuild() && !GameVersionManager::IsSteamBuild() &&
                !GameVersionManager::IsIOSBuild() && !GameVersionManager::IsEngineEditor());
  EXPECT_EQ(GameVersionManager::GetPlatformName(), "Android");
  EXPECT_EQ(GameVersionManager::GetOperatingSystemString(), "");
  EXPECT_FALSE(GameVersionManager::IsTablet());
  // The tablet limit is inclusive: 599 is below it, 600 is enough.
  EXPECT_FALSE(GameVersionManager::IsTabletWidth(599));
  EXPECT_TRUE(GameVersionManager::IsTabletWidth(600));

  EXPECT_TRUE(GameVersionManager::IsGooglePlayPCBuild());  // no touch screen here
  const char* arguments[] = {"vornak", "-game_mode=Story", "-google_play_pc=false"};
  // The flag is picked out from among other arguments and overrides the touch screen detection.
  GooglePlayPassManager::ReadCommandLine(arguments);
  EXPECT_FALSE(GameVersionManager::IsGooglePlayPCBuild());
  // Clearing the override brings detection back, and also keeps this static state from leaking
  // into later tests.
  GooglePlayPassManager::SetGooglePlayGamesOnPCOverride(std::nullopt);
  EXPECT_TRUE(GameVersionManager::IsGooglePlayPCBuild());
}

}  // namespace
