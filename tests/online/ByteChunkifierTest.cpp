/*
 * Checks that a byte array cut into chunks of a fixed size can be put together again from them.
 * One helper makes an array of counting bytes, and a second drains a sender into a list of chunks.
 * The tests compare the chunk sizes, hand the chunks to a receiver out of order, and offer a
 * receiver chunks that do not fit its array.
 */
#include "online/ByteChunkifier.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

std::vector<std::uint8_t> Bytes(int n) {
  std::vector<std::uint8_t> v(static_cast<std::size_t>(n));
  // Counts from 1 and wraps after 255, so chunks of 400 begin with different bytes (1, 145, 33,
  // 177) and a swapped pair would show.
  std::iota(v.begin(), v.end(), std::uint8_t{1});
  return v;
}

std::vector<std::vector<std::uint8_t>> Chunks(int total, int chunkSize) {
  ByteChunkifier sender(Bytes(total), chunkSize);
  std::vector<std::vector<std::uint8_t>> chunks;
  // Starts filled, so the check for an empty buffer means something even when the total is 0 and
  // no chunk is read.
  std::vector<std::uint8_t> buffer{42};
  while (sender.ReadChunk(buffer)) chunks.push_back(buffer);
  EXPECT_TRUE(buffer.empty());
  EXPECT_FALSE(sender.HasBytesLeft());
  return chunks;
}

TEST(ByteChunkifierTest, CutsIntoChunksWithAShortLastOne) {
  struct Case {
    int total, chunk;
    std::vector<std::size_t> sizes;
  };
  const Case cases[] = {{1200, 600, {600, 600}}, {1201, 600, {600, 600, 1}}, {0, 600, {}}, {5, 600, {5}}};
  for (const auto& c : cases) {
    std::vector<std::size_t> sizes;
    for (const auto& chunk : Chunks(c.total, c.chunk)) sizes.push_back(chunk.size());
    EXPECT_EQ(sizes, c.sizes) << c.total << "/" << c.chunk;
  }
}

TEST(ByteChunkifierTest, ChunksInAnyOrderRebuildTheArray) {
  auto chunks = Chunks(1301, 400);
  ByteChunkifier receiver(1301, 400);
  EXPECT_EQ(receiver.Size(), 1301);
  // The short last chunk, 1301 - 3 * 400 = 101 bytes, arrives first.
  const int order[] = {3, 0, 2, 1};
  for (int i : order) EXPECT_TRUE(receiver.WriteChunk(chunks[static_cast<std::size_t>(i)], i));
  EXPECT_EQ(receiver.FullArray(), Bytes(1301));
}

TEST(ByteChunkifierTest, AChunkOutsideTheArrayIsRefused) {
  ByteChunkifier receiver(10, 4);
  // Chunk 3 would start at byte 12, past the end of 10.
  EXPECT_FALSE(receiver.WriteChunk(std::vector<std::uint8_t>(4, 7), 3));
  EXPECT_FALSE(receiver.WriteChunk(std::vector<std::uint8_t>(3, 7), 2));  // 8 + 3 > 10
  EXPECT_FALSE(receiver.WriteChunk(std::vector<std::uint8_t>(1, 7), -1));
  EXPECT_TRUE(receiver.WriteChunk(std::vector<std::uint8_t>(2, 7), 2));
  // The zeros show that the refused chunks wrote nothing, not even the part that would have
  // fitted.
  EXPECT_EQ(receiver.FullArray(), (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, 0, 0, 7, 7}));
}

}  // namespace
