// Region pinging: the provider's answer becomes addresses to time (requested
// regions only, valid addresses once per region), a region's result is its
// fastest address, answers of an older request are ignored, the fetch and
// the measuring have their time limits and a batch a second, and a TCP
// connect or a web endpoint is timed as the pings say.
#include "online/RegionPinger.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "online/CustomPing.h"
#include "online/LegacyRegionPing.h"
#include "services/http/HttpClient.h"
#include "services/playfab/PlayFabClientAPI.h"

namespace {

using nlohmann::json;

// Sets the list even when it has no entries; a response with no list at all is a different case,
// which the tests build themselves.
GetRegionPingIpsResponse Answer(std::vector<RegionPingIpsEntry> entries) {
  GetRegionPingIpsResponse response;
  response.RegionPingIpsList = std::move(entries);
  return response;
}

TEST(RegionPingIpsClientTest, KeepsValidAddressesOfRequestedRegionsOncePerRegion) {
  const GetRegionPingIpsResponse response = Answer({
      {"EUWest", std::vector<std::string>{"10.0.0.1", " ", "300.1.1.1", "127.0.0.1:80", "127.0.0.1:80"}},
      {"euwest", std::vector<std::string>{"10.0.0.2"}},  // wrong case
      {"Japan", std::vector<std::string>{"10.0.0.3"}},   // not requested
      {"USEast", std::nullopt},                          // no list
      {"USEast", std::vector<std::string>{"10.0.0.1", "[::1]:41003", "host.example"}},
  });
  const std::vector<RegionPingTarget> targets =
      RegionPingIpsClient::GetTargets(response, std::vector<CustomRegion>{CustomRegion::EUWest, CustomRegion::USEast});
  EXPECT_EQ(targets, (std::vector<RegionPingTarget>{{CustomRegion::EUWest, "10.0.0.1"},
                                                    {CustomRegion::EUWest, "127.0.0.1:80"},
                                                    {CustomRegion::USEast, "10.0.0.1"},
                                                    {CustomRegion::USEast, "[::1]:41003"}}));
  engine::LogCapture log;
  // A missing answer and an empty wish both end here with an empty list and a warning; nothing is
  // thrown.
  EXPECT_TRUE(RegionPingIpsClient::GetTargets(std::nullopt, std::vector<CustomRegion>{}).empty());
  EXPECT_TRUE(log.Contains("Missing region ping IP list or requested regions."));
  // Here the answer and the wish are both present but share no region, which is told with a
  // different message.
  EXPECT_TRUE(RegionPingIpsClient::GetTargets(response, std::vector<CustomRegion>{CustomRegion::Brazil}).empty());
  EXPECT_TRUE(log.Contains("No valid IPs found for the requested regions."));
}

// The 30 replaces the 70 in place and the 50 after it changes nothing, so Japan keeps one entry.
// Another region is added behind it; sorting is not done here.
TEST(RegionPingIpsClientTest, ARegionKeepsItsFastestAddress) {
  std::vector<RegionPing> results;
  RegionPingIpsClient::AddLatency(results, CustomRegion::Japan, 70);
  RegionPingIpsClient::AddLatency(results, CustomRegion::Japan, 30);
  RegionPingIpsClient::AddLatency(results, CustomRegion::Japan, 50);
  RegionPingIpsClient::AddLatency(results, CustomRegion::Brazil, 120);
  EXPECT_EQ(results, (std::vector<RegionPing>{{30, CustomRegion::Japan, false}, {120, CustomRegion::Brazil, false}}));
}

// Each result is unusable for one reason. The warning is checked as well as the missing value,
// because several of the cases would otherwise look alike to a maintainer.
TEST(RegionPingIpsClientTest, UnusableResultsGiveNothing) {
  struct Case {
    const char* name;
    services::FunctionExecutionResult result;
    const char* warning;
  };
  services::FunctionExecutionResult failed;
  // The failed and the too large result both carry an object, so they are refused for their error
  // or flag and not for want of a result.
  failed.FunctionResult = json::object();
  failed.Error = services::FunctionExecutionResult::ScriptError{"Boom", "it broke", ""};
  services::FunctionExecutionResult large;
  large.FunctionResult = json::object();
  large.FunctionResultTooLarge = true;
  services::FunctionExecutionResult invalid;
  // A result may be a string holding JSON, and a string that can't be parsed is a warning, not an
  // exception.
  invalid.FunctionResult = "{not json";
  services::FunctionExecutionResult empty;
  empty.FunctionResult = json{{"RegionPingIpsList", json::array()}};
  const Case cases[] = {
      {"no result", {}, "did not return a successful function result."},
      {"function error", failed, "did not return a successful function result."},
      {"too large", large, "did not return a successful function result."},
      {"invalid JSON", invalid, "getRegionPingIps returned invalid JSON: "},
      {"no entries", empty, "getRegionPingIps returned no region entries."},
  };
  for (const Case& c : cases) {
    // A new capture for each case, so a warning of the case before can't satisfy this one.
    engine::LogCapture log;
    EXPECT_FALSE(RegionPingIpsClient::ParseResult(c.result).has_value()) << c.name;
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, c.warning)) << c.name;
  }
  services::FunctionExecutionResult text;
  // The same string form with valid JSON, to show that the refusal above was about the content and
  // not the form.
  text.FunctionResult = R"({"RegionPingIpsList":[{"Region":"Japan","Ips":["10.1.1.1"]}]})";
  const auto parsed = RegionPingIpsClient::ParseResult(text);
  ASSERT_TRUE(parsed.has_value());
  ASSERT_EQ(parsed->RegionPingIpsList->size(), 1u);
  EXPECT_EQ((*parsed->RegionPingIpsList)[0].Region, "Japan");
}

// A measurement the test finishes by hand.
class FakePing final : public IRegionLatencyPing {
 public:
  // The counter belongs to the test pinger, so disposals can still be counted once the measurement
  // itself is gone.
  explicit FakePing(int* disposals) : _disposals(disposals) {}
  int TimeMs() const override { return ms; }
  bool IsDone() const override { return done; }
  bool Succeeded() const override { return succeeded; }
  void Dispose() override { ++*_disposals; }
  // The time a measurement shows without a success; the tests of the real pings expect the same
  // number.
  int ms = 9999;
  bool done = false;
  bool succeeded = false;

 private:
  int* _disposals;
};

// Replaces what the pinger needs from outside: the clock, the address fetch and the measurements.
// Nothing moves by itself, so a test decides when time passes, when an answer arrives and when a
// ping ends.
class TestPinger : public RegionPinger {
 public:
  float now = 100.0f;
  bool gameye = true;
  int batch = 8;
  // Borrowed pointers, in the order of creation. The pinger owns the measurements, so an entry may
  // be used only until the pinger has let go of it.
  std::vector<std::pair<std::string, FakePing*>> pings;
  // Callbacks are kept per request, in order, so a test can answer an old request after a newer
  // one has begun.
  std::vector<RegionPingIpsClient::SuccessCallback> fetchSuccess;
  std::vector<RegionPingIpsClient::ErrorCallback> fetchError;
  int disposals = 0;

  void Step() { Update(); }

 protected:
  bool UseGameyeIps() const override { return gameye; }
  float CurrentTime() const override { return now; }
  int MaxPingsPerBatch() const override { return batch; }
  std::unique_ptr<IRegionLatencyPing> createPing(const std::string& address) override {
    auto ping = std::make_unique<FakePing>(&disposals);
    pings.emplace_back(address, ping.get());
    return ping;
  }
  // Keeps the callbacks instead of calling them, which leaves the request pending until the test
  // answers it.
  void fetchIps(GameRequestType, RegionPingIpsClient::SuccessCallback onSuccess,
                RegionPingIpsClient::ErrorCallback onError) override {
    fetchSuccess.push_back(std::move(onSuccess));
    fetchError.push_back(std::move(onError));
  }
};

class RegionPingerTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override { pinger = engine::GameObject::Create("Pinger")->AddComponent<TestPinger>(); }
  // The pinger fills the fixture's results, and the callbacks count into the fixture too, so a
  // test can start several requests and look at their joint outcome.
  void Start(std::vector<CustomRegion> regions = {CustomRegion::EUWest, CustomRegion::Japan}) {
    pinger->GetRegionPings(
        regions, results, GameRequestType::RandomDuel, [this] { ++completions; },
        [this](const std::string& message) { errors.push_back(message); });
  }
  TestPinger* pinger = nullptr;
  std::vector<RegionPing> results;
  int completions = 0;
  std::vector<std::string> errors;
};

TEST_F(RegionPingerTest, TwoAddressesOfARegionGiveItsFasterTimeAndTheResultsComeSorted) {
  Start();
  ASSERT_EQ(pinger->fetchSuccess.size(), 1u);
  // The answer only queues the three addresses; the measurements start with the next update.
  pinger->fetchSuccess[0](Answer(
      {{"EUWest", std::vector<std::string>{"10.0.0.1", "10.0.0.2"}}, {"Japan", std::vector<std::string>{"10.0.0.3"}}}));
  pinger->Step();
  ASSERT_EQ(pinger->pings.size(), 3u);
  // Entries 0 and 1 are the addresses of EUWest, 2 is that of Japan. EUWest gets the smaller of 80
  // and 40, and Japan with 25 then comes first although it was answered last.
  for (auto& [address, ping] : pinger->pings) ping->done = ping->succeeded = true;
  pinger->pings[0].second->ms = 80;
  pinger->pings[1].second->ms = 40;
  pinger->pings[2].second->ms = 25;
  pinger->Step();
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(results, (std::vector<RegionPing>{{25, CustomRegion::Japan, false}, {40, CustomRegion::EUWest, false}}));
  EXPECT_FALSE(pinger->IsPending());
  // A further update after the end must not report again.
  pinger->Step();
  EXPECT_EQ(completions, 1) << "one callback per request";
}

TEST_F(RegionPingerTest, AnAnswerOfAnOlderRequestIsIgnored) {
  Start();
  Start({CustomRegion::Japan});
  ASSERT_EQ(pinger->fetchSuccess.size(), 2u);
  // Japan is wanted by both requests, so this answer would be usable; it is dropped purely because
  // a newer request has replaced the one it belongs to.
  pinger->fetchSuccess[0](Answer({{"Japan", std::vector<std::string>{"10.0.0.9"}}}));
  EXPECT_TRUE(pinger->IsFetchingIps()) << "the stale answer changed nothing";
  // A late error counts as little as a late answer, or the older request could fail the newer one.
  pinger->fetchError[0]("late failure");
  EXPECT_TRUE(errors.empty());
  pinger->fetchSuccess[1](Answer({{"Japan", std::vector<std::string>{"10.0.0.3"}}}));
  EXPECT_FALSE(pinger->IsFetchingIps());
  // The target is queued but not measured, as no update has run since.
  EXPECT_EQ(pinger->QueuedTargets(), 1u);
}

TEST_F(RegionPingerTest, AFetchStillPendingAfterFifteenSecondsFails) {
  engine::LogCapture log;
  Start();
  // 14.9 seconds are still within the limit; the 0.2 added below make 15.1. The limit is checked
  // in the update, so moving the clock alone does nothing.
  pinger->now += 14.9f;
  pinger->Step();
  EXPECT_TRUE(errors.empty());
  pinger->now += 0.2f;
  pinger->Step();
  // The caller gets a text key to show, while the cause goes to the log.
  EXPECT_EQ(errors, (std::vector<std::string>{"connectionErrorNoConnection"}));
  EXPECT_TRUE(log.Contains("RegionPinger: No region ping results were available before the timeout."));
  pinger->fetchSuccess[0](Answer({{"Japan", std::vector<std::string>{"10.0.0.3"}}}));
  EXPECT_EQ(pinger->QueuedTargets(), 0u) << "too late: the request has failed";
  EXPECT_EQ(completions, 0);
}

TEST_F(RegionPingerTest, ABackendErrorOrNoUsableAddressFails) {
  engine::LogCapture log;
  Start();
  // An error fails the request at once, without waiting for an update.
  pinger->fetchError[0]("ServiceUnavailable (1123): down");
  EXPECT_EQ(errors, (std::vector<std::string>{"connectionErrorNoConnection"}));
  EXPECT_TRUE(log.Contains("RegionPinger: ServiceUnavailable (1123): down"));
  // A failed request leaves the pinger ready for another; its callbacks are at index 1.
  Start();
  // A region nobody asked for leaves no target, which ends like an error from the backend and not
  // as a completion with no results.
  pinger->fetchSuccess[1](Answer({{"Brazil", std::vector<std::string>{"10.0.0.3"}}}));
  EXPECT_EQ(errors.size(), 2u);
  EXPECT_TRUE(log.Contains("RegionPinger: No valid IPs found for the requested regions."));
}

TEST_F(RegionPingerTest, AtMostABatchStartsEachSecondAndMeasuringStopsAfterTenSeconds) {
  std::vector<std::string> addresses;
  // Twenty valid addresses of one region, more than two batches of eight can start.
  for (int i = 1; i <= 20; ++i) addresses.push_back("10.0.1." + std::to_string(i));
  Start();
  pinger->fetchSuccess[0](Answer({{"EUWest", addresses}}));
  // Starts 8 at once; half a second later none may follow, and after a full second the next 8 do.
  // Four are still waiting when the time runs out.
  pinger->Step();
  EXPECT_EQ(pinger->pings.size(), 8u);
  pinger->now += 0.5f;
  pinger->Step();
  EXPECT_EQ(pinger->pings.size(), 8u);
  pinger->now += 0.5f;
  pinger->Step();
  EXPECT_EQ(pinger->pings.size(), 16u);
  // Done without success: the measurement leaves the running ones, 16 - 1 = 15, and gives the
  // region no time.
  pinger->pings[3].second->done = true;  // failed: adds nothing
  pinger->Step();
  EXPECT_EQ(pinger->RunningPings(), 15u);
  // Makes ten seconds since the first batch. A new batch would be due as well, but the time limit
  // comes first, so the four waiting addresses are not started.
  pinger->now += 9.0f;
  pinger->Step();
  EXPECT_EQ(errors, (std::vector<std::string>{"connectionErrorNoConnection"})) << "no success within 10 s";
  // The one that failed and the 15 cut off by the limit, each disposed exactly once.
  EXPECT_EQ(pinger->disposals, 16) << "every measurement started is disposed";
}

TEST_F(RegionPingerTest, DestroyingThePingerCancelsItsRequest) {
  Start();
  // A copy, because the pinger that keeps the callbacks is about to be destroyed.
  const auto late = pinger->fetchSuccess[0];
  engine::DestroyImmediate(pinger->gameObject());
  // The callback must notice that its pinger is gone before touching it; neither of the caller's
  // callbacks may run any more.
  late(Answer({{"Japan", std::vector<std::string>{"10.0.0.3"}}}));
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(errors.empty());
}

// A loopback listener for the real TCP measurement.
int Listen(int& port) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  // The port stays 0, which lets the system choose a free one; getsockname reads it back for the
  // caller, so test runs don't compete for a fixed port.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(s, 8) != 0) return -1;
  ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return s;
}

// Looks every 5 ms, up to 500 times, so a ping that hangs fails the test after some seconds
// instead of blocking it.
bool WaitDone(const IRegionLatencyPing& ping) {
  for (int i = 0; i < 500 && !ping.IsDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return ping.IsDone();
}

TEST(CustomPingTest, TimesAConnectAndFailsOnAClosedPortOrABadAddress) {
  int port = 0;
  const int listener = Listen(port);
  ASSERT_GE(listener, 0);
  // Nobody accepts the connection. The system completes the handshake for a listening socket by
  // itself, and that is all the measurement waits for.
  CustomPing open("127.0.0.1:" + std::to_string(port));
  ASSERT_TRUE(WaitDone(open));
  EXPECT_TRUE(open.Succeeded());
  EXPECT_GE(open.TimeMs(), 0);
  EXPECT_LT(open.TimeMs(), 9999);
  ::close(listener);

  // The port was open a moment ago and now has no listener, so the connect is refused. The
  // measurement still ends as done, with 9999 as its time.
  CustomPing closed("127.0.0.1:" + std::to_string(port));
  ASSERT_TRUE(WaitDone(closed));
  EXPECT_FALSE(closed.Succeeded());
  EXPECT_EQ(closed.TimeMs(), 9999);

  CustomPing bad("not-an-address");
  EXPECT_TRUE(bad.IsDone()) << "a connect that cannot start is done at once";
  EXPECT_FALSE(bad.Succeeded());
  EXPECT_EQ(bad.TimeMs(), 9999);
}

// Answers every GET with one status (0 with an error: no answer), after a delay.
class ScriptedHttp final : public services::HttpClient {
 public:
  int status = 200;
  std::string error;
  // Sleeps in the call and completes the response before returning it, so the code that asked
  // finds it finished straight away and the tests need no waiting loop.
  std::shared_ptr<services::HttpResponse> Send(services::HttpRequest request) override {
    requests.push_back(request.url);
    auto response = std::make_shared<services::HttpResponse>();
    response->status = status;
    response->error = error;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    response->Complete();
    return response;
  }
  std::vector<std::string> requests;
};

TEST(LegacyRegionPingTest, AnyAnsweredStatusCountsAtHalfItsTimeAndNoAnswerCountsNot) {
  auto http = std::make_shared<ScriptedHttp>();
  // The default client is shared by the whole process, so it is taken back at the end of the test.
  services::HttpClient::SetDefault(http);
  // Even an error status proves that the endpoint was reached, and the time to it is what counts.
  http->status = 503;
  LegacyRegionPing answered("https://example.invalid/ping");
  ASSERT_TRUE(answered.IsDone());
  EXPECT_TRUE(answered.Succeeded());
  // The client sleeps at least 40 ms, so half the measured time can't be below 20.
  EXPECT_GE(answered.TimeMs(), 20) << "40 ms halved";
  EXPECT_LT(answered.TimeMs(), 9999);

  // Status 0 with an error text is how this client says that no answer came.
  http->status = 0;
  http->error = "Couldn't connect to server";
  LegacyRegionPing refused("https://example.invalid/ping");
  ASSERT_TRUE(refused.IsDone());
  EXPECT_FALSE(refused.Succeeded());
  EXPECT_EQ(refused.TimeMs(), 9999);
  services::HttpClient::SetDefault(nullptr);
}

TEST_F(RegionPingerTest, TheLegacyWayStartsOneEndpointAFrameAndCompletesWithWhatAnswered) {
  auto http = std::make_shared<ScriptedHttp>();
  services::HttpClient::SetDefault(http);
  http->status = 0;
  http->error = "refused";
  // Without the address fetch the pinger goes to its fixed endpoints, so no callback has to be
  // answered here.
  pinger->gameye = false;
  Start();
  // The clock stands still in this loop, so the start of the endpoints hangs on updates and not on
  // seconds as with the batches. Each request is finished when it returns, so the eighth update
  // can also complete the round.
  for (int i = 0; i < 8; ++i) pinger->Step();
  EXPECT_EQ(http->requests.size(), 8u);
  EXPECT_EQ(completions, 1) << "all eight came back";
  // Unlike the address way, which fails without a success, this one completes with an empty list.
  EXPECT_TRUE(results.empty()) << "refused endpoints measure nothing";

  // A 404 is an answer too, so the endpoints now give a time.
  http->status = 404;
  http->error.clear();
  Start();
  // Two updates measure two endpoints; then the clock jumps past the limit and those two are the
  // result.
  pinger->Step();
  pinger->Step();
  pinger->now += 10.5f;
  pinger->Step();
  EXPECT_EQ(completions, 2) << "after 10 s the legacy way completes with what it has";
  EXPECT_EQ(results.size(), 2u);
  services::HttpClient::SetDefault(nullptr);
}

}  // namespace
