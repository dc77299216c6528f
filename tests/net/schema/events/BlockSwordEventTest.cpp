// A received block direction is one of the five BlockingDirection values; the
// sixth value the property can hold, and anything a peer forges past it,
// reads as no block with a warning.
#include "net/schema/events/BlockSwordEvent.h"

#include <gtest/gtest.h>

#include "../SchemaFixture.h"
#include "EventLogCapture.h"

namespace {

TEST(BlockSwordEventTest, BlockDirectionsOnReceipt) {
  struct Case {
    std::int32_t written;
    BlockingDirection read;
    bool warns;
  };
  const Case cases[] = {
      {0, BlockingDirection::None, false},    {1, BlockingDirection::Left, false},
      {2, BlockingDirection::Right, false},   {3, BlockingDirection::UpLeft, false},
      {4, BlockingDirection::UpRight, false}, {5, BlockingDirection::None, true},
      {9, BlockingDirection::None, true},     {-1, BlockingDirection::None, false},  // the setter clamps to 0
  };
  const auto& meta = BlockSwordEvent_Meta::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    auto* sent = static_cast<BlockSwordEvent*>(meta.Create());
    auto* received = static_cast<BlockSwordEvent*>(meta.Create());
    sent->SetPlayer1BlockDirection(c.written);
    sent->SetPlayer2BlockDirection(c.written);
    SendAll(*sent, *received);
    EventLogCapture log;
    EXPECT_EQ(received->BlockDirectionOf(true), c.read);
    EXPECT_EQ(received->BlockDirectionOf(false), c.read);
    EXPECT_EQ(log.warnings, c.warns ? 2 : 0);
    EXPECT_EQ(log.errors, 0);
    meta.Return(sent);
    meta.Return(received);
  }
}

// A peer that writes the wire by hand is not bound by our setter's clamp.
TEST(BlockSwordEventTest, AForgedDirectionOnTheWireIsIgnored) {
  const auto& meta = BlockSwordEvent_Meta::Instance();
  auto* received = static_cast<BlockSwordEvent*>(meta.Create());
  received->slot(4).i = 1000;
  received->slot(5).i = -7;
  EventLogCapture log;
  EXPECT_EQ(received->BlockDirectionOf(true), BlockingDirection::None);
  EXPECT_EQ(received->BlockDirectionOf(false), BlockingDirection::None);
  EXPECT_EQ(log.warnings, 2);
  meta.Return(received);
}

}  // namespace
