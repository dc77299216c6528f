/*
 * Puts a recording sink in place of the analytics service's receiver and checks the events that
 * the manager sends to it. An event starts as the caller's data, LogEvent adds the context fields,
 * and the sink stores the result in order of sending; FormFields turns the same data into the
 * fields of a web form. The sink is installed before the manager exists, so even its first event
 * is caught.
 */
#include "platform/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "flow/levels/LevelManager.h"

namespace {

using services::analytics::EventData;
using services::analytics::EventValue;

struct RecordingSink : services::analytics::AnalyticsSink {
  struct Event {
    std::string name;
    EventData data;
  };
  void CustomEvent(const std::string& name, const EventData& data) override { events.push_back({name, data}); }
  std::vector<Event> events;
};

class AnalyticsTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    sink = std::make_shared<RecordingSink>();
    services::analytics::AnalyticsService::Install(sink);
    manager = engine::GameObject::Create("Analytics")->AddComponent<AnalyticsManager>();
    manager->SendEventDataToLoggly = false;
  }
  void TearDown() override {
    // The engine goes down first, while the sink is still installed, so an event sent during the
    // teardown would still have a receiver.
    EngineFixture::TearDown();
    services::analytics::AnalyticsService::Install(nullptr);
  }
  std::shared_ptr<RecordingSink> sink;
  AnalyticsManager* manager = nullptr;
};

TEST_F(AnalyticsTest, ContextFieldsOverwriteInPlaceAndAMissingLevelPostsAsNull) {
  engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  EventData data;
  // Set first so that it takes entry 0; LogEvent must then replace the value there and not append
  // a second Level.
  data.Set("Level", EventValue::Text("caller's"));
  data.Set("details", EventValue::Text(std::nullopt));
  manager->LogEvent("Probe", data);
  ASSERT_EQ(sink->events.size(), 1u);
  const EventData& sent = sink->events[0].data;
  EXPECT_EQ(sent.Entries()[0].first, "Level") << "a key the caller set keeps its place";
  EXPECT_FALSE(sent.Entries()[0].second.text.has_value()) << "no level spawned yet: missing";
  const auto form = AnalyticsManager::FormFields("Probe", sent);
  // Six fixed fields come first, then the event's own data in its order, so Level is field 6 and
  // details field 7. With IsEditor at the end that makes at least nine.
  ASSERT_GE(form.size(), 9u);
  EXPECT_EQ(form[0], (std::pair<std::string, std::string>{"LEVEL", "INFO"}));
  EXPECT_EQ(form[1].second, "Probe");
  EXPECT_EQ(form[2].second, "No ID for console users");
  EXPECT_EQ(form[3].second, "Android");
  EXPECT_EQ(form[6], (std::pair<std::string, std::string>{"Level", "null"}));
  EXPECT_EQ(form[7], (std::pair<std::string, std::string>{"details", "null"}));
  EXPECT_EQ(form.back(), (std::pair<std::string, std::string>{"IsEditor", "false"}));
}

TEST_F(AnalyticsTest, TheNamedOperationsBuildTheirEventsAndGameStartGoesOutOncePerProcess) {
  AnalyticsManager::LogNonCrashingError("SpawnLocationNotFound", "No spawn location found for enemy on level");
  AnalyticsManager::LogWebLinkButtonClickedEvent("https://example.org:8080/path?q=1");
  engine::LogCapture log(true);
  AnalyticsManager::LogWebLinkButtonClickedEvent("not a url");
  EXPECT_TRUE(log.Contains("LogWebLinkButtonClickedEvent crashed: "));
  ASSERT_EQ(sink->events.size(), 3u);
  EXPECT_EQ(sink->events[0].name, "NonCrashingError");
  EXPECT_EQ(*sink->events[0].data.Find("type")->text, "SpawnLocationNotFound");
  EXPECT_EQ(*sink->events[1].data.Find("host")->text, "example.org");
  EXPECT_EQ(*sink->events[2].data.Find("host")->text, "") << "an unparsable address still sends, with no host";

  // The mark lasts for the whole process, so an earlier test may have used it up; then no start
  // event is expected here, otherwise exactly one from the two calls.
  const bool sentBefore = AnalyticsManager::HasSentGameStartEvent();
  manager->OnMainMenuEnter();
  manager->OnMainMenuEnter();
  std::size_t starts = 0;
  for (const auto& event : sink->events) starts += event.name == "GameStart";
  EXPECT_EQ(starts, sentBefore ? 0u : 1u);
  EXPECT_TRUE(AnalyticsManager::HasSentGameStartEvent());
}

TEST_F(AnalyticsTest, TheHeartbeatRunsOnRealTimeEverySixtySeconds) {
  // The first step lets the manager start its clock. After 59 s nothing is due; 2 s more makes 61,
  // past the first beat at 60 but well short of the second.
  step();
  stepSeconds(59.0);
  EXPECT_TRUE(sink->events.empty());
  stepSeconds(2.0);
  ASSERT_EQ(sink->events.size(), 1u);
  EXPECT_EQ(sink->events[0].name, "GameModeUpdate");
  EXPECT_NE(sink->events[0].data.Find("isPlayFabConnected"), nullptr);
  EXPECT_EQ(manager->GetPingStats(), PingStats::Default()) << "no network, no players";
}

}  // namespace
