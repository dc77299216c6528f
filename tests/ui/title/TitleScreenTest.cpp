/*
 * Drives the title screen through its click handlers and global events, and checks what is active,
 * what holds the controller focus and which game mode was started. The fixture takes the screen
 * from the shared UI root and shows it before each test. Sub-screens open over the root buttons
 * and hand focus back when they close, so many tests clear the focus first to prove that the
 * screen sets it again. Login and matchmaking state is static, and TearDown resets it.
 */
#include "ui/title/TitleScreenUI.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/GlobalEvents.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "flow/ChallengeSelectionUI.h"
#include "flow/levels/LevelManager.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "platform/GameplayAchievementManager.h"
#include "streaming/TwitchLoginScreen.h"
#include "streaming/TwitchManager.h"
#include "streaming/TwitchSetupScreen.h"
#include "tests/platform/AchievementsKit.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/root/MessageMenu.h"
#include "ui/root/SaveDataResetDialog.h"
#include "ui/settings/SettingsMenu.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/MultiplayerButtonController.h"
#include "ui/title/MultiplayerErrorPopupBubble.h"
#include "ui/title/StoryModeChapterSelect.h"

namespace {

class TitleScreenTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    achievements = engine::GameObject::Create("Achievements")->AddComponent<GameplayAchievementManager>();
    title = root->TitleScreenUI.get();
    ASSERT_NE(title, nullptr);
    title->Show();
  }
  // These members are static and survive the scene. Without the reset, a ban or a pending duel
  // request from one test would still be there in the next.
  void TearDown() override {
    MultiplayerLoginManager::_isBanned = false;
    MultiplayerMatchmakingManager::_connectionState = MultiplayerMatchmakingManager::ConnectionState::None;
    MultiplayerMatchmakingManager::_currentGameRequest.reset();
    UIRootFixture::TearDown();
  }
  engine::GameObject* Focused() const { return inputManager->GetCurrentControllerTarget(); }
  // Finds a card by its exact displayed name. Null means the screen built no button for that mode,
  // which some tests expect.
  GameModeCardButton* Card(GameModeSelectScreen* screen, const std::string& name) {
    for (const auto& card : screen->Buttons())
      if (card && card->Data().NameOfMode == name) return card.get();
    return nullptr;
  }
  bool RootButtonsShown() const { return title->RootButtonsContainerBG->activeSelf(); }

  GameplayAchievementManager* achievements = nullptr;
  TitleScreenUI* title = nullptr;
};

TEST_F(TitleScreenTest, ShowingResetsTheSubScreensAndFocusesTheFirstRootButton) {
  title->OnPlaySingleplayerButtonClicked();
  title->OnPlayStoryButtonClicked();
  ASSERT_TRUE(Active(title->ChapterSelectUI.get()));
  // Show is called while two levels of sub-screen are open, so it has to close both and not just
  // the topmost one.
  title->Show();
  EXPECT_FALSE(Active(title->ChapterSelectUI.get()));
  EXPECT_FALSE(Active(title->SingleplayerModeSelectScreen.get()));
  EXPECT_TRUE(RootButtonsShown());
  EXPECT_EQ(Focused(), title->FirstSelectedButton.get());
  EXPECT_TRUE(title->HasAddedEventListeners());
}

TEST_F(TitleScreenTest, TheAchievementPercentageIsFloored) {
  // The middle case separates flooring from rounding: 39 of 40 is 97.5 percent, which must read 97
  // and not 98. The bar takes the exact ratio, 0.975, so label and fill differ slightly on
  // purpose.
  for (const auto& [done, text] : {std::pair{0, "0%"}, std::pair{39, "97%"}, std::pair{40, "100%"}}) {
    achievementskit::Fill(*achievements, 40, done);
    events->Dispatch(GlobalEvents::AchievementCompleted);
    EXPECT_EQ(title->AchievementProgressLabel->text(), text) << done;
    EXPECT_NEAR(title->AchievementProgressFill->fillAmount(), done / 40.0f, 1e-6f);
  }
}

TEST_F(TitleScreenTest, TheNewAchievementMarkerWaitsForTheIntroAnimation) {
  achievements->Achievements = {achievementskit::Simple("FirstBlood")};
  // The getter hands out the live list, so assigning to it or clearing it changes what the screen
  // finds at the next event.
  achievements->GetNewAchievementIDs() = {"FirstBlood"};
  title->Show();  // a second showing: still one set of listeners
  events->Dispatch(GlobalEvents::AchievementCompleted);
  EXPECT_FALSE(title->NewAchievementHint->activeSelf());
  // Stands in for the end of the intro animation. The marker appears without another achievement
  // event, so the screen has to look at the list again here.
  title->OnButtonIntroAnimationFinished();
  EXPECT_TRUE(title->NewAchievementHint->activeSelf());
  achievements->GetNewAchievementIDs().clear();
  events->Dispatch(GlobalEvents::AchievementCompleted);
  EXPECT_FALSE(title->NewAchievementHint->activeSelf());
}

TEST_F(TitleScreenTest, DestroyedScreenNoLongerListens) {
  achievementskit::Fill(*achievements, 4, 4);
  // Immediate destruction matters: the object must be gone before the events below are dispatched.
  // A listener left registered would then run on a destroyed screen.
  engine::DestroyImmediate(title->gameObject());
  events->Dispatch(GlobalEvents::AchievementCompleted);
  events->Dispatch(GlobalEvents::UILanguageChanged);
  // There is no state left to inspect. Getting this far without a crash is the result.
  SUCCEED();
}

TEST_F(TitleScreenTest, EscapeOpensTheOptionsAndCancelTheQuitDialog) {
  Press(engine::KeyCode::Escape);
  EXPECT_TRUE(Active(root->SettingsMenu.get()));
  EXPECT_FALSE(RootButtonsShown());
  EXPECT_FALSE(title->canvasGroup->interactable());
  // The screen comes back at the first end of frame after the options close.
  root->SettingsMenu->Hide();
  // Focus is cleared so that the check after the frame can pass only if the returning screen sets
  // it again.
  inputManager->SetControllerSelectTarget(nullptr);
  Frame();
  EXPECT_TRUE(title->canvasGroup->interactable());
  EXPECT_TRUE(RootButtonsShown());
  EXPECT_EQ(Focused(), title->FirstSelectedButton.get());

  title->OnExitButtonClicked();
  EXPECT_TRUE(root->MessageMenu->IsShown());
  // Closing the dialog this way counts as a refusal: it disappears and no quit is requested.
  root->CloseCurrentMenu(true, false);
  EXPECT_FALSE(root->MessageMenu->IsShown());
  EXPECT_FALSE(engine::Application::quitRequested());
}

TEST_F(TitleScreenTest, TheEndlessCardStartsAnEndlessRun) {
  title->OnPlaySingleplayerButtonClicked();
  EXPECT_FALSE(RootButtonsShown());
  GameModeCardButton* endless = Card(title->SingleplayerModeSelectScreen.get(), "Endless");
  ASSERT_NE(endless, nullptr);
  // Cards act on pointer down, so no release or separate click is needed to start the mode.
  endless->OnPointerDown();
  EXPECT_EQ(flow->GetCurrentGameMode(), GameMode::Endless);
  EXPECT_FALSE(Active(title));
}

TEST_F(TitleScreenTest, CardsWithTwitchInTheirNameNeedAStreamingManager) {
  GameModeSelectScreen* single = title->SingleplayerModeSelectScreen.get();
  // Upper case on purpose: the match on the name must not depend on case. The card below it has
  // its last flag set and covers the platform filter instead.
  single->GameModeData.push_back({"TWITCH extras", "", {}, nullptr, false});
  single->GameModeData.push_back({"Desktop only", "", {}, nullptr, true});
  title->OnPlaySingleplayerButtonClicked();
  EXPECT_EQ(Card(single, "Twitch mode"), nullptr);
  EXPECT_EQ(Card(single, "TWITCH extras"), nullptr);
  EXPECT_NE(Card(single, "Story"), nullptr);
  // Removed for the rest of the scene, even once a manager exists.
  engine::GameObject::Create("Twitch")->AddComponent<TwitchManager>();
  title->OnCloseModeSelectButtonClicked();
  title->OnPlaySingleplayerButtonClicked();
  EXPECT_EQ(Card(single, "Twitch mode"), nullptr);
  // Phones leave out the cards marked for consoles and phones; the level
  // editor, which has its touch controls, is offered.
  EXPECT_EQ(Card(single, "Desktop only"), nullptr);
  EXPECT_NE(Card(single, "Level editor"), nullptr);
  // The Twitch cards were taken out of GameModeData itself, while "Desktop only" stays in the list
  // and merely gets no button. That one entry is the difference.
  EXPECT_EQ(single->Buttons().size(), single->GameModeData.size() - 1);
}

// Every shipped card shows a picture of its own, and its whole name: no line
// of the label is dropped to fit the card.
TEST_F(TitleScreenTest, EveryShippedCardHasItsOwnPictureAndItsWholeName) {
  // The manager has to exist before a screen is shown, because showing removes the Twitch cards
  // for good when there is none.
  engine::GameObject::Create("Twitch")->AddComponent<TwitchManager>();
  std::set<const engine::Sprite*> pictures;
  for (GameModeSelectScreen* screen :
       {title->SingleplayerModeSelectScreen.get(), title->MultiplayerModeSelectScreen.get()}) {
    // Counted before Show, since showing can shorten the list. Reading it afterwards would hide a
    // dropped card.
    const std::size_t cards = screen->GameModeData.size();
    screen->Show();
    ASSERT_EQ(screen->Buttons().size(), cards);
    engine::Canvas::ForceUpdateCanvases();
    for (const auto& card : screen->Buttons()) {
      const std::string& name = card->Data().NameOfMode;
      ASSERT_NE(card->Data().ThumbnailSprite, nullptr) << name;
      EXPECT_EQ(card->ThumbnailImage->sprite(), card->Data().ThumbnailSprite) << name;
      // The set spans both screens, so a picture used once in each of them also fails.
      EXPECT_TRUE(pictures.insert(card->ThumbnailImage->sprite().get()).second) << name << " shares a picture";
      engine::Text* label = card->ButtonLabel.get();
      EXPECT_EQ(label->text(), name);
      const int shown = label->lineCount();
      EXPECT_GE(shown, 1) << name;
      // A label that truncates reports only the lines it kept. Letting it overflow and laying it
      // out again gives the full count, so equal numbers mean that nothing was cut. The canvas
      // update is needed before lineCount reflects the new mode.
      label->SetVerticalOverflow(engine::VerticalWrapMode::Overflow);
      engine::Canvas::ForceUpdateCanvases();
      EXPECT_EQ(label->lineCount(), shown) << name << " is cut to fit its card";
    }
    screen->Hide();
  }
  EXPECT_EQ(pictures.size(), 10u);
}

TEST_F(TitleScreenTest, FocusReturnsToTheCardAndThenToTheRootButton) {
  engine::GameObject* rootButton = title->FirstSelectedButton.get();
  title->OnPlaySingleplayerButtonClicked();
  GameModeSelectScreen* single = title->SingleplayerModeSelectScreen.get();
  GameModeCardButton* story = Card(single, "Story");
  ASSERT_NE(story, nullptr);
  EXPECT_EQ(Focused(), single->Buttons().front()->gameObject());
  story->OnPointerDown();
  EXPECT_TRUE(Active(title->ChapterSelectUI.get()));
  EXPECT_FALSE(single->MainScreenBox->gameObject()->activeSelf());
  // Cleared so that the focus found after the exit must come from the closing chapter screen. It
  // has to return to the card that opened it.
  inputManager->SetControllerSelectTarget(nullptr);
  title->ChapterSelectUI->OnExitClicked();
  EXPECT_TRUE(single->MainScreenBox->gameObject()->activeSelf());
  EXPECT_EQ(Focused(), story->gameObject());
  inputManager->SetControllerSelectTarget(nullptr);
  // The second step back closes the mode screen itself, and focus moves one level further out, to
  // the root button.
  root->CloseCurrentMenu(true, false);
  EXPECT_FALSE(Active(single));
  EXPECT_EQ(Focused(), rootButton);
}

TEST_F(TitleScreenTest, ABannedPlayerSeesTheOverlayInsteadOfTheCards) {
  MultiplayerLoginManager::_isBanned = true;
  title->OnMultiplayerButtonClicked();
  GameModeSelectScreen* multi = title->MultiplayerModeSelectScreen.get();
  EXPECT_TRUE(Active(multi));
  EXPECT_FALSE(multi->MainScreenBox->gameObject()->activeSelf());
  EXPECT_TRUE(title->BannedOverlay->activeSelf());
  // Set by hand so that closing the screen has a connection attempt to abandon. Starting from
  // None, the last check would pass without any reset.
  MultiplayerMatchmakingManager::_connectionState = MultiplayerMatchmakingManager::ConnectionState::Connecting;
  title->OnCloseModeSelectButtonClicked();
  EXPECT_TRUE(RootButtonsShown());
  EXPECT_EQ(MultiplayerMatchmakingManager::_connectionState, MultiplayerMatchmakingManager::ConnectionState::None);
}

TEST_F(TitleScreenTest, TheQuickDuelCardAsksTheMatchmakerForARandomDuel) {
  title->OnMultiplayerButtonClicked();
  GameModeCardButton* quick = Card(title->MultiplayerModeSelectScreen.get(), "Quick duel");
  ASSERT_NE(quick, nullptr);
  quick->OnPointerDown();
  ASSERT_TRUE(MultiplayerMatchmakingManager::_currentGameRequest.has_value());
  EXPECT_EQ(MultiplayerMatchmakingManager::_currentGameRequest->GameType, GameRequestType::RandomDuel);
  EXPECT_EQ(flow->GetCurrentGameMode(), GameMode::MultiplayerDuel);
}

TEST_F(TitleScreenTest, ClicksThatNeedTheLevelAreIgnoredWhileItSpawns) {
  auto* levels = engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
  // While this flag is set both clicks below must have no effect at all: no screen opens, no mode
  // is chosen and the root buttons stay.
  levels->SetIsSpawningCurrentLevel(true);
  title->OnPlaySingleplayerButtonClicked();
  title->OnLevelEditorButtonClicked();
  EXPECT_FALSE(Active(title->SingleplayerModeSelectScreen.get()));
  EXPECT_EQ(flow->GetCurrentGameMode(), GameMode::None);
  EXPECT_TRUE(RootButtonsShown());
}

TEST_F(TitleScreenTest, TheDelayedFocusWaitsNineFrames) {
  inputManager->SetControllerSelectTarget(nullptr);
  title->SelectFirstButtonAfterDelay();
  // Eight frames must leave the focus empty and the ninth must set it, which pins the delay from
  // both sides.
  for (int i = 0; i < 8; ++i) Frame();
  EXPECT_EQ(Focused(), nullptr);
  Frame();
  EXPECT_EQ(Focused(), title->FirstSelectedButton.get());
}

TEST_F(TitleScreenTest, TheStoreFailureDialogKeepsFocus) {
  // The dialog is made active before Show, which would otherwise focus the first root button.
  // Focus has to stay empty here, since taking it would pull the controller away from the dialog.
  root->SteamInitFailedDialog->gameObject()->SetActive(true);
  inputManager->SetControllerSelectTarget(nullptr);
  title->Show();
  EXPECT_EQ(Focused(), nullptr);
}

}  // namespace

// The multiplayer login bubble stays beside the Multiplayer button (no automatic hide when the backend is out of
// reach); a screen opened over the title covers it and takes the clicks on its own fields.
TEST_F(TitleScreenTest, TheMultiplayerBubbleStaysUnderTheScreensOpenedOverTheTitle) {
  auto* controller =
      title->RootButtonsContainer->Find("MultiplayerButton")->GetComponent<MultiplayerButtonController>();
  ASSERT_NE(controller, nullptr);
  controller->ErrorPopup->AnimateShowError("CONNECTION PROBLEM", "not logged in", false, false, false);
  title->TwitchSetupUI->Show();
  // Lets the newly shown screen go through a frame before the positions of its fields are read.
  Frame();
  for (const engine::Ref<engine::InputField>& field :
       {title->TwitchSetupUI->LoginScreen->UsernameInput, title->TwitchSetupUI->LoginScreen->AuthTokenInput}) {
    engine::Vector3 corners[4];
    static_cast<const engine::RectTransform*>(field->transform())->GetWorldCorners(corners);
    // Corners 0 and 2 are diagonally opposite, so their average is the centre of the field
    // whatever its size.
    const engine::Vector3 middle = (corners[0] + corners[2]) * 0.5f;
    std::vector<engine::RaycastResult> hits;
    engine::EventSystem::current()->RaycastAll({middle.x, middle.y}, hits);
    ASSERT_FALSE(hits.empty());
    // Hits are ordered front to back, so the first one receives the click. If the bubble were
    // drawn above the setup screen, it would come first here.
    EXPECT_EQ(hits.front().gameObject, field->gameObject()) << "the click lands on " << hits.front().gameObject->name();
  }
  EXPECT_TRUE(controller->ErrorPopup->gameObject()->activeSelf()) << "the bubble is still there beside the button";
}
