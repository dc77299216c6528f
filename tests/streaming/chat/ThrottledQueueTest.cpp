#include "streaming/chat/ThrottledQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

float gNow = 0.0f;
float Now() { return gNow; }

// Due time of each item: the first time TryDequeue hands it out, stepping the clock by 0.5 s.
std::vector<float> DueTimes(ThrottledQueue<int>& queue, int count) {
  std::vector<float> due(static_cast<std::size_t>(count), -1.0f);
  for (int taken = 0; taken < count && gNow < 100.0f;) {
    while (const std::optional<int> item = queue.TryDequeue()) {
      due[static_cast<std::size_t>(*item)] = gNow;
      ++taken;
    }
    gNow += 0.5f;
  }
  return due;
}

}  // namespace

TEST(ThrottledQueueTest, AFullWindowSchedulesAfterTheNthNewestSend) {
  gNow = 0.0f;
  ThrottledQueue<int> queue(3, 5.0f, &Now);
  for (int i = 0; i < 7; ++i) queue.Enqueue(i);
  EXPECT_TRUE(queue.HasEverThrottled());
  gNow = 5.5f;
  queue.Enqueue(7);
  gNow = 0.0f;
  EXPECT_EQ(DueTimes(queue, 8), (std::vector<float>{0, 0, 0, 5, 5, 5, 10, 10}));
}

TEST(ThrottledQueueTest, TwoPerTenSeconds) {
  gNow = 0.0f;
  ThrottledQueue<int> queue(2, 10.0f, &Now);
  for (int i = 0; i < 3; ++i) queue.Enqueue(i);
  gNow = 1.0f;
  queue.Enqueue(3);
  queue.Enqueue(4);
  gNow = 0.0f;
  EXPECT_EQ(DueTimes(queue, 5), (std::vector<float>{0, 0, 10, 10, 20}));
  EXPECT_FALSE(queue.TryDequeue().has_value());
}

TEST(ThrottledQueueTest, ClearingKeepsPastSendsAndTheBusiestWindow) {
  gNow = 0.0f;
  ThrottledQueue<std::string> queue(2, 10.0f, &Now);
  EXPECT_FALSE(queue.TryDequeue().has_value());  // empty
  for (const char* text : {"a", "b", "c", "d"}) queue.Enqueue(text);
  EXPECT_EQ(queue.MaxItemsWithinWindow(), 3);
  queue.ClearFutureItems();
  EXPECT_EQ(queue.GetCount(), 0);
  // The two sends at 0 still fill the window: the next item waits for them.
  queue.Enqueue("e");
  EXPECT_FALSE(queue.TryDequeue().has_value());
  gNow = 10.0f;
  EXPECT_EQ(queue.TryDequeue(), std::optional<std::string>("e"));
  // Quiet again, the busiest window is remembered.
  gNow = 100.0f;
  queue.Enqueue("f");
  EXPECT_EQ(queue.MaxItemsWithinWindow(), 3);
}

TEST(DelayQueueTest, TheFirstDueItemLeavesFirst) {
  gNow = 0.0f;
  DelayQueue<int> queue(&Now);
  queue.Enqueue(1, 5.0f);
  queue.Enqueue(2, 1.0f);
  queue.Enqueue(3, 1.0f);
  EXPECT_FALSE(queue.TryDequeue().has_value());
  gNow = 1.0f;
  EXPECT_EQ(queue.TryDequeue(), 2);  // not held back by the later item before it
  EXPECT_EQ(queue.TryDequeue(), 3);
  EXPECT_FALSE(queue.TryDequeue().has_value());
  EXPECT_EQ(queue.GetCount(), 1);
}
