#include "online/ReportManager.h"

#include "BackendLoginFixture.h"

namespace {

using ReportManagerTest = backend_testing::BackendLoginFixture;

TEST_F(ReportManagerTest, AReportIsSentAsTheSignedInPlayerAndARefusalIsToldToTheMenu) {
  ASSERT_TRUE(Login());
  std::vector<bool> outcomes;
  // Waits for one more outcome than before the call, stepping the engine up to 500 times, so the
  // two reports below can't overlap.
  const auto send = [&](const std::string& target) {
    ReportManager::SendUserReport("cheating", "speed", "forged-sender", "Ada", target, "Bob",
                                  [&](bool sent) { outcomes.push_back(sent); });
    const std::size_t before = outcomes.size();
    for (int i = 0; i < 500 && outcomes.size() == before; ++i) {
      step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  };
  send("B0B0B0B0B0B0B0B0");
  send("B0B0B0B0B0B0B0B0");  // a second report of the same player within the hour
  // The backend refuses the repeat, and the caller hears of it as false.
  EXPECT_EQ(outcomes, (std::vector<bool>{true, false}));
  const std::vector<std::string> stored = server->store().Reports("B0B0B0B0B0B0B0B0");
  ASSERT_EQ(stored.size(), 1u);
  const nlohmann::json fields = nlohmann::json::parse(stored[0]);
  EXPECT_EQ(fields["SenderId"], MultiplayerLoginManager::GetLocalPlayFabID());
  EXPECT_EQ(fields["DeviceUID"], "No ID for console users");
  EXPECT_EQ(fields["Version"], "0.1.0");
  EXPECT_FALSE(fields.contains("LevelID")) << "no level manager, no level";
}

TEST(ReportFormTest, TheFormKeepsItsOrderAndOnlyTheContextThereIs) {
  const ReportManager::Form form = ReportManager::BuildForm("id", "why", "S", "Sam", "T", "Tom");
  // The form is compared by names in sequence, so a moved field fails as well as a missing one.
  std::vector<std::string> names;
  for (const auto& [name, value] : form) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"ReportID", "SenderId", "SenderNickname", "ReportDescription",
                                             "ReportTargetId", "ReportTargetNickname", "DeviceUID", "Platform"}));
}

}  // namespace
