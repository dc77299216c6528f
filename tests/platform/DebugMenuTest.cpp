// The developers' panel as the interface builds it: every handler has its
// button, the buttons that act and close the panel close it while the skill
// point and most admin commands leave it open, its texts are translated, and
// the force-touch toggle shows the flag when the panel starts and sets it.
#include "platform/DebugMenu.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "input/InputManager.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/widgets/UIFactory.h"

namespace {

class DebugMenuTest : public UIRootFixture {
 protected:
  // A failed assertion here ends the set-up as a fatal failure, and gtest then skips the test
  // body, so the tests use menu without a check of their own.
  void SetUp() override {
    UIRootFixture::SetUp();
    menu = root->DebugMenu.get();
    ASSERT_NE(menu, nullptr);
  }
  // Walks the slash-separated path down from the panel's transform. A missing object and an object
  // without a Button both give null, which the caller's assertion reports under the traced path.
  engine::Button* ButtonAt(const std::string& path) const {
    engine::Transform* found = menu->transform()->Find(path);
    return found != nullptr ? found->gameObject()->GetComponent<engine::Button>() : nullptr;
  }
  DebugMenu* menu = nullptr;
};

TEST_F(DebugMenuTest, EachButtonClosesThePanelOrLeavesItOpenAsItsHandlerDoes) {
  EXPECT_FALSE(Active(menu)) << "the panel waits for its button";
  struct Case {
    const char* path;
    bool staysOpen;
  };
  for (const Case& c :
       {Case{"Panel/Cheats/IncreaseSkillPointsButton", true}, Case{"Panel/Cheats/KillAllEnemiesButton", false},
        Case{"Panel/Cheats/KillPlayerButton", false}, Case{"Panel/Cheats/DisableAllEnemiesButton", false},
        Case{"Panel/Cheats/MakePlayerInvulnerableButton", false},
        Case{"Panel/Cheats/MakeOneEnemyBeOnPlayerTeamButton", false},
        Case{"Panel/AdminCommands/TurnOnSwordCutVisualizationButton", true},
        Case{"Panel/AdminCommands/TurnOffSwordCutVisualizationButton", true},
        Case{"Panel/AdminCommands/TurnOnServerDebugLoggingButton", true},
        Case{"Panel/AdminCommands/MakeOneEnemyBeOnPlayerTeamServerButton", true},
        Case{"Panel/AdminCommands/StartBRMatchButton", false}, Case{"Panel/CloseButton", false}}) {
    SCOPED_TRACE(c.path);
    // Shown anew for each case, because a closing button in the case before leaves the panel
    // hidden and the check after the click would then prove nothing for a button that should close
    // it.
    menu->Show();
    engine::Button* button = ButtonAt(c.path);
    ASSERT_NE(button, nullptr);
    const engine::Text* label = UIFactory::FindLabel(button->gameObject());
    ASSERT_NE(label, nullptr);
    EXPECT_FALSE(label->text().empty());
    EXPECT_EQ(label->text().find("[nl:"), std::string::npos) << "every text has its row in the sheets";
    button->onClick.Invoke();
    EXPECT_EQ(Active(menu), c.staysOpen);
  }
}

TEST_F(DebugMenuTest, TheForceTouchToggleShowsTheFlagWhenThePanelStartsAndSetsIt) {
  // Raised before the panel is first shown, since the toggle takes its value when the panel
  // starts, in the frame stepped below.
  InputManager::SetEditorDebug_ForceShowTouchControls(true);
  menu->Show();
  Frame();
  ASSERT_NE(menu->m_forceTouchToggle.get(), nullptr);
  EXPECT_TRUE(menu->m_forceTouchToggle->isOn());
  EXPECT_TRUE(InputManager::EditorDebug_ForceShowTouchControls()) << "showing the value changes nothing";
  menu->m_forceTouchToggle->SetIsOn(false);
  EXPECT_FALSE(InputManager::EditorDebug_ForceShowTouchControls());
  // The flag is static and outlives the fixture, so it is put back by hand for the tests that
  // follow.
  InputManager::SetEditorDebug_ForceShowTouchControls(false);
}

}  // namespace
