/*
 * Pins down the byte layout of the online tokens: a class id byte, then little-endian content in
 * which lists and texts are led by a count. Expected blocks are put together by hand from small
 * byte helpers and compared with what the writers give; other blocks are decoded, among them some
 * with impossible counts. Class ids come from a shared registry, so the fixture refills it for
 * each test. The fire tests also replace clock functions that are static on their token, so what
 * one test sets stays in force until another sets it again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/net/Packet.h"
#include "engine/net/ProtocolToken.h"
#include "online/ByteArrayProtocolToken.h"
#include "online/ConnectProtocolToken.h"
#include "online/FireSpreadToken.h"
#include "online/ProtocolTokenRegistration.h"
#include "online/ULongListToken.h"
#include "online/UpgradeCollectionToken.h"
#include "online/Vector3ListToken.h"
#include "online/VornakRoomProtocolToken.h"
#include "online/VoxelPositionsToken.h"

using namespace engine::net;

namespace {

// The tests write the ids 1 to 8 as plain bytes, so each one needs a registry filled from empty in
// the fixed order.
class ProtocolTokensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProtocolTokenRegistry::Clear();
    ProtocolTokenRegistration::RegisterAll();
  }
  void TearDown() override { ProtocolTokenRegistry::Clear(); }

  // Goes through the registry like a received token: the class id in the bytes picks the type to
  // build, and the cast then proves it was T. The checks are EXPECT because ASSERT needs a
  // function that returns void.
  template <class T>
  static std::shared_ptr<T> RoundTrip(const T& token) {
    TokenPtr out;
    EXPECT_TRUE(TokenFromBytes(TokenToBytes(token), out));
    auto typed = std::dynamic_pointer_cast<T>(out);
    EXPECT_NE(typed, nullptr);
    return typed;
  }
  // Decodes a block of class id + content; false when the reader refused it.
  static bool Decode(std::vector<std::uint8_t> block, TokenPtr& out) { return TokenFromBytes(block, out) && out; }
};

// Spells out the little-endian bytes without using the packet code under test. The cast to
// unsigned keeps the shifts well defined for negative values: -1 becomes ff ff ff ff, and
// 0x01020304 becomes 4, 3, 2, 1.
std::vector<std::uint8_t> Le32(std::int32_t v) {
  const auto u = static_cast<std::uint32_t>(v);
  return {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8), static_cast<std::uint8_t>(u >> 16),
          static_cast<std::uint8_t>(u >> 24)};
}

// In the calls below a braced {3} is a vector holding the one byte 3, not three zero bytes,
// because braces prefer the element list constructor.
std::vector<std::uint8_t> Cat(std::initializer_list<std::vector<std::uint8_t>> parts) {
  std::vector<std::uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Stands in for a voxel frame; the token's constructor needs nothing more than GetArrayIndex. X
// runs fastest, then Y, then Z, so one step in Z is 4 * 3 = 12 indices.
struct FakeFrame {
  int XSize = 4, YSize = 3;
  int GetArrayIndex(int x, int y, int z) const { return x + XSize * (y + YSize * z); }
};
struct Point {
  int X, Y, Z;
};
struct UpgradeTypeAndLevel {
  int UpgradeType;
  int Level;
};

// The id is the first byte of every block, so a changed registration order changes the bytes two
// peers exchange. The expected numbers are written out here so that such a change fails.
TEST_F(ProtocolTokensTest, ClassIdsFollowTheFixedRegistrationOrder) {
  EXPECT_EQ(ProtocolTokenRegistry::Count(), 8);
  const std::pair<std::unique_ptr<IProtocolToken>, int> cases[] = {
      {std::make_unique<VornakRoomProtocolToken>(), 1}, {std::make_unique<ConnectProtocolToken>(), 2},
      {std::make_unique<VoxelPositionsToken>(), 3},     {std::make_unique<UpgradeCollectionToken>(), 4},
      {std::make_unique<FireSpreadToken>(), 5},         {std::make_unique<Vector3ListToken>(), 6},
      {std::make_unique<ULongListToken>(), 7},          {std::make_unique<ByteArrayProtocolToken>(), 8},
  };
  for (const auto& [token, id] : cases) EXPECT_EQ(ProtocolTokenRegistry::IdOf(*token), id);
}

TEST_F(ProtocolTokensTest, LayoutsAreByteForByte) {
  // 17 bytes in all: the id, a count of 3 and three indices of four bytes. The last index has four
  // different bytes, which shows their order.
  VoxelPositionsToken voxels({7, -1, 0x01020304});
  EXPECT_EQ(TokenToBytes(voxels), Cat({{3}, Le32(3), Le32(7), Le32(-1), {4, 3, 2, 1}}));

  // The request type travels as its number, 10, in four bytes. A text has a two-byte count before
  // its characters, so the unset ChallengeID still takes the two zero bytes at the end.
  ConnectProtocolToken connect;
  connect.GameRequestType = GameRequestType::CoopChallengeInviteJoin;
  connect.Exclusivity = 2;
  connect.MatchMakingTicket = "ab";
  EXPECT_EQ(TokenToBytes(connect), Cat({{2}, Le32(10), Le32(2), {2, 0, 'a', 'b'}, {0, 0}}));

  UpgradeCollectionToken upgrades;
  upgrades.UpgradeCollection = {{UpgradeType::KickUnlock, 2}};
  EXPECT_EQ(TokenToBytes(upgrades), Cat({{4}, Le32(1), Le32(5), Le32(2)}));

  ULongListToken ids({0x1122334455667788ull});
  EXPECT_EQ(TokenToBytes(ids), Cat({{7}, Le32(1), {0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11}}));

  ByteArrayProtocolToken bytes({9, 8});
  EXPECT_EQ(TokenToBytes(bytes), Cat({{8}, Le32(2), {9, 8}}));

  // Floats are sent as their IEEE bits, low byte first: 1.0 is 0x3f800000 and -2.0 is 0xc0000000.
  Vector3ListToken points({engine::Vector3(1.0f, 0.0f, -2.0f)});
  EXPECT_EQ(TokenToBytes(points), Cat({{6}, Le32(1), {0, 0, 0x80, 0x3f}, {0, 0, 0, 0}, {0, 0, 0, 0xc0}}));

  VornakRoomProtocolToken room;
  EXPECT_EQ(TokenToBytes(room), Cat({{1}, {0, 0}}));
}

// Lists go through the packet in blocks: at any bit offset and on either side
// of a block's end, the bytes are those of one write per element.
TEST_F(ProtocolTokensTest, ListsInBlocksKeepTheOneWriteAnElementLayout) {
  // An index takes 4 bytes, so 63, 64 and 65 lie just below, at and just above 256 bytes. Zero
  // covers a list with no block at all, 200 one of several blocks.
  for (const int count : {0, 1, 63, 64, 65, 200}) {
    std::vector<std::int32_t> indices;
    // Starts at -5000 and goes on with 2919, so both signs occur and no two elements are equal; an
    // element lost, doubled or moved at a block's end shows up.
    for (int i = 0; i < count; ++i) indices.push_back(i * 7919 - 5000);
    const VoxelPositionsToken voxels(indices);
    Packet packet;
    // Three bits in front push all that follows off the byte boundary, so the writer can't get by
    // with copying whole bytes into place.
    packet.WriteBits(0x5, 3);
    WriteToken(packet, &voxels);
    Packet plain;
    plain.WriteBits(0x5, 3);
    // WriteToken puts a flag for a token being there before the class id, so the copy written by
    // hand needs both before the count.
    plain.WriteBool(true);
    plain.WriteByte(3);
    plain.WriteInt(count);
    for (const std::int32_t index : indices) plain.WriteInt(index);
    ASSERT_TRUE(packet.ok()) << count;
    EXPECT_TRUE(std::ranges::equal(packet.bytes(), plain.bytes())) << count << " indices";

    Packet in(packet.bytes());
    in.ReadBits(3);
    const auto read = std::dynamic_pointer_cast<VoxelPositionsToken>(ReadToken(in));
    ASSERT_NE(read, nullptr) << count;
    EXPECT_EQ(read->VoxelPositions, indices);
  }
  // Times are written relative to this clock. At zero the written value equals TimeToDestroy,
  // which the plain packet below relies on, and reading adds nothing to it.
  FireSpreadToken::CurrentTime = [] { return 0.0f; };
  // A burning voxel takes 16 bytes, three integers and a float, so 16 of them again make 256
  // bytes.
  for (const int count : {15, 16, 17, 40}) {
    FireSpreadToken fire;
    auto& burning = fire.FireSpreadDictionary[NetworkId(1, 4)][MechBodyPartID("Arm", 2)];
    for (int i = 0; i < count; ++i) {
      VoxelBeingDestroyed v;
      v.VoxelPoint = {i, -i, 3 * i};
      // Halves are exact in a float, so the times can be compared with EXPECT_EQ after the trip.
      v.TimeToDestroy = 0.5f * static_cast<float>(i);
      burning.push_back(v);
    }
    Packet packet;
    packet.WriteBits(0x1, 5);
    // Writes the content alone, with no flag and no class id, so the plain packet starts straight
    // with the number of robots.
    fire.Write(packet);
    Packet plain;
    plain.WriteBits(0x1, 5);
    plain.WriteInt(1);
    plain.WriteNetworkId(NetworkId(1, 4));
    plain.WriteInt(1);
    plain.WriteString("Arm");
    plain.WriteInt(2);
    plain.WriteInt(count);
    // The four values of one voxel stay together; the layout is not one list of points followed by
    // one of times.
    for (const auto& v : burning) {
      plain.WriteInt(v.VoxelPoint.X);
      plain.WriteInt(v.VoxelPoint.Y);
      plain.WriteInt(v.VoxelPoint.Z);
      plain.WriteFloat(v.TimeToDestroy);
    }
    ASSERT_TRUE(packet.ok()) << count;
    EXPECT_TRUE(std::ranges::equal(packet.bytes(), plain.bytes())) << count << " burning voxels";

    Packet in(packet.bytes());
    in.ReadBits(5);
    FireSpreadToken read;
    read.Read(in);
    ASSERT_TRUE(in.ok()) << count;
    const auto& got = read.FireSpreadDictionary.at(NetworkId(1, 4)).at(MechBodyPartID("Arm", 2));
    ASSERT_EQ(got.size(), burning.size());
    // The last voxel comes after every block's end, so a slip at any of them would reach it.
    EXPECT_EQ(got.back().VoxelPoint.Z, burning.back().VoxelPoint.Z);
    EXPECT_EQ(got.back().TimeToDestroy, burning.back().TimeToDestroy);
  }
}

TEST_F(ProtocolTokensTest, ContentsSurviveARoundTrip) {
  ConnectProtocolToken connect;
  connect.GameRequestType = GameRequestType::RandomAnyQuickMatch;
  connect.Exclusivity = -4;
  // The last two bytes are one UTF-8 character; text must come back byte for byte, also outside
  // ASCII.
  connect.MatchMakingTicket = "ticket-\xc3\xa9";
  connect.ChallengeID = "c1";
  auto c = RoundTrip(connect);
  EXPECT_EQ(c->GameRequestType, GameRequestType::RandomAnyQuickMatch);
  EXPECT_EQ(c->Exclusivity, -4);
  EXPECT_EQ(c->MatchMakingTicket, connect.MatchMakingTicket);
  EXPECT_EQ(c->ChallengeID, "c1");

  EXPECT_EQ(RoundTrip(Vector3ListToken({{1.5f, -2.25f, 3.0f}, {0, 0, 0}}))->VectorList.size(), 2u);
  // ~0ull has all 64 bits set and would not survive a narrower type on the way.
  EXPECT_EQ(RoundTrip(ULongListToken({1, ~0ull}))->LongList, (std::vector<std::uint64_t>{1, ~0ull}));
  EXPECT_EQ(RoundTrip(ByteArrayProtocolToken({1, 2, 3}))->ByteArray, (std::vector<std::uint8_t>{1, 2, 3}));

  // Empty collections and texts come back empty, not absent.
  EXPECT_TRUE(RoundTrip(VoxelPositionsToken())->VoxelPositions.empty());
  EXPECT_EQ(RoundTrip(VornakRoomProtocolToken())->VersionIdentifier, "");
}

// With the frame of 4 by 3, {1, 2, 0} gives 1 + 4 * 2 = 9, {0, 0, 1} gives 4 * 3 = 12 and {3, 0,
// 0} gives 3. The result stays 9, 12, 3; sorting would put the 3 first.
TEST_F(ProtocolTokensTest, VoxelIndicesComeFromTheFrameInCutOrder) {
  const std::vector<Point> cut = {{1, 2, 0}, {0, 0, 1}, {3, 0, 0}};
  VoxelPositionsToken token(cut, FakeFrame{});
  EXPECT_EQ(token.VoxelPositions, (std::vector<std::int32_t>{9, 12, 3}));
}

TEST_F(ProtocolTokensTest, UpgradesKeepTheLaterLevelOfARepeatedType) {
  // Type 3 comes twice, with level 1 and then 5, and ends as one entry with level 5.
  const std::vector<UpgradeTypeAndLevel> start = {{3, 1}, {4, 2}, {3, 5}};
  auto built = UpgradeCollectionToken::CreateFrom(start);
  using Upgrades = std::map<UpgradeType, int>;
  EXPECT_EQ(built->UpgradeCollection, (Upgrades{{UpgradeType::EnergyCapacity, 5}, {UpgradeType::EnergyRecharge, 2}}));

  TokenPtr out;
  // The count on the wire is of pairs, not of different types: two pairs are read and one entry is
  // left.
  ASSERT_TRUE(Decode(Cat({{4}, Le32(2), Le32(3), Le32(1), Le32(3), Le32(7)}), out));
  EXPECT_EQ(std::dynamic_pointer_cast<UpgradeCollectionToken>(out)->UpgradeCollection,
            (Upgrades{{UpgradeType::EnergyCapacity, 7}}));
}

// A type outside the known values (a newer or a corrupt peer) drops that entry only.
TEST_F(ProtocolTokensTest, UpgradesOfUnknownTypesAreSkipped) {
  TokenPtr out;
  // Types 50 and -1 are unknown, 17 is SwordUnlock. The level of a skipped type must still be
  // read, or the next pair would start four bytes early.
  ASSERT_TRUE(Decode(Cat({{4}, Le32(3), Le32(50), Le32(1), Le32(17), Le32(2), Le32(-1), Le32(4)}), out));
  EXPECT_EQ(std::dynamic_pointer_cast<UpgradeCollectionToken>(out)->UpgradeCollection,
            (std::map<UpgradeType, int>{{UpgradeType::SwordUnlock, 2}}));
}

// A peer that sends unknown types in every token cannot fill the log.
TEST_F(ProtocolTokensTest, SkippedUpgradeTypesAreToldAtMostOnceInAWhile) {
  engine::LogCapture log(true);
  for (int i = 0; i < 200; ++i) {
    TokenPtr out;
    // 400 skipped entries with 200 different high types, so a limit kept per type would not pass.
    ASSERT_TRUE(Decode(Cat({{4}, Le32(2), Le32(50 + i), Le32(1), Le32(-7), Le32(2)}), out));
  }
  // No warning at all is fine too, as the test before this one also skips types and may have used
  // up the one allowed for now.
  EXPECT_LE(log.Count(engine::LogType::Warning), 1u);
}

TEST_F(ProtocolTokensTest, ReadersRefuseImpossibleCounts) {
  // Each block starts with a registered class id, so the refusal has to come from the content's
  // reader. The count 0x7fffffff is also a trap for 32-bit sizes: times 8 bytes it wraps round to
  // -8, which would pass a plain "not too large" check.
  const std::vector<std::uint8_t> bad[] = {
      Cat({{3}, Le32(-1)}),          // negative
      Cat({{3}, Le32(2), Le32(1)}),  // more than the block holds
      Cat({{3}, Le32(100000)}),      // beyond any token
      Cat({{4}, Le32(1), Le32(2)}),  // half a pair
      Cat({{6}, Le32(1), Le32(0)}),  // a third of a point
      Cat({{7}, Le32(0x7fffffff)}),
      Cat({{8}, Le32(5), {1, 2}}),  // fewer bytes than the length
      Cat({{8}, Le32(-3)}),
      Cat({{5}, Le32(1), {1, 1}, Le32(1), {5, 0, 'a'}}),  // a part name longer than the block
      Cat({{5}, Le32(-2)}),
  };
  for (const auto& block : bad) {
    TokenPtr out;
    // The id is turned into an int because a uint8_t would be printed as a character.
    EXPECT_FALSE(Decode(block, out)) << "class " << int(block[0]) << " size " << block.size();
  }
}

TEST_F(ProtocolTokensTest, WritersRefuseTokensLargerThanAPeerAccepts) {
  ConnectProtocolToken connect;
  // The text alone just fits the limit; its count and the class id take the block over it. A
  // refused token gives an empty vector, not a shortened block.
  connect.MatchMakingTicket.assign(static_cast<std::size_t>(MaxTokenBytes()), 'x');
  EXPECT_TRUE(TokenToBytes(connect).empty());
  connect.MatchMakingTicket.assign(70000, 'x');  // beyond what a string's count can say
  EXPECT_TRUE(TokenToBytes(connect).empty());
  // The indices fill the limit to within three bytes, so the four-byte count is enough to exceed
  // it.
  VoxelPositionsToken voxels(std::vector<std::int32_t>(static_cast<std::size_t>(MaxTokenBytes() / 4), 1));
  EXPECT_TRUE(TokenToBytes(voxels).empty());
}

TEST_F(ProtocolTokensTest, FireTimesAreRelativeToEachPeersClock) {
  float clock = 100.0f;
  // Holds the local clock by reference, so the test can move time between writing and reading.
  FireSpreadToken::CurrentTime = [&] { return clock; };
  FireSpreadToken::TimeToEmitParticle = [] { return 0.25f; };

  FireSpreadToken sent;
  VoxelBeingDestroyed v;
  v.VoxelPoint = {1, 2, 3};
  // Sent as 102 - 100 = 2 seconds left; the receiver, at 5, must get 5 + 2 = 7.
  v.TimeToDestroy = 102.0f;  // due in 2 seconds
  sent.FireSpreadDictionary[NetworkId(1, 9)][MechBodyPartID("Head", 4)].push_back(v);
  sent.FireSpreadDictionary[NetworkId(1, 10)];  // a robot with no parts keeps its entry
  const auto block = TokenToBytes(sent);

  clock = 5.0f;  // the receiver's clock reads something else entirely
  TokenPtr out;
  ASSERT_TRUE(Decode(block, out));
  auto* fire = dynamic_cast<FireSpreadToken*>(out.get());
  ASSERT_NE(fire, nullptr);
  const auto& got = fire->FireSpreadDictionary;
  ASSERT_EQ(got.size(), 2u);
  const auto robot = got.find(NetworkId(1, 9));
  ASSERT_NE(robot, got.end());
  const auto part = robot->second.find(MechBodyPartID("Head", 4));
  ASSERT_NE(part, robot->second.end());
  const auto& voxels = part->second;
  ASSERT_EQ(voxels.size(), 1u);
  EXPECT_EQ(voxels[0].VoxelPoint.Z, 3);
  EXPECT_FLOAT_EQ(voxels[0].TimeToDestroy, 7.0f);
  // The emit time is not part of the block; the reader takes it from its own function, without
  // adding the clock.
  EXPECT_FLOAT_EQ(voxels[0].TimeToEmitParticle, 0.25f);
  EXPECT_EQ(got.count(NetworkId(1, 10)), 1u);

  // A broken read leaves an empty dictionary, not half of one.
  FireSpreadToken partial;
  // An entry from before the read, to show that a failed read clears old content too.
  partial.FireSpreadDictionary[NetworkId(2, 2)];
  // Starts after the class id, which Read does not expect, and ends two bytes early, in the middle
  // of the last four-byte value.
  Packet packet(std::span<const std::uint8_t>(block.data() + 1, block.size() - 3));
  partial.Read(packet);
  EXPECT_TRUE(partial.FireSpreadDictionary.empty());

  // The clock function refers to a local of this test, so it has to be replaced before the test
  // returns.
  FireSpreadToken::CurrentTime = [] { return 0.0f; };
  FireSpreadToken::TimeToEmitParticle = [] { return 0.0f; };
}

}  // namespace
