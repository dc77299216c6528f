// The sword-cut batch pairs start and end points index for index and never
// reads past the shorter list.
#include "net/schema/events/SwordVisualizationEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "../SchemaFixture.h"
#include "EventLogCapture.h"
#include "online/Vector3ListToken.h"

using engine::Vector3;

namespace {

// X holds the index plus the offset, so a point shows both its place and, by the offset, the list
// it came from.
std::shared_ptr<Vector3ListToken> Points(int count, float offset) {
  std::vector<Vector3> points;
  for (int i = 0; i < count; ++i) points.emplace_back(static_cast<float>(i) + offset, 0.0f, 0.0f);
  return std::make_shared<Vector3ListToken>(points);
}

TEST(SwordVisualizationEventTest, SegmentsPairTheListsAndStopAtTheShorter) {
  struct Case {
    int from, to;
    std::size_t segments;
    int warnings;
  };
  // The columns are start points, end points, expected segments and expected warnings. With 3
  // starts and 1 end there is one segment and one warning. Two empty lists are of equal length and
  // stay silent, while 0 and 5 give no segment but do warn.
  const Case cases[] = {{0, 0, 0, 0}, {10, 10, 10, 0}, {3, 1, 1, 1}, {0, 5, 0, 1}};
  const auto& meta = SwordVisualizationEvent_Meta::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    auto* e = static_cast<SwordVisualizationEvent*>(meta.Create());
    e->SetProperties(Points(c.from, 0.0f), Points(c.to, 100.0f));
    // A new capture for each case starts the counts at zero, and opening it after SetProperties
    // leaves just the output of Segments to be counted.
    EventLogCapture log;
    const auto segments = e->Segments();
    ASSERT_EQ(segments.size(), c.segments);
    for (std::size_t i = 0; i < segments.size(); ++i) {
      EXPECT_EQ(segments[i].first.x, static_cast<float>(i));
      EXPECT_EQ(segments[i].second.x, static_cast<float>(i) + 100.0f);
    }
    EXPECT_EQ(log.warnings, c.warnings);
    EXPECT_EQ(log.errors, 0);
    // Instances taken from meta.Create go back through meta.Return, so the loop holds one at a
    // time.
    meta.Return(e);
  }
  auto* missing = static_cast<SwordVisualizationEvent*>(meta.Create());
  // Just the start points are set. The missing end list is treated like a length mismatch: no
  // segments and one warning, with no access through the null token.
  missing->SetFromPoints(Points(2, 0.0f));
  EventLogCapture log;
  EXPECT_TRUE(missing->Segments().empty());
  EXPECT_EQ(log.warnings, 1);
  meta.Return(missing);
}

TEST(SwordVisualizationEventTest, TwentyFiveSegmentsLeaveAs10And10And5) {
  std::vector<Vector3> starts = Points(25, 0.0f)->VectorList;
  std::vector<Vector3> ends = Points(25, 100.0f)->VectorList;
  const auto& meta = SwordVisualizationEvent_Meta::Instance();
  std::vector<int> batches;
  float firstOfLast = -1.0f;
  while (!starts.empty()) {
    auto* e = static_cast<SwordVisualizationEvent*>(meta.Create());
    // TakeBatch moves up to 10 points from the front of both vectors into the event and returns
    // how many. The loop ends because starts shrinks with each call: 25, 15, 5, 0.
    batches.push_back(e->TakeBatch(starts, ends));
    const auto segments = e->Segments();
    ASSERT_EQ(static_cast<int>(segments.size()), batches.back());
    firstOfLast = segments.front().first.x;
    // Ends stay 100 above their starts as long as both vectors are drained in step.
    EXPECT_EQ(segments.front().second.x, firstOfLast + 100.0f);
    meta.Return(e);
  }
  EXPECT_EQ(batches, (std::vector<int>{10, 10, 5}));
  // Two batches of 10 took X 0 to 19, so the last one begins at 20.
  EXPECT_EQ(firstOfLast, 20.0f);
  // The loop watches starts alone, so the end list needs its own check.
  EXPECT_TRUE(ends.empty());
}

// Both lists travel through the registered token class and arrive whole.
class SwordVisualizationWireTest : public SchemaSession {};

TEST_F(SwordVisualizationWireTest, BothListsArriveAsSent) {
  const auto& meta = SwordVisualizationEvent_Meta::Instance();
  auto* sent = static_cast<SwordVisualizationEvent*>(meta.Create());
  auto* received = static_cast<SwordVisualizationEvent*>(meta.Create());
  // The fourth pair has index 3, giving X 3.5 and 103.5. Both are exact as floats and the list is
  // not quantised, so the checks can compare for equality.
  sent->SetProperties(Points(4, 0.5f), Points(4, 100.5f));
  SendAll(*sent, *received);
  const auto segments = received->Segments();
  ASSERT_EQ(segments.size(), 4u);
  EXPECT_EQ(segments[3].first, Vector3(3.5f, 0.0f, 0.0f));
  EXPECT_EQ(segments[3].second, Vector3(103.5f, 0.0f, 0.0f));
  meta.Return(sent);
  meta.Return(received);
}

}  // namespace
