/*
 * Takes the streamer's login through a fake chat server, from the credential checks to welcome,
 * refusal, timeout and logout, and then covers reply routing and the upgrade of stored settings.
 * The fixture collects outcomes in `successes` and `failures`, and the tests step the game and
 * pump the server until one arrives. After a failure the manager must be idle with its chat
 * closed, or the next login could not start.
 */
#include "streaming/TwitchManager.h"

#include <gtest/gtest.h>

#include "streaming/StreamingFixture.h"

class TwitchManagerTest : public StreamingFixture {};

TEST_F(TwitchManagerTest, ALoginWithCapitalsUsesItsLowerCase) {
  LogInAsAnn();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(twitch->GetUserName(), "ann");
  EXPECT_EQ(twitch->GetStreamerName(), "ann");
  EXPECT_EQ(twitch->CurrentChannelName(), "ann");
  EXPECT_EQ(twitch->GetOauthToken(true), "oauth:abc");
  EXPECT_EQ(twitch->GetOauthToken(false), "abc");
  twitch->SendChatMessage("hello chat");
  EXPECT_EQ(AwaitPosted(1), std::vector<std::string>{"hello chat"});
}

// The credentials are set without a login, and the token has no "oauth:" in front. Cutting a fixed
// six characters would leave "def123".
TEST_F(TwitchManagerTest, TheTokenPrefixIsCutOnlyWhenPresent) {
  Initialize();
  chat->Chat().SetCredentials("ann", "abcdef123");
  EXPECT_EQ(twitch->GetOauthToken(false), "abcdef123");
}

TEST_F(TwitchManagerTest, ServerRefusalsBecomeFailuresAndLeaveItIdle) {
  struct Case {
    const char* line;
    const char* failure;
  };
  const Case cases[] = {
      {":tmi NOTICE * :Login authentication failed", "WRONG TOKEN!"},
      {":tmi NOTICE * :Improperly formatted auth", "INVALID TOKEN!"},
      {":tmi 001 someoneelse :Welcome", "USERNAME / TOKEN MISMATCH!"},
      {":tmi NOTICE * :The server is on fire", "CONNECTION ERROR"},
  };
  Initialize();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    failures.clear();
    // The wait for JOIN below would otherwise be satisfied by the previous case's line, and the
    // refusal would be sent before the new login had got that far.
    server.client.lines.clear();
    twitch->LogIn("ann", "oauth:abc");
    ASSERT_TRUE(Run([this] { return server.client.Saw("JOIN #ann"); }));
    // Chat lines end in CR LF, so the refusal is complete only with both characters. A notice with
    // unknown wording falls back to the general connection error.
    server.client.Send(std::string(c.line) + "\r\n");
    ASSERT_TRUE(Run([this] { return !failures.empty(); }));
    EXPECT_EQ(failures, std::vector<std::string>{c.failure});
    EXPECT_FALSE(twitch->IsConnected());
    EXPECT_FALSE(twitch->IsAttemptingConnection());
    EXPECT_FALSE(chat->Chat().IsOpen());
  }
}

// A space in the name, a space in the token and a token with bytes outside ASCII are each refused.
// The ten rounds give a connection time to show up, so that 0 accepted means none was tried.
TEST_F(TwitchManagerTest, CredentialsAreCheckedBeforeAnythingIsSent) {
  Initialize();
  twitch->LogIn("ann smith", "oauth:abc");
  twitch->LogIn("ann", "oauth:a b");
  twitch->LogIn("ann", "oauth:\xc3\xa9");
  for (int i = 0; i < 10; ++i) step(1), server.Pump();
  EXPECT_EQ(failures, (std::vector<std::string>{"INVALID USERNAME", "INVALID TOKEN!", "INVALID TOKEN!"}));
  EXPECT_EQ(server.accepted, 0);
}

TEST_F(TwitchManagerTest, ASilentServerTimesOutOnce) {
  Initialize();
  twitch->LogIn("ann", "oauth:abc");
  // The limit lies between 19.5 and 20.5 seconds. The further 25 seconds are longer than a whole
  // timeout, so a timer left running would report a second failure.
  stepSeconds(19.5);
  EXPECT_TRUE(failures.empty());
  stepSeconds(1.0);
  EXPECT_EQ(failures, std::vector<std::string>{"CONNECTION TIMEOUT"});
  EXPECT_FALSE(chat->Chat().IsOpen());
  stepSeconds(25.0);
  EXPECT_EQ(failures.size(), 1u);
}

TEST_F(TwitchManagerTest, WithoutTheExtensionTheWelcomeFailsAndTheNextLoginConnectsAnew) {
  Initialize();
  // The fixture's `extension` pointer must not be used after this.
  engine::DestroyImmediate(extension);
  twitch->LogIn("ann", "oauth:abc");
  ASSERT_TRUE(Run([this] { return server.client.Saw("JOIN #ann"); }));
  server.client.Send(":tmi 001 ann :Welcome\r\n");
  ASSERT_TRUE(Run([this] { return !failures.empty(); }));
  EXPECT_EQ(failures, std::vector<std::string>{"CONNECTION ERROR"});
  EXPECT_FALSE(chat->Chat().IsOpen());
  server.client.lines.clear();
  twitch->LogIn("ann", "oauth:abc");
  // A second accepted connection shows that the login opened a new one and did not reuse the
  // failed one.
  EXPECT_TRUE(Run([this] { return server.accepted == 2 && server.client.Saw("PASS oauth:abc"); }));
}

TEST_F(TwitchManagerTest, LoggingOutWhileIdleTouchesNothing) {
  Initialize();
  twitch->LogOut();
  EXPECT_FALSE(chat->Chat().IsOpen());
  LogInAsAnn();
  twitch->LogOut();
  EXPECT_FALSE(twitch->IsConnected());
  EXPECT_FALSE(chat->Chat().IsOpen());
}

namespace {
// Opens up two inherited fields: Replay sets the viewer whose request is being replayed, and
// LastResponse reads the answer given to that viewer.
class ReplayingExtension : public TwitchExtensionManager {
 public:
  void Replay(const std::string& viewer) { _lastMessageUser = viewer; }
  const std::string& LastResponse() const { return _lastResponse; }
};
}  // namespace

TEST_F(TwitchManagerTest, RepliesToAReplayedRequestGoToTheExtension) {
  engine::DestroyImmediate(extension);
  auto* replaying = engine::GameObject::Create("Bridge")->AddComponent<ReplayingExtension>();
  // With one message per window and a threshold of 0, "one" fills the window and "two" stays
  // pending, which already counts as high traffic.
  throttling->ItemsPer = 1;
  throttling->ThresholdForHighTrafficMode = 0;
  LogInAsAnn();
  twitch->EnqueueChatMessage("one");
  twitch->EnqueueChatMessage("two");  // the window is busy from here on
  ASSERT_TRUE(throttling->IsHighTrafficMode());
  replaying->Replay("cy");
  twitch->EnqueueChatMessageIfLowTraffic("Bet Placed!");
  EXPECT_EQ(replaying->LastResponse(), "Bet Placed!");
  EXPECT_EQ(throttling->GetPendingCount(), 1);
  // With no viewer being replayed, a low-traffic message has nowhere to go and is discarded. The
  // pending count of 1 is still "two".
  replaying->Replay("");
  twitch->EnqueueChatMessageIfLowTraffic("dropped");
  EXPECT_EQ(throttling->GetPendingCount(), 1);
}

TEST_F(TwitchManagerTest, OldRecordsGainTheNewDefaultsOnce) {
  TwitchData old;
  old.AudienceVotesOnUpgrades = false;
  old.SubscribersGuaranteedSelection = 0.25f;
  old.CoinsEarnedPerMinute = 3;
  ASSERT_TRUE(repository->StoreRecord(old, "TwitchData"));
  // The defaults are read during Initialize, so they have to be set before it.
  twitch->DefaultModsCanAdmin = true;
  twitch->DefaultEliteBotsCostBits = true;
  Initialize();
  const TwitchData& data = twitch->Data();
  // The stored 3 is replaced by the new default, while the two choices checked further down keep
  // their stored values.
  EXPECT_EQ(data.CoinsEarnedPerMinute, 10);
  EXPECT_EQ(data.NewViewerStartingCoins, 100);
  EXPECT_TRUE(data.ModsCanAdmin);
  EXPECT_TRUE(data.EliteBotsCostBits);
  EXPECT_FALSE(data.AudienceVotesOnUpgrades);
  EXPECT_FLOAT_EQ(data.SubscribersGuaranteedSelection, 0.25f);
  TwitchData saved;
  ASSERT_TRUE(repository->LoadRecord("TwitchData", saved));
  EXPECT_TRUE(saved.HasMigratedTwitchSettings && saved.HasMigratedTwitchSettings02 &&
              saved.HasMigratedTwitchSettings03);
  // The setter must write through to the repository, and 7 must survive there now that the
  // migration flags are set.
  twitch->SetCoinsEarnedPerMinute(7);
  ASSERT_TRUE(repository->LoadRecord("TwitchData", saved));
  EXPECT_EQ(saved.CoinsEarnedPerMinute, 7);
}
