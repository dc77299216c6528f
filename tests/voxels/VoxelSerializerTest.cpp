/*
 * Pins the stored form of voxel data: six bytes a voxel, z running fastest in the payload, the
 * whole wrapped as gzip. Tagged makes voxels that can be recognised by one byte of their record,
 * and Gzip packs payloads without the serializer, so the reader is also tried on streams that
 * ToCompressedByteArray did not write.
 */
#include "voxels/VoxelSerializer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <random>
#include <vector>

namespace {

using Cubrix::Voxel;
using Cubrix::VoxelDataError;
using Cubrix::VoxelSerializer;
using Cubrix::VoxelState;

// The tag lands in the second byte of a record, so payload[6 * i + 1] tells which voxel was stored
// at place i.
Voxel Tagged(uint8_t tag) { return Voxel(VoxelState::Active, tag, engine::Color32(tag, 0, 0, 255)); }

std::vector<uint8_t> Gzip(const std::vector<uint8_t>& data) {
  z_stream zs{};
  // In zlib, 15 is the largest window and the added 16 asks for a gzip header and trailer instead
  // of the zlib ones.
  deflateInit2(&zs, 9, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
  // deflateBound gives the worst-case size, which lets the single Z_FINISH call below write the
  // whole stream.
  std::vector<uint8_t> out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32);
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());
  zs.next_out = out.data();
  zs.avail_out = static_cast<uInt>(out.size());
  deflate(&zs, Z_FINISH);
  out.resize(zs.total_out);
  deflateEnd(&zs);
  return out;
}

TEST(VoxelSerializerTest, RecordsRunXOuterThenYThenZInner) {
  // 2 x 1 x 1: A then B.
  const std::vector<Voxel> ab{Tagged(1), Tagged(2)};
  const auto payload = VoxelSerializer::ToPayload(ab, 2, 1, 1);
  ASSERT_EQ(payload.size(), 12u);
  EXPECT_EQ(payload[1], 1);
  EXPECT_EQ(payload[7], 2);
  // 1 x 2 x 2, flat index y + 2z: the stored order is (0,0,0), (0,0,1), (0,1,0), (0,1,1).
  const std::vector<Voxel> flat{Tagged(10), Tagged(11), Tagged(12), Tagged(13)};
  const auto p = VoxelSerializer::ToPayload(flat, 1, 2, 2);
  EXPECT_EQ(p[1], 10);
  // The second stored voxel is (0,0,1). Its flat index is 0 + 2 * 1 = 2, which holds tag 12.
  EXPECT_EQ(p[7], 12);
  EXPECT_EQ(p[13], 11);
  EXPECT_EQ(p[19], 13);
}

TEST(VoxelSerializerTest, CompressedFormRoundTripsAndIsGzip) {
  std::mt19937 rng(3);
  // Three different sizes, so mixing up two axes cannot go unnoticed.
  std::vector<Voxel> voxels(7 * 5 * 3);
  for (Voxel& v : voxels) {
    v = Voxel(static_cast<VoxelState>(rng() % 3), uint8_t(rng()),
              engine::Color32(uint8_t(rng()), uint8_t(rng()), uint8_t(rng()), uint8_t(rng())));
  }
  const auto bytes = VoxelSerializer::ToCompressedByteArray(voxels, 7, 5, 3);
  // A gzip stream has at least a 10-byte header and an 8-byte trailer. The check also guards the
  // two index reads below.
  ASSERT_GE(bytes.size(), 18u);
  EXPECT_EQ(bytes[0], 0x1f);
  EXPECT_EQ(bytes[1], 0x8b);
  EXPECT_EQ(VoxelSerializer::FromCompressedByteArray(bytes, 7, 5, 3), voxels);
  // Any valid gzip stream of the payload reads back.
  EXPECT_EQ(VoxelSerializer::FromCompressedByteArray(Gzip(VoxelSerializer::ToPayload(voxels, 7, 5, 3)), 7, 5, 3),
            voxels);
}

TEST(VoxelSerializerTest, ShortPayloadLeavesZerosAndExtraBytesAreIgnored) {
  const std::vector<Voxel> voxels{Tagged(1), Tagged(2), Tagged(3)};
  auto payload = VoxelSerializer::ToPayload(voxels, 3, 1, 1);
  // Cuts off exactly one record, so only the third voxel has no data.
  std::vector<uint8_t> shorter(payload.begin(), payload.end() - Voxel::BYTE_SIZE);
  const auto read = VoxelSerializer::FromCompressedByteArray(Gzip(shorter), 3, 1, 1);
  EXPECT_EQ(read[0], Tagged(1));
  EXPECT_EQ(read[1], Tagged(2));
  EXPECT_EQ(read[2], Voxel());
  // Seven bytes are one full record and one byte more, so both a whole and a partial extra record
  // are covered.
  payload.insert(payload.end(), {9, 9, 9, 9, 9, 9, 9});
  EXPECT_EQ(VoxelSerializer::FromCompressedByteArray(Gzip(payload), 3, 1, 1), voxels);
}

TEST(VoxelSerializerTest, UnreadableDataIsAnError) {
  const std::vector<Voxel> voxels(64, Tagged(5));
  const auto good = VoxelSerializer::ToCompressedByteArray(voxels, 4, 4, 4);
  const std::vector<uint8_t> garbage{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  // Half of a good stream still starts with the gzip signature but has lost its end.
  const std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  const std::vector<uint8_t> empty;
  for (const auto* bad : {&garbage, &truncated, &empty}) {
    EXPECT_THROW(VoxelSerializer::FromCompressedByteArray(*bad, 4, 4, 4), VoxelDataError);
  }
}

}  // namespace
