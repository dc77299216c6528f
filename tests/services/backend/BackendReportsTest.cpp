/*
 * Checks that player reports are stored under the ticket's player and not the claimed one, that
 * repeats are rationed, and that the log route wants its token. Both routes take URL-encoded
 * forms, and the tests read the stored JSON back through server->store().
 */
#include "BackendFixture.h"

namespace backend_testing {
namespace {

using ReportsTest = BackendFixture;

class ReportsFixture : public BackendFixture {
 protected:
  // claimedSender goes into the form as the client's own word, for the backend to overrule.
  // Nothing is URL-encoded here, so the arguments must not contain & or =.
  Answer Report(const Player& sender, const std::string& target, const std::string& claimedSender = "someone") {
    const std::string form = "ReportID=cheating&ReportDescription=speed&SenderId=" + claimedSender +
                             "&SenderNickname=Ada&ReportTargetId=" + target + "&ReportTargetNickname=Bob";
    return Post("/Vornak/ReportUser", form, {{"X-Authorization", sender.Ticket}}, "application/x-www-form-urlencoded");
  }
};

TEST_F(ReportsFixture, TheSenderIsTheTicketsPlayerAndReportsAreRationed) {
  const Player ada = Login("Ada");
  const Player bob = Login("Bob");
  ASSERT_EQ(Report(ada, bob.PlayFabId, bob.PlayFabId).status, 200);
  const std::vector<std::string> stored = server->store().Reports(bob.PlayFabId);
  ASSERT_EQ(stored.size(), 1u);
  const json fields = json::parse(stored[0]);
  EXPECT_EQ(fields["SenderId"], ada.PlayFabId);  // the forged sender is replaced
  EXPECT_EQ(fields["ReportID"], "cheating");
  EXPECT_EQ(server->store().LogLines("UserReport").size(), 1u);

  EXPECT_EQ(Report(ada, bob.PlayFabId).status, 429);  // one per target an hour
  // T0 to T3 bring the accepted reports to 1 + 4 = 5. The refused repeat before them was not
  // counted, or T3 would already be the sixth.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Report(ada, "T" + std::to_string(i)).status, 200);
  EXPECT_EQ(Report(ada, "T9").status, 429);  // five in ten minutes
  now += 601;
  EXPECT_EQ(Report(ada, "T9").status, 200);
  EXPECT_EQ(Post("/Vornak/ReportUser", "ReportTargetId=x", {}, "application/x-www-form-urlencoded").status, 401);
  EXPECT_EQ(Report(bob, "").status, 400);

  // Bob's form claims to be from "Ada": the report names Bob's account.
  ASSERT_TRUE(server->store().SetDisplayName(bob.PlayFabId, "Bobby"));
  ASSERT_EQ(Report(bob, ada.PlayFabId).status, 200);
  const std::vector<std::string> aboutAda = server->store().Reports(ada.PlayFabId);
  ASSERT_EQ(aboutAda.size(), 1u);
  EXPECT_EQ(json::parse(aboutAda[0])["SenderNickname"], "Bobby");
}

TEST_F(ReportsTest, TheLogRouteNeedsItsToken) {
  const char* form = "LEVEL=Error&Message=boom";
  EXPECT_EQ(Post("/inputs/wrong/tag/Mobile", form, {}, "application/x-www-form-urlencoded").status, 403);
  // One character short of the accepted token: a matching beginning is not enough.
  EXPECT_EQ(Post("/inputs/log-toke/tag/Mobile", form, {}, "application/x-www-form-urlencoded").status, 403);
  EXPECT_EQ(Post("/inputs/log-token/tag/Mobile", form, {}, "application/x-www-form-urlencoded").status, 200);
  const std::vector<std::string> lines = server->store().LogLines("Mobile");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(json::parse(lines[0])["Message"], "boom");
}

}  // namespace
}  // namespace backend_testing
