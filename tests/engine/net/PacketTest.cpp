#include "engine/net/Packet.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace engine::net {
namespace {

// One primitive of the bit stream: how to write it, read it back and compare.
struct Primitive {
  const char* name;
  void (*write)(Packet&);
  bool (*readMatches)(Packet&);
  int bits;  // exact bits written
};

const Primitive kPrimitives[] = {
    {"bool true", [](Packet& p) { p.WriteBool(true); }, [](Packet& p) { return p.ReadBool(); }, 1},
    {"int min", [](Packet& p) { p.WriteInt(INT32_MIN); }, [](Packet& p) { return p.ReadInt() == INT32_MIN; }, 32},
    {"int -1", [](Packet& p) { p.WriteInt(-1); }, [](Packet& p) { return p.ReadInt() == -1; }, 32},
    {"ulong", [](Packet& p) { p.WriteULong(0x0123456789ABCDEFull); },
     [](Packet& p) { return p.ReadULong() == 0x0123456789ABCDEFull; }, 64},
    {"float", [](Packet& p) { p.WriteFloat(-3.25f); }, [](Packet& p) { return p.ReadFloat() == -3.25f; }, 32},
    {"float nan bits", [](Packet& p) { p.WriteFloat(std::numeric_limits<float>::quiet_NaN()); },
     [](Packet& p) { return std::isnan(p.ReadFloat()); }, 32},
    {"string empty", [](Packet& p) { p.WriteString(""); }, [](Packet& p) { return p.ReadString().empty(); }, 16},
    {"string utf8",
     [](Packet& p) {
       p.WriteString(
           "R\xC3\xB6"
           "bot");
     },
     [](Packet& p) {
       return p.ReadString() ==
              "R\xC3\xB6"
              "bot";
     },
     16 + 6 * 8},
    {"varuint 0", [](Packet& p) { p.WriteVarUInt(0); }, [](Packet& p) { return p.ReadVarUInt() == 0; }, 8},
    {"varuint 127", [](Packet& p) { p.WriteVarUInt(127); }, [](Packet& p) { return p.ReadVarUInt() == 127; }, 8},
    {"varuint 128", [](Packet& p) { p.WriteVarUInt(128); }, [](Packet& p) { return p.ReadVarUInt() == 128; }, 16},
    {"varuint max", [](Packet& p) { p.WriteVarUInt(0xFFFFFFFFu); },
     [](Packet& p) { return p.ReadVarUInt() == 0xFFFFFFFFu; }, 40},
    {"network id",
     [](Packet& p) {
       p.WriteNetworkId({3, 300});
     },
     [](Packet& p) {
       return p.ReadNetworkId() == NetworkId{3, 300};
     },
     24},
    {"odd bits", [](Packet& p) { p.WriteBits(0x5, 3); }, [](Packet& p) { return p.ReadBits(3) == 0x5; }, 3},
};

TEST(Packet, EveryPrimitiveRoundTripsAtAnyBitOffset) {
  for (const auto& primitive : kPrimitives) {
    for (int offset = 0; offset < 8; ++offset) {
      Packet packet;
      packet.WriteBits(0x7F, offset);
      primitive.write(packet);
      packet.WriteBool(true);  // a trailing marker must survive too
      ASSERT_TRUE(packet.ok()) << primitive.name;
      EXPECT_EQ(packet.bitPosition(), offset + primitive.bits + 1) << primitive.name;

      Packet reader(packet.bytes());
      reader.ReadBits(offset);
      EXPECT_TRUE(primitive.readMatches(reader)) << primitive.name << " at offset " << offset;
      EXPECT_TRUE(reader.ReadBool()) << primitive.name;
      EXPECT_TRUE(reader.ok()) << primitive.name;
    }
  }
}

TEST(Packet, LayoutIsLeastSignificantBitAndByteFirst) {
  Packet packet;
  packet.WriteBool(true);
  packet.WriteInt(0x04030201);
  const auto bytes = packet.bytes();
  ASSERT_EQ(bytes.size(), 5u);
  // 1 then 0x04030201 shifted left by one bit.
  EXPECT_EQ(bytes[0], 0x03);
  EXPECT_EQ(bytes[1], 0x04);
  EXPECT_EQ(bytes[2], 0x06);
  EXPECT_EQ(bytes[3], 0x08);
  EXPECT_EQ(bytes[4], 0x00);

  Packet id;
  id.WriteNetworkId({300, 1});  // 300 = 0b10_0101100: groups 0xAC, 0x02
  ASSERT_EQ(id.bytes().size(), 3u);
  EXPECT_EQ(id.bytes()[0], 0xAC);
  EXPECT_EQ(id.bytes()[1], 0x02);
  EXPECT_EQ(id.bytes()[2], 0x01);
}

TEST(Packet, ReadsPastTheEndFailCleanly) {
  for (const auto& primitive : kPrimitives) {
    Packet packet;
    primitive.write(packet);
    const auto full = packet.bytes();
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
      Packet truncated(full.first(cut));
      primitive.readMatches(truncated);
      EXPECT_FALSE(truncated.ok()) << primitive.name << " cut at " << cut;
      EXPECT_EQ(truncated.remainingBits(), 0);
    }
  }
}

TEST(Packet, MalformedCountsAndVarintsAreRejected) {
  {  // string count larger than the rest of the packet
    Packet packet;
    packet.WriteUInt(500, 16);
    packet.WriteByte('a');
    Packet reader(packet.bytes());
    EXPECT_TRUE(reader.ReadString().empty());
    EXPECT_TRUE(reader.failed());
  }
  {  // six continuation groups
    const std::vector<std::uint8_t> bytes{0x80, 0x80, 0x80, 0x80, 0x80, 0x01};
    Packet reader(bytes);
    EXPECT_EQ(reader.ReadVarUInt(), 0u);
    EXPECT_TRUE(reader.failed());
  }
  {  // a fifth group carrying more than 32 bits
    const std::vector<std::uint8_t> bytes{0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    Packet reader(bytes);
    reader.ReadVarUInt();
    EXPECT_TRUE(reader.failed());
  }
  for (const std::int32_t count : {-1, 1000, 3}) {  // negative, above the cap, more than the data
    Packet packet;
    packet.WriteInt(count);
    packet.WriteInt(7);
    Packet reader(packet.bytes());
    EXPECT_EQ(reader.ReadCount(32, 100), 0) << count;
    EXPECT_TRUE(reader.failed()) << count;
  }
}

TEST(Packet, WritesBeyondCapacityOverflowAndRewindUndoesThem) {
  Packet packet(4);
  packet.WriteInt(1);
  const int mark = packet.bitPosition();
  packet.WriteBool(true);
  EXPECT_TRUE(packet.overflowed());
  packet.RewindTo(mark);
  EXPECT_TRUE(packet.ok());
  EXPECT_EQ(packet.sizeBytes(), 4);

  Packet text;
  text.WriteString(std::string(Packet::kMaxStringBytes + 1, 'x'));
  EXPECT_TRUE(text.overflowed());
  EXPECT_EQ(text.bitPosition(), 0);

  const std::vector<std::uint8_t> big(Packet::kMaxBytes + 1, 0);
  Packet oversized(big);
  EXPECT_TRUE(oversized.failed());
}

TEST(Packet, SizeOfAVarUIntOrIdIsWhatWritingItTakes) {
  for (const std::uint32_t value : {0u, 127u, 128u, 16383u, 16384u, 0x0FFFFFFFu, 0x10000000u, 0xFFFFFFFFu}) {
    Packet packet;
    packet.WriteVarUInt(value);
    EXPECT_EQ(Packet::VarUIntBits(value), packet.bitPosition()) << value;
  }
  for (const NetworkId id : {NetworkId(), NetworkId(1, 200), NetworkId(0xFFFFFFFFu, 3)}) {
    Packet packet;
    packet.WriteNetworkId(id);
    EXPECT_EQ(Packet::NetworkIdBits(id), packet.bitPosition()) << id.connection << "/" << id.entity;
  }
}

}  // namespace
}  // namespace engine::net
