/*
 * Pins down the bit layout of Packet and its behaviour on bad input. A table of primitives is
 * written and read back at shifted bit positions and from truncated buffers, while further tests
 * compare exact bytes, reject malformed lengths and exercise overflow and rewind. BitByBit is a
 * slow reference model that packs one bit at a time, and the odd-width test checks Packet's
 * writing and reading against it separately. In these tests an overflow or failed read sticks to
 * the packet, so a sequence can be checked once at its end through ok().
 */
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
  // Consumes the value from the reader as well as comparing it, so the next read starts right
  // behind the primitive.
  bool (*readMatches)(Packet&);
  int bits;  // exact bits written
};

// Strings carry a 16-bit byte count before their bytes. Variable-length integers use 7 value bits
// per byte, so 127 fits in 8 bits, 128 needs 16, and a full 32-bit value needs five groups, or 40
// bits.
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
       // The literal is split because a hex escape takes as many hex digits as follow, and the b
       // of "bot" would be read as one. The accented letter is two bytes in UTF-8, which makes six
       // bytes in all.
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
       // The connection number 3 takes one 7-bit group and the entity number 300 takes two, so the
       // id is 3 * 8 = 24 bits.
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
    // Offsets 0 to 7 cover each position a value can start at within a byte; offset 0 writes no
    // prefix bits.
    for (int offset = 0; offset < 8; ++offset) {
      Packet packet;
      // The prefix is all ones, so a write that disturbs the bits before it, or a read that picks
      // them up, is more likely to show.
      packet.WriteBits(0x7F, offset);
      primitive.write(packet);
      packet.WriteBool(true);  // a trailing marker must survive too
      ASSERT_TRUE(packet.ok()) << primitive.name;
      // For example, a 32-bit int at offset 3 ends at 3 + 32 + 1 = 36, the last bit being the
      // marker.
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
  // 1 + 32 = 33 bits, which round up to five bytes.
  ASSERT_EQ(bytes.size(), 5u);
  // 1 then 0x04030201 shifted left by one bit.
  EXPECT_EQ(bytes[0], 0x03);
  EXPECT_EQ(bytes[1], 0x04);
  EXPECT_EQ(bytes[2], 0x06);
  EXPECT_EQ(bytes[3], 0x08);
  EXPECT_EQ(bytes[4], 0x00);

  Packet id;
  id.WriteNetworkId({300, 1});  // 300 = 0b10_0101100: groups 0xAC, 0x02
  // The low group goes first with its top bit set to announce another: 300 & 127 is 0x2C, plus
  // 0x80 gives 0xAC, and 300 >> 7 is 2. The entity number 1 follows in a byte of its own.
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
    // The last byte holds at least one written bit, so dropping whole bytes from the end always
    // removes something the read needs. A cut of 0 tests the empty packet.
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
      Packet truncated(full.first(cut));
      // The comparison result is ignored, since a failed read may return any value; only the
      // packet's state matters here.
      primitive.readMatches(truncated);
      EXPECT_FALSE(truncated.ok()) << primitive.name << " cut at " << cut;
      // A failed read also uses up the rest, so a loop that runs while bits remain comes to an
      // end.
      EXPECT_EQ(truncated.remainingBits(), 0);
    }
  }
}

TEST(Packet, MalformedCountsAndVarintsAreRejected) {
  {  // string count larger than the rest of the packet
    Packet packet;
    // Writes the string's 16-bit length prefix by hand, announcing 500 bytes where only one
    // follows.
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
    // Four groups supply 28 bits, which leaves room for 4 more, but 0x7F carries 7.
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
    // The arguments are the bits each element needs and the largest count allowed. A count of 3 is
    // below the cap of 100 but needs 3 * 32 = 96 bits, and only the 32 bits of the second int are
    // left.
    EXPECT_EQ(reader.ReadCount(32, 100), 0) << count;
    EXPECT_TRUE(reader.failed()) << count;
  }
}

TEST(Packet, WritesBeyondCapacityOverflowAndRewindUndoesThem) {
  Packet packet(4);
  packet.WriteInt(1);
  // The mark is taken before the write that overflows; rewinding to it also clears the overflow
  // flag, so the packet can be used again.
  const int mark = packet.bitPosition();
  packet.WriteBool(true);
  EXPECT_TRUE(packet.overflowed());
  packet.RewindTo(mark);
  EXPECT_TRUE(packet.ok());
  EXPECT_EQ(packet.sizeBytes(), 4);

  Packet text;
  text.WriteString(std::string(Packet::kMaxStringBytes + 1, 'x'));
  EXPECT_TRUE(text.overflowed());
  // The length is checked before anything is written, so not even the 16-bit prefix is left
  // behind.
  EXPECT_EQ(text.bitPosition(), 0);

  const std::vector<std::uint8_t> big(Packet::kMaxBytes + 1, 0);
  Packet oversized(big);
  EXPECT_TRUE(oversized.failed());
}

// The plain form of the layout, one bit at a time: what the packet's faster
// writing and reading must match byte for byte.
struct BitByBit {
  std::vector<std::uint8_t> bytes;
  int bits = 0;

  // Stream bit n lives in byte n / 8 at bit n % 8, counted from the least significant: bit 10 is
  // bit 2 of byte 1. Count must not exceed 64, the width of value.
  void Write(std::uint64_t value, int count) {
    for (int i = 0; i < count; ++i, ++bits) {
      // A byte is appended only when its first bit is due, so the size is always the bit count
      // rounded up to whole bytes.
      if (static_cast<int>(bytes.size()) * 8 <= bits) bytes.push_back(0);
      if ((value >> i) & 1u) bytes[static_cast<std::size_t>(bits >> 3)] |= static_cast<std::uint8_t>(1u << (bits & 7));
    }
  }
  // Advances the caller's position and does no bounds check, so the caller must stay within the
  // bits written.
  std::uint64_t Read(int& pos, int count) const {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i, ++pos)
      if ((bytes[static_cast<std::size_t>(pos >> 3)] >> (pos & 7)) & 1u) value |= std::uint64_t{1} << i;
    return value;
  }
};

TEST(Packet, OddWidthsAtEveryOffsetMatchTheBitByBitLayout) {
  // The widths sit around byte and word edges; 64 bits at any offset but 0 spread over nine bytes.
  const int kWidths[] = {1, 2, 3, 5, 7, 8, 9, 13, 16, 17, 24, 25, 31, 32, 33, 40, 47, 56, 57, 63, 64};
  std::uint64_t seed = 0x9E3779B97F4A7C15ull;
  // A fixed seed makes failures repeatable. The low bits of such a generator follow short cycles,
  // so higher bits are folded into them.
  const auto next = [&seed] {
    seed = seed * 6364136223846793005ull + 1442695040888963407ull;
    return seed ^ (seed >> 29);
  };
  for (int offset = 0; offset < 8; ++offset) {
    // Values (with stray high bits the width must cut off), byte runs of any
    // length and a bit copy with a partial last byte, all after `offset` bits.
    BitByBit plain;
    std::vector<std::pair<std::uint64_t, int>> fields{{0x55, offset}};
    // The widths add up to 553 bits, one more than a multiple of 8, so each round starts its
    // fields one bit further into the byte than the round before.
    for (int round = 0; round < 3; ++round)
      for (const int width : kWidths) fields.emplace_back(next(), width);
    std::vector<std::uint8_t> run(11);
    for (auto& b : run) b = static_cast<std::uint8_t>(next());
    for (const auto& [value, width] : fields) plain.Write(value, width);
    for (const std::uint8_t b : run) plain.Write(b, 8);
    // 21 bits are two whole bytes and the low five bits of the third.
    for (int i = 0; i < 21; ++i) plain.Write(run[static_cast<std::size_t>(i / 8)] >> (i % 8), 1);

    // A roomy packet and one of exactly the bytes needed (its last bytes are
    // written without room for a whole word past them).
    for (const int capacity : {Packet::kMaxBytes, static_cast<int>(plain.bytes.size())}) {
      Packet packet(capacity);
      for (const auto& [value, width] : fields) packet.WriteBits(value, width);
      packet.WriteBytes(run);
      packet.WriteBitsFrom(run, 21);
      ASSERT_TRUE(packet.ok()) << "offset " << offset << ", capacity " << capacity;
      ASSERT_EQ(packet.bitPosition(), plain.bits);
      const auto written = packet.bytes();
      EXPECT_EQ(std::vector<std::uint8_t>(written.begin(), written.end()), plain.bytes)
          << "offset " << offset << ", capacity " << capacity;

      // Reads the reference bytes instead of the packet's own, so a mistake made alike in writing
      // and reading cannot cancel out.
      Packet reader(plain.bytes, capacity);
      int pos = 0;
      for (const auto& [value, width] : fields)
        EXPECT_EQ(reader.ReadBits(width), plain.Read(pos, width)) << "width " << width << ", offset " << offset;
      std::vector<std::uint8_t> gotRun(run.size());
      EXPECT_TRUE(reader.ReadBytes(gotRun));
      EXPECT_EQ(gotRun, run);
      std::vector<std::uint8_t> gotBits;
      EXPECT_TRUE(reader.ReadBitsInto(gotBits, 21));
      // The last byte receives 21 - 16 = 5 bits, and its upper three must be zero.
      EXPECT_EQ(gotBits, (std::vector<std::uint8_t>{run[0], run[1], static_cast<std::uint8_t>(run[2] & 0x1F)}));
      EXPECT_TRUE(reader.ok());
      // What remains is the padding of the last byte: the fields take 1768 bits plus the offset,
      // so offset 3 leaves 5 bits and offset 0 none.
      EXPECT_EQ(reader.remainingBits(), static_cast<int>(plain.bytes.size()) * 8 - plain.bits);
    }
  }
}

TEST(Packet, WritesAfterAnOverflowLeaveTheBytesAlone) {
  Packet packet(3);
  packet.WriteBits(0x3, 2);
  // The capacity is 24 bits and 2 are taken, so a 32-bit int cannot fit.
  packet.WriteInt(1);  // does not fit
  ASSERT_TRUE(packet.overflowed());
  const std::vector<std::uint8_t> bytes{0xFF, 0xFF};
  // These 16 bits would fit into the 22 still free, but once a packet has overflowed it refuses
  // further writes until it is rewound.
  packet.WriteBytes(bytes);
  packet.WriteString("ab");
  packet.WriteBitsFrom(bytes, 9);
  EXPECT_EQ(packet.bitPosition(), 2);
  packet.RewindTo(2);
  // The six bits above the two written ones must be zero, which shows that the refused writes left
  // no trace.
  EXPECT_EQ(std::vector<std::uint8_t>(packet.bytes().begin(), packet.bytes().end()), std::vector<std::uint8_t>{0x03});
}

TEST(Packet, SizeOfAVarUIntOrIdIsWhatWritingItTakes) {
  // The values lie on both sides of the 7, 14 and 28-bit group edges; 0x10000000 is the first that
  // needs five groups.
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
