// The key-remapping screen over the game's input configuration: a click
// waits for the next key and binds it (Escape cancels), a key taken from
// another action leaves that action, closing without saving drops the
// changes, closing with saving survives a restart, and the defaults come back.
#include "input/ControlMapper.h"

#include <gtest/gtest.h>

#include <string>

#include "InputFixture.h"
#include "engine/ui/RectTransform.h"
#include "input/PlayerInputController.h"

using engine::KeyCode;
using engine::mapping::ControllerType;
using engine::mapping::Pole;

namespace {

// RowOf finds the row by this id and Jumps polls the player with it, so a checked row and a
// checked key press concern the same action.
constexpr int kJump = PlayerInputController::InputMapCustomActions::ActionID_KB_Jump;
// This action has one row per pole, so RowOf needs the pole too: the positive row holds W by
// default.
constexpr int kMoveVertical = 0;

class ControlMapperTest : public InputFixture {
 protected:
  // The mapper is opened only after the base SetUp, which creates the input manager and the player
  // whose maps it edits. Each test therefore starts with an open screen.
  void SetUp() override {
    InputFixture::SetUp();
    mapper = ControlMapper::Create(engine::RectTransform::Create("Canvas"));
    mapper->Open();
  }
  // A failed search records a failure but does not stop the test. It returns rows.size(), one past
  // the last valid index, so a caller must not index Rows() with the result unchecked.
  std::size_t RowOf(int actionId, Pole pole = Pole::Positive) const {
    const auto& rows = mapper->Rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].actionId == actionId && rows[i].pole == pole) return i;
    ADD_FAILURE() << "no row for action " << actionId;
    return rows.size();
  }
  // Down and up get a frame each, so the press is seen before the release and no key stays held
  // for the next step.
  void Press(KeyCode k) {
    key(k, true);
    frame();
    key(k, false);
    frame();
  }
  // Whether the key, pressed now, jumps.
  bool Jumps(KeyCode k) {
    // GetButtonDown is read in the very frame the key goes down. The release then gets its own
    // frame, so a second call with the same key is a new press.
    key(k, true);
    frame();
    const bool down = player->GetButtonDown(kJump);
    key(k, false);
    frame();
    return down;
  }

  ControlMapper* mapper = nullptr;
};

TEST_F(ControlMapperTest, AClickWaitsForTheNextKeyAndEscapeCancels) {
  ASSERT_TRUE(mapper->isOpen());
  EXPECT_EQ(mapper->GetBindingName(RowOf(kJump), ControllerType::Keyboard), "Space");
  ASSERT_TRUE(mapper->BeginListening(RowOf(kJump), ControllerType::Keyboard));
  Press(KeyCode::Escape);
  EXPECT_FALSE(mapper->IsListening());
  EXPECT_TRUE(Jumps(KeyCode::Space)) << "a cancelled wait changes nothing";

  ASSERT_TRUE(mapper->BeginListening(RowOf(kJump), ControllerType::Keyboard));
  Press(KeyCode::K);
  EXPECT_FALSE(mapper->IsListening());
  EXPECT_EQ(mapper->GetBindingName(RowOf(kJump), ControllerType::Keyboard), "K");
  EXPECT_TRUE(Jumps(KeyCode::K));
  EXPECT_FALSE(Jumps(KeyCode::Space));
}

TEST_F(ControlMapperTest, AKeyTakenFromAnotherActionLeavesIt) {
  // The row index is taken before the assignment and used again after it: a row stands for an
  // action and pole, not for the key bound to it.
  const std::size_t forward = RowOf(kMoveVertical, Pole::Positive);
  ASSERT_EQ(mapper->GetBindingName(forward, ControllerType::Keyboard), "W");
  ASSERT_TRUE(mapper->Assign(RowOf(kJump), ControllerType::Keyboard, static_cast<int>(KeyCode::W)));
  EXPECT_TRUE(Jumps(KeyCode::W));
  EXPECT_NE(mapper->GetBindingName(forward, ControllerType::Keyboard), "W");
  // The axis is read while W is still down, because a released key would give 0 whatever the
  // binding.
  key(KeyCode::W, true);
  frame();
  EXPECT_EQ(player->GetAxis(kMoveVertical), 0.0f) << "W no longer walks";
  key(KeyCode::W, false);
  frame();
}

TEST_F(ControlMapperTest, ClosingWithoutSavingDropsTheChangeAndWithSavingKeepsItOverARestart) {
  mapper->Assign(RowOf(kJump), ControllerType::Keyboard, static_cast<int>(KeyCode::K));
  mapper->Close(false);
  EXPECT_FALSE(mapper->isOpen());
  EXPECT_TRUE(Jumps(KeyCode::Space));
  EXPECT_FALSE(Jumps(KeyCode::K));

  // Close(false) left the screen closed, so it is opened again before the second change.
  mapper->Open();
  mapper->Assign(RowOf(kJump), ControllerType::Keyboard, static_cast<int>(KeyCode::K));
  mapper->Close(true);
  // A restart: the default maps, then the saved ones over them.
  player->LoadDefaultMaps(ControllerType::Keyboard);
  // Guards the next step: Space must jump again after the default maps load. Otherwise K could
  // still be bound from before, and the check on loading would prove nothing.
  ASSERT_TRUE(Jumps(KeyCode::Space));
  input->LoadControllerSettings();
  EXPECT_TRUE(Jumps(KeyCode::K));
  EXPECT_FALSE(Jumps(KeyCode::Space));
}

TEST_F(ControlMapperTest, TheDefaultsGiveSpaceBackAndAHiddenColumnTakesNoClick) {
  mapper->Assign(RowOf(kJump), ControllerType::Keyboard, static_cast<int>(KeyCode::K));
  mapper->RestoreDefaults();
  EXPECT_EQ(mapper->GetBindingName(RowOf(kJump), ControllerType::Keyboard), "Space");
  EXPECT_TRUE(Jumps(KeyCode::Space));

  mapper->showKeyboard = false;
  EXPECT_FALSE(mapper->BeginListening(RowOf(kJump), ControllerType::Keyboard));
  EXPECT_FALSE(mapper->Assign(mapper->Rows().size(), ControllerType::Keyboard, static_cast<int>(KeyCode::K)));
}

}  // namespace
