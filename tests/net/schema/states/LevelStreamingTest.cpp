// Level streaming over SendLevelDataEvent: how a level is cut into chunks,
// how chunks are rebuilt into a held level, and the bounds that refuse bad
// input without touching what is already held; host-only uploads on a server
// and the timeouts that end every wait.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/StringUtils.h"
#include "engine/net/LoopbackTransport.h"
#include "engine/net/NetProcessState.h"
#include "engine/net/NetSession.h"
#include "net/schema/NetworkInternal_User.h"
#include "online/MultiplayerLevelStreamingManager.h"
#include "online/MultiplayerPlayerInfoManager.h"

namespace {

using Manager = MultiplayerLevelStreamingManager;

std::vector<std::uint8_t> Bytes(std::size_t n) {
  std::vector<std::uint8_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(i * 7 + 3);
  return v;
}

// A level file; a long title of digits that pack poorly makes it span chunks.
std::string LevelText(const std::string& uploadID, int levelType, int titleDigits = 3) {
  std::string title;
  std::uint32_t x = 12345;
  for (int i = 0; i < titleDigits; ++i) {
    x = x * 1103515245u + 12345u;
    title += static_cast<char>('0' + (x >> 16) % 10);
  }
  // The workshop id is a number in the level record (0: none).
  return R"({"WorkshopUploadID":)" + (uploadID.empty() ? std::string("0") : uploadID) + R"(,"Title":")" + title +
         R"(","GeneratedUniqueID":"gen-1","LevelType":)" + std::to_string(levelType) + "}";
}

// Feeds every chunk of the zipped text; the result of the last one.
Manager::ChunkResult Stream(Manager& m, engine::net::NetConnection* from, const std::string& text) {
  Manager::ChunkResult last = Manager::ChunkResult::Refused;
  for (const auto& c : Manager::Chunkify(StringUtils::Zip(text)))
    last = m.ReceiveChunk(from, c.ChunkSize, c.ChunkIndex, c.TotalSize, c.Complete, &c.Bytes);
  return last;
}

TEST(LevelStreamingTest, LevelsAreCutIntoSixHundredByteChunks) {
  struct Case {
    std::size_t size;
    std::vector<std::size_t> lengths;
  };
  const Case cases[] = {
      {1200, {600, 600}}, {1201, {600, 600, 1}}, {1800, {600, 600, 600}}, {601, {600, 1}}, {5, {5}}, {0, {}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const auto data = Bytes(c.size);
    const auto chunks = Manager::Chunkify(data);
    ASSERT_EQ(chunks.size(), c.lengths.size());
    std::vector<std::uint8_t> joined;
    for (std::size_t i = 0; i < chunks.size(); ++i) {
      EXPECT_EQ(chunks[i].ChunkSize, 600);
      EXPECT_EQ(chunks[i].ChunkIndex, static_cast<int>(i));
      EXPECT_EQ(chunks[i].TotalSize, static_cast<int>(c.size));
      EXPECT_EQ(chunks[i].Complete, i + 1 == chunks.size());
      EXPECT_EQ(chunks[i].Bytes.size(), c.lengths[i]);
      joined.insert(joined.end(), chunks[i].Bytes.begin(), chunks[i].Bytes.end());
    }
    EXPECT_EQ(joined, data);
  }
}

// Off the network (a client's view): a whole last-bot-standing level is held
// under its workshop id, described and handed on; the waiting download ends.
TEST(LevelStreamingTest, AWholeLevelIsHeldDescribedAndEndsTheDownload) {
  Manager m;
  int completions = 0;
  m.RequestDownloadFromServer("123456789012", [&] { ++completions; });  // no network: nothing is sent
  EXPECT_TRUE(m.IsWaitingForServerToSendLevel());
  std::vector<LevelDescription> added;
  m.LevelAdded = [&](const LevelDescription& d) { added.push_back(d); };

  const std::string text = LevelText("123456789012", 1, 4000);
  ASSERT_GT(Manager::Chunkify(StringUtils::Zip(text)).size(), 1u);
  EXPECT_EQ(Stream(m, nullptr, text), Manager::ChunkResult::LevelReceived);
  EXPECT_TRUE(m.HasLevelData(123456789012ull));
  EXPECT_EQ(m.GetLevelJSON("123456789012"), text);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(m.IsWaitingForServerToSendLevel());
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].LevelID, "123456789012");
  EXPECT_TRUE(added[0].IsStreamedMultiplayerLevel);
  EXPECT_TRUE(added[0].LevelJSONPath.empty());
  EXPECT_TRUE(added[0].LevelTags.empty());
  EXPECT_EQ(added[0].GeneratedUniqueID, "gen-1");
  EXPECT_EQ(added[0].LevelEditorDifficultyIndex, 0);
  EXPECT_EQ(m.OpenTransferCount(), 0);

  // A second level runs no completion that was already used.
  EXPECT_EQ(Stream(m, nullptr, LevelText("7", 1)), Manager::ChunkResult::LevelReceived);
  EXPECT_EQ(completions, 1);
}

TEST(LevelStreamingTest, GetLevelJSONFailsForLevelsNotHeld) {
  Manager m;
  for (const char* id : {"42", "abc", "", "-1", "99999999999999999999999"}) {
    try {
      m.GetLevelJSON(id);
      ADD_FAILURE() << id;
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), std::string("MultiplayerLevelStreamingManager can't find level: ") + id);
    }
  }
}

TEST(LevelStreamingTest, ALevelOfAnotherTypeIsNeitherHeldNorAdded) {
  Manager m;
  int completions = 0;
  m.RequestDownloadFromServer("5", [&] { ++completions; });
  EXPECT_EQ(Stream(m, nullptr, LevelText("5", 0)), Manager::ChunkResult::Refused);
  EXPECT_EQ(m.LastError(), "Only LastBotStanding levels can be streamed right now!");
  EXPECT_FALSE(m.HasLevelData(5));
  EXPECT_TRUE(m.StreamedLevels().empty());
  EXPECT_EQ(completions, 0);
}

// Bounded input: each bad chunk is refused, drops only the transfer it
// belonged to, and leaves held levels alone.
TEST(LevelStreamingTest, OutOfBoundsChunksAreRefusedCleanly) {
  Manager m;
  ASSERT_EQ(Stream(m, nullptr, LevelText("9", 1)), Manager::ChunkResult::LevelReceived);
  const std::string held = m.GetLevelJSON("9");
  const std::vector<std::uint8_t> chunk(600, 1), shortChunk(10, 1), tooLong(601, 1);
  struct Case {
    const char* what;
    int chunkSize, chunkIndex, totalSize;
    const std::vector<std::uint8_t>* bytes;
  };
  const int cap = static_cast<int>(Manager::MaxTransferBytes());
  const Case cases[] = {
      {"chunk size not 600", 500, 0, 1000, &shortChunk},
      {"chunk size 0", 0, 0, 1000, &shortChunk},
      {"negative index", 600, -1, 1000, &shortChunk},
      {"chunk past the total", 600, 1, 1000, &chunk},
      {"index overflow", 600, 0x7fffffff, 1000, &shortChunk},
      {"chunk longer than the chunk size", 600, 0, 2000, &tooLong},
      {"total zero", 600, 0, 0, &shortChunk},
      {"negative total", 600, 0, -5, &shortChunk},
      {"total above the cap", 600, 0, cap + 1, &chunk},
      {"no bytes", 600, 0, 1000, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(m.ReceiveChunk(nullptr, c.chunkSize, c.chunkIndex, c.totalSize, false, c.bytes),
              Manager::ChunkResult::Refused)
        << c.what;
    EXPECT_EQ(m.OpenTransferCount(), 0) << c.what;
  }
  // A chunk of a different total while a transfer runs belongs to no transfer.
  EXPECT_EQ(m.ReceiveChunk(nullptr, 600, 0, 1200, false, &chunk), Manager::ChunkResult::Accepted);
  EXPECT_EQ(m.ReceiveChunk(nullptr, 600, 1, 1800, false, &chunk), Manager::ChunkResult::Refused);
  EXPECT_EQ(m.OpenTransferCount(), 0);
  // Bytes that are not a gzip stream, or not a level, complete nothing.
  EXPECT_EQ(m.ReceiveChunk(nullptr, 600, 0, 10, true, &shortChunk), Manager::ChunkResult::Refused);
  EXPECT_EQ(Stream(m, nullptr, "not json"), Manager::ChunkResult::Refused);
  EXPECT_EQ(Stream(m, nullptr, LevelText("", 1)), Manager::ChunkResult::Refused);
  EXPECT_EQ(m.GetLevelJSON("9"), held);
  EXPECT_EQ(m.StreamedLevels().size(), 1u);
}

TEST(LevelStreamingTest, InflatingPastTheUnpackCapIsRefused) {
  Manager m;
  const std::size_t before = StringUtils::MaxUnzippedBytes();
  StringUtils::SetMaxUnzippedBytes(64);
  EXPECT_EQ(Stream(m, nullptr, LevelText("3", 1) + std::string(200, ' ')), Manager::ChunkResult::Refused);
  StringUtils::SetMaxUnzippedBytes(before);
  EXPECT_FALSE(m.HasLevelData(3));
}

TEST(LevelStreamingTest, EveryWaitEndsAfterTheTimeout) {
  Manager m;
  std::vector<std::string> missing;
  m.RequestDownloadFromServer(
      "77", [] { FAIL() << "a timed-out download completes nothing"; },
      [&](const std::string& levelID) { missing.push_back(levelID); });
  m.SendLevelToServer(LevelText("77", 1));  // off the network nothing is sent and nothing answers
  EXPECT_TRUE(m.IsSendingLevelToServer());
  const std::vector<std::uint8_t> chunk(600, 1);
  ASSERT_EQ(m.ReceiveChunk(nullptr, 600, 0, 5000, false, &chunk), Manager::ChunkResult::Accepted);
  m.AdvanceTime(Manager::TransferTimeoutSeconds() - 1.0f);
  EXPECT_TRUE(m.IsWaitingForServerToSendLevel());
  EXPECT_EQ(m.OpenTransferCount(), 1);
  m.AdvanceTime(1.0f);
  EXPECT_FALSE(m.IsWaitingForServerToSendLevel());
  EXPECT_EQ(missing, (std::vector<std::string>{"77"})) << "the waiting side hears which level never came, once";
  EXPECT_FALSE(m.IsSendingLevelToServer());
  EXPECT_EQ(m.OpenTransferCount(), 0);
  // The late last chunk starts nothing: it belongs to no transfer and is refused as outside a level of its own.
  const std::vector<std::uint8_t> tail(200, 1);
  EXPECT_EQ(m.ReceiveChunk(nullptr, 600, 8, 5000, true, &tail), Manager::ChunkResult::Refused);
}

TEST(LevelStreamingTest, WorkshopIdsParseOnlyAsPlainDecimals) {
  const std::pair<const char*, bool> cases[] = {{"0", true},
                                                {"18446744073709551615", true},
                                                {"18446744073709551616", false},
                                                {"", false},
                                                {"+1", false},
                                                {" 1", false},
                                                {"1e3", false},
                                                {"-0", false}};
  for (const auto& [text, ok] : cases) {
    std::uint64_t id = 0;
    EXPECT_EQ(Manager::TryParseWorkshopID(text, id), ok) << text;
  }
}

// On a server, over a loopback network with two clients: uploads are taken
// only from the host's connection and only for levels the host announced;
// held levels are streamed back on request.
class LevelStreamingServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetworkInternal_User::Install();
    ASSERT_TRUE(server.StartServer(network.CreateEndpoint(), kPort));
    for (auto* c : {&hostClient, &otherClient}) {
      ASSERT_TRUE(c->StartClient(network.CreateEndpoint()));
      c->Connect("loopback", kPort);
      for (int i = 0; i < 600 && !c->IsConnected(); ++i)
        for (auto* s : {&server, &hostClient, &otherClient}) {
          engine::net::NetSession::Scope scope(*s);
          s->Tick();
        }
      ASSERT_TRUE(c->IsConnected());
    }
    ASSERT_EQ(server.connections().size(), 2u);
    host = server.connections()[0];
    other = server.connections()[1];
    hostRecord.SetPlayFabID("HOST");
    hostRecord.SetIsHost(true);
    otherRecord.SetPlayFabID("OTHER");
    MultiplayerPlayerInfoManager::AddPlayerInfoState(&hostRecord);
    MultiplayerPlayerInfoManager::AddPlayerInfoState(&otherRecord);
    MultiplayerPlayerInfoManager::BindConnection(*host, "HOST");
    MultiplayerPlayerInfoManager::BindConnection(*other, "OTHER");
  }
  void TearDown() override {
    MultiplayerPlayerInfoManager::Clear();
    for (auto* s : {&otherClient, &hostClient, &server}) s->Shutdown();
    engine::net::ClearProcessNetworkState();
  }
  static constexpr std::uint16_t kPort = 27141;
  engine::net::LoopbackNetwork network{14};
  engine::net::NetSession server, hostClient, otherClient;
  engine::net::NetConnection* host = nullptr;
  engine::net::NetConnection* other = nullptr;
  PlayerInfoState hostRecord{PlayerInfoState_Meta::Instance()};
  PlayerInfoState otherRecord{PlayerInfoState_Meta::Instance()};
};

TEST_F(LevelStreamingServerTest, UploadsOnlyFromTheHostAndOnlyOfAnnouncedLevels) {
  engine::net::NetSession::Scope scope(server);
  Manager m;
  m.SetAnnouncedUploadIDs({11, 12});
  EXPECT_EQ(Stream(m, other, LevelText("11", 1)), Manager::ChunkResult::Refused);
  EXPECT_EQ(Stream(m, nullptr, LevelText("11", 1)), Manager::ChunkResult::Refused);  // no connection: no host
  EXPECT_EQ(Stream(m, host, LevelText("13", 1)), Manager::ChunkResult::Refused);     // not announced
  EXPECT_FALSE(m.HasLevelData(11));
  EXPECT_FALSE(m.HasLevelData(13));
  EXPECT_EQ(Stream(m, host, LevelText("11", 1)), Manager::ChunkResult::LevelReceived);
  EXPECT_TRUE(m.HasLevelData(11));
  // Held levels go back to whoever asks for them by number; other ids get nothing.
  EXPECT_TRUE(m.AnswerDownloadRequest("11", other));
  EXPECT_FALSE(m.AnswerDownloadRequest("12", other));
  EXPECT_FALSE(m.AnswerDownloadRequest("eleven", other));
}

TEST_F(LevelStreamingServerTest, TransfersOfTwoConnectionsDoNotMix) {
  engine::net::NetSession::Scope scope(server);
  Manager m;
  m.SetAnnouncedUploadIDs({21});
  otherRecord.SetIsHost(true);  // hosts of two platforms
  const auto a = Manager::Chunkify(StringUtils::Zip(LevelText("21", 1, 4000)));
  const std::vector<std::uint8_t> noise(600, 0xEE);
  ASSERT_GT(a.size(), 1u);
  for (std::size_t i = 0; i + 1 < a.size(); ++i)
    EXPECT_EQ(m.ReceiveChunk(host, 600, a[i].ChunkIndex, a[i].TotalSize, false, &a[i].Bytes),
              Manager::ChunkResult::Accepted);
  EXPECT_EQ(m.ReceiveChunk(other, 600, 0, 4000, false, &noise), Manager::ChunkResult::Accepted);
  EXPECT_EQ(m.OpenTransferCount(), 2);
  const auto& last = a.back();
  EXPECT_EQ(m.ReceiveChunk(host, 600, last.ChunkIndex, last.TotalSize, true, &last.Bytes),
            Manager::ChunkResult::LevelReceived);
  EXPECT_EQ(m.OpenTransferCount(), 1);
}

}  // namespace
