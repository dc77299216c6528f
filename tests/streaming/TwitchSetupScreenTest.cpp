#include "streaming/TwitchSetupScreen.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "engine/CredentialStore.h"
#include "engine/LogCapture.h"
#include "engine/Paths.h"
#include "engine/Preferences.h"
#include "engine/ui/Canvas.h"
#include "streaming/StreamingFixture.h"
#include "streaming/TwitchEnemySettingsMenu.h"
#include "streaming/TwitchLoginScreen.h"
#include "ui/settings/SettingsManager.h"
#include "ui/widgets/SmallWidgets.h"

// The setup screen under a canvas, logging in through the scripted chat
// server, with its preferences and credentials in a folder of its own.
class TwitchSetupScreenTest : public StreamingFixture {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "vornak-setup-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::Paths::SetPersistentDataPath(folder);
    engine::Preferences::Reload();
    StreamingFixture::SetUp();
    Initialize();
    engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    screen = TwitchSetupScreen::Create(canvas);
    login = screen->LoginScreen.get();
  }
  void TearDown() override {
    StreamingFixture::TearDown();
    engine::Paths::SetPersistentDataPath("");
    engine::Preferences::Reload();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }

  // Types the fields and clicks the button; the scripted server welcomes the login.
  void LogIn(const std::string& name, const std::string& token, bool saveLogin) {
    login->UsernameInput->SetText(name);
    login->AuthTokenInput->SetText(token);
    login->SaveLoginToggle->SetIsOn(saveLogin);
    login->OnLoginClicked();
    ASSERT_TRUE(Run([this] { return server.client.Saw("JOIN #ann"); }));
    server.client.Send(":tmi 001 ann :Welcome\r\n");
    ASSERT_TRUE(Run([this] { return twitch->IsConnected(); }));
  }

  std::string folder;
  TwitchSetupScreen* screen = nullptr;
  TwitchLoginScreen* login = nullptr;
};

TEST_F(TwitchSetupScreenTest, EmptyFieldsAreRefusedOnThePage) {
  screen->Show();
  ASSERT_TRUE(login->gameObject()->activeSelf());
  EXPECT_FALSE(screen->IsSettingsPageShown());
  EXPECT_TRUE(login->UsernameInput->isFocused());  // nothing remembered: the name field has the focus
  login->OnLoginClicked();
  EXPECT_EQ(login->FailureHeadline(), "INVALID USERNAME");
  EXPECT_EQ(login->FailureTip(), "Your username field is empty.");
  login->UsernameInput->SetText("ann");
  login->OnLoginClicked();
  EXPECT_EQ(login->FailureHeadline(), "INVALID AUTH TOKEN");
  EXPECT_EQ(login->FailureTip(), "Your auth token field is empty.");
  EXPECT_FALSE(twitch->IsAttemptingConnection());
  // A refusal by the chat server shows its texts and leaves the fields as typed.
  login->AuthTokenInput->SetText("oauth:wrong");
  login->OnLoginClicked();
  EXPECT_TRUE(login->LoadingSpinner->activeSelf());
  EXPECT_FALSE(login->LoginButton->activeSelf());
  ASSERT_TRUE(Run([this] { return server.client.Saw("JOIN #ann"); }));
  server.client.Send(":tmi NOTICE * :Login authentication failed\r\n");
  ASSERT_TRUE(Run([this] { return !failures.empty(); }));
  EXPECT_EQ(login->FailureHeadline(), "WRONG TOKEN!");
  EXPECT_FALSE(login->LoadingSpinner->activeSelf());
  EXPECT_EQ(login->AuthTokenInput->text(), "oauth:wrong");
}

TEST_F(TwitchSetupScreenTest, ALoginIsRememberedOnlyWhenAsked) {
  screen->Show();
  LogIn("Ann", "oauth:secret", false);
  EXPECT_TRUE(screen->IsSettingsPageShown());
  EXPECT_FALSE(login->gameObject()->activeSelf());
  EXPECT_EQ(screen->UsernameLabel->text(), "ann");
  EXPECT_EQ(screen->ActivateOverlayButton->URL, "https://www.twitch.tv/ann/dashboard/extensions");
  EXPECT_FALSE(engine::Preferences::HasKey("username"));
  EXPECT_FALSE(engine::CredentialStore::Get("authToken"));
  EXPECT_EQ(engine::Preferences::GetInt("doNotSaveLogin"), 1);
  screen->OnLogOutButtonClicked();
  EXPECT_FALSE(twitch->IsConnected());
  EXPECT_TRUE(login->gameObject()->activeSelf());
  EXPECT_TRUE(login->UsernameInput->text().empty());
  EXPECT_FALSE(login->SaveLoginToggle->isOn());

  server.client.lines.clear();
  LogIn("Ann", "oauth:secret", true);
  EXPECT_EQ(engine::Preferences::GetString("username"), "Ann");
  EXPECT_EQ(engine::CredentialStore::Get("authToken").value_or(""), "oauth:secret");
  // The token is nowhere in the preferences, and its file is the owner's alone.
  engine::Preferences::Save();
  const std::string preferences = engine::Files::ReadAllText(folder + "/" + engine::Preferences::kFileName);
  EXPECT_EQ(preferences.find("secret"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(::stat(engine::CredentialStore::filePath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  screen->OnExitButtonClicked();
  EXPECT_FALSE(screen->gameObject()->activeSelf());
  screen->Show();
  EXPECT_EQ(login->UsernameInput->text(), "Ann");
  EXPECT_EQ(login->AuthTokenInput->text(), "oauth:secret");
  EXPECT_TRUE(login->SaveLoginToggle->isOn());
}

TEST_F(TwitchSetupScreenTest, TheSettingsPageSwitchesEliteBotsOffAndStartRoundsTheSliders) {
  twitch->SetEliteBotsCostBits(true);
  twitch->SetSubscribersGuaranteedSelection(0.125f);
  screen->Show();
  LogIn("ann", "oauth:abc", false);
  EXPECT_FALSE(twitch->GetEliteBotsCostBits());
  EXPECT_FALSE(screen->EliteBotsCostBitsToggle->isOn());
  EXPECT_EQ(screen->SubscribersGuaranteedPercentageLabel->text(), "12%");  // 12.5 to the even 12
  EXPECT_FLOAT_EQ(twitch->GetSubscribersGuaranteedSelection(), 0.125f);
  EXPECT_EQ(screen->CoinsEarnedPerMinuteLabel->text(), "10");
  // Right after the page shows, a control change writes nothing; later it does.
  screen->AudienceVotesOnUpgradesToggle->SetIsOn(!twitch->GetAudienceVotesOnUpgrades());
  EXPECT_NE(screen->AudienceVotesOnUpgradesToggle->isOn(), twitch->GetAudienceVotesOnUpgrades());
  step(10);
  screen->ModsCanAdminToggle->SetIsOn(false);
  EXPECT_FALSE(twitch->GetModsCanAdmin());
  screen->EliteBotsCostBitsToggle->SetIsOn(true);
  EXPECT_FALSE(twitch->GetEliteBotsCostBits());
  // Whole-number sliders are set by hand here to the halves the rounding decides.
  screen->CoinsEarnedPerMinuteSlider->SetWholeNumbers(false);
  screen->NewViewerStartingCoinsSlider->SetWholeNumbers(false);
  for (const auto& [slider, expected] : {std::pair{7.5f, 8}, std::pair{6.5f, 6}}) {
    screen->CoinsEarnedPerMinuteSlider->SetValue(slider);
    screen->NewViewerStartingCoinsSlider->SetValue(slider * 10.0f + 0.5f);
    screen->OnStartGameClicked();
    EXPECT_EQ(twitch->GetCoinsEarnedPerMinute(), expected);
  }
  EXPECT_EQ(twitch->GetNewViewerStartingCoins(), 66);  // 65.5 to the even 66
}

// The settings page carries the audience robots a round: set from the settings when it shows, written back as the
// streamer moves them.
TEST_F(TwitchSetupScreenTest, TheSettingsPageSetsTheAudienceRobotsARound) {
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
  {
    engine::LogCapture quiet(true);
    settings->Initialize();
  }
  settings->SetTwitchSpawnsStartNumber(3);
  settings->SetTwitchSpawnsAddedPerDifficultyTier(1);
  screen->Show();
  LogIn("ann", "oauth:abc", false);
  TwitchEnemiesPerRoundSlider* rounds = screen->EnemiesPerRoundSlider.get();
  ASSERT_NE(rounds, nullptr);
  EXPECT_FLOAT_EQ(rounds->StartEnemiesSlider->value(), 3.0f);
  EXPECT_FLOAT_EQ(rounds->EnemiesPerRoundSlider->value(), 1.0f);
  EXPECT_EQ(rounds->TierLabel->text(), "3 - 9");
  rounds->StartEnemiesSlider->SetValue(1.0f);
  EXPECT_EQ(settings->GetTwitchSpawnsStartNumber(), 1);
  EXPECT_EQ(rounds->TierLabel->text(), "1 - 7");
}

// Every caption and value of the setup pages shows its whole text: letting
// each label run past its rect downwards shows no line it drops (the audience
// robots' caption lost its second half to a rect one line high).
TEST_F(TwitchSetupScreenTest, NoLabelOfThePagesIsCutToFitItsRect) {
  screen->gameObject()->SetActive(true);
  screen->GameSetupScreen->SetActive(true);
  engine::Canvas::ForceUpdateCanvases();
  std::size_t labels = 0;
  for (engine::Text* label : screen->GetComponentsInChildren<engine::Text>(true)) {
    if (label->text().empty() || !label->gameObject()->activeInHierarchy()) continue;
    ++labels;
    const int shown = label->lineCount();
    label->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
    engine::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(label->lineCount(), shown) << label->gameObject()->name() << ": \"" << label->text() << "\"";
  }
  EXPECT_GT(labels, 10u);
}
