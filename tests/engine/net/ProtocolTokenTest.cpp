/*
 * Sends protocol tokens through a bit-packed Packet and through plain byte blocks and checks that
 * both routes bring back an equal token. Both name the token's class by its registered id, so each
 * test calls RegisterTokens first. Bad or oversized input has to yield no token at all.
 */
#include "engine/net/ProtocolToken.h"

#include <gtest/gtest.h>

#include "TestTypes.h"

namespace engine::net {
namespace {

using testing::IntListToken;
using testing::NameToken;

TEST(ProtocolToken, ClassIdsAreTheRegistrationOrderFromOne) {
  testing::RegisterTokens();
  EXPECT_EQ(ProtocolTokenRegistry::IdOf(NameToken{}), 1);
  EXPECT_EQ(ProtocolTokenRegistry::IdOf(IntListToken{}), 2);
  EXPECT_EQ(ProtocolTokenRegistry::Register<NameToken>(), 1);  // registering again keeps the id
  EXPECT_EQ(ProtocolTokenRegistry::Create(3), nullptr);
}

TEST(ProtocolToken, FramingIsPresenceBitClassIdAndContent) {
  testing::RegisterTokens();
  Packet packet;
  WriteToken(packet, nullptr);
  IntListToken list;
  list.values = {7, -1};
  WriteToken(packet, &list);
  ASSERT_TRUE(packet.ok());
  // The null token costs its presence bit alone. The list costs a presence bit, 8 bits of class id
  // and three 32-bit ints (the count and two values), 106 bits in all.
  EXPECT_EQ(packet.bitPosition(), 1 + 1 + 8 + 32 * 3);

  Packet reader(packet.bytes());
  EXPECT_EQ(ReadToken(reader), nullptr);
  const TokenPtr read = ReadToken(reader);
  ASSERT_TRUE(reader.ok());
  auto* back = dynamic_cast<IntListToken*>(read.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->values, (std::vector<int>{7, -1}));
}

TEST(ProtocolToken, ByteBlocksRoundTripAndBadBlocksAreRejected) {
  testing::RegisterTokens();
  const NameToken name("Ticket-1");
  const auto bytes = TokenToBytes(name);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[0], 1);
  TokenPtr out;
  ASSERT_TRUE(TokenFromBytes(bytes, out));
  const auto* back = dynamic_cast<NameToken*>(out.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->name, "Ticket-1");

  EXPECT_TRUE(TokenFromBytes({}, out));  // no token
  EXPECT_EQ(out, nullptr);

  struct Case {
    const char* what;
    std::vector<std::uint8_t> block;
  };
  const std::vector<std::uint8_t> truncated(bytes.begin(), bytes.begin() + static_cast<long>(bytes.size() - 1));
  std::vector<std::uint8_t> unknown = bytes;
  // Byte 0 is the class id, and RegisterTokens hands out only 1 and 2.
  unknown[0] = 200;
  // The last block is class id 2 and a four-byte count with no values behind it, so any count
  // above zero must fail.
  const Case bad[] = {
      {"truncated", truncated},
      {"unknown class", unknown},
      {"oversized", std::vector<std::uint8_t>(static_cast<std::size_t>(MaxTokenBytes()) + 1, 1)},
      {"list count beyond the data", {2, 0xFF, 0xFF, 0, 0}},
  };
  for (const auto& c : bad) {
    EXPECT_FALSE(TokenFromBytes(c.block, out)) << c.what;
    EXPECT_EQ(out, nullptr) << c.what;
  }

  // The characters alone use up the cap, so the class id takes the block over it.
  NameToken huge(std::string(static_cast<std::size_t>(MaxTokenBytes()), 'x'));
  EXPECT_TRUE(TokenToBytes(huge).empty());  // larger than a token may be
}

TEST(ProtocolToken, TokensLargerThanTheCapFailThePacket) {
  testing::RegisterTokens();
  // The token is framed by hand, so the oversized string gets into a packet that is itself still
  // ok and the failure comes from ReadToken.
  Packet big(4096);
  big.WriteBool(true);
  big.WriteByte(1);
  big.WriteString(std::string(static_cast<std::size_t>(MaxTokenBytes()) + 10, 'a'));
  ASSERT_TRUE(big.ok());
  Packet reader(big.bytes(), 4096);
  EXPECT_EQ(ReadToken(reader), nullptr);
  EXPECT_TRUE(reader.failed());
}

}  // namespace
}  // namespace engine::net
