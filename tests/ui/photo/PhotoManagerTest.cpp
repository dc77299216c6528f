/*
 * Drives photo mode the way a player does, with key presses and frames on the UI root fixture, and
 * checks what it changes and puts back: the pause, the menus, marked objects, the camera's culling
 * mask and the layers of hidden objects. PhotoTest covers entering and leaving with a player that
 * has no camera made for it; PhotoCameraTest adds a real player camera, which the flying camera
 * and the transparent shot tools work on. Two plain tests check the arithmetic of image
 * composition and of turning to zero. Toggling by key is held back for 0.2 s after the last
 * toggle, so tests that toggle again let time pass first.
 */
#include "ui/photo/PhotoManager.h"

#include <gtest/gtest.h>

#include "arena/PlayerCameraManager.h"
#include "combat/abilities/EnergyUI.h"
#include "core/GlobalEvents.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "online/FlyingCameraController.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "story/chapters/MoveLocalToZero.h"
#include "story/cutscenes/CutSceneManager.h"
#include "tests/ui/root/UIRootFixture.h"
#include "ui/photo/PhotoModeControlsDisplay.h"
#include "ui/photo/TransparentShots.h"
#include "ui/root/EscMenu.h"

namespace {

class PhotoTest : public UIRootFixture {
 protected:
  // The game mode is set before the robots are made, and the closing Frame lets the new components
  // run once before a test presses its first key.
  void SetUp() override {
    UIRootFixture::SetUp();
    InGame(GameMode::Story);
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    player = engine::GameObject::Create("Player")->AddComponent<Character>();
    tracker->SetPlayer(player);
    Frame();
  }
  void PressBackQuote() { Press(engine::KeyCode::BackQuote); }
  CharacterTracker* tracker = nullptr;
  Character* player = nullptr;
};

TEST_F(PhotoTest, TheToggleKeyPressedTwiceQuicklyTogglesOnce) {
  PressBackQuote();
  EXPECT_TRUE(PhotoManager::IsInPhotoMode());
  EXPECT_TRUE(time->IsGamePaused());
  PressBackQuote();  // two frames later: well under 0.2 s
  EXPECT_TRUE(PhotoManager::IsInPhotoMode());
  // A quarter of a second is just over the 0.2 s hold. The game is paused all the while, so the
  // hold must be measured in time that runs on during a pause.
  stepSeconds(0.25);
  PressBackQuote();
  EXPECT_FALSE(PhotoManager::IsInPhotoMode());
  EXPECT_FALSE(time->IsGamePaused());
}

TEST_F(PhotoTest, PausingJustAfterEnteringLeavesPhotoModeFirst) {
  photo->TriggerPhotoModeOnOff(false, false);
  ASSERT_TRUE(PhotoManager::IsInPhotoMode());
  // Only 0.1 s after entering, an ordinary toggle would still be held back, so leaving here proves
  // that the menu's way out passes over the hold.
  stepSeconds(0.1);
  root->CloseCurrentMenu(false, true);
  EXPECT_FALSE(PhotoManager::IsInPhotoMode()) << "leaving is forced, not held back by the 0.2 s";
  EXPECT_TRUE(root->EscMenu->gameObject()->activeSelf());
  EXPECT_TRUE(time->IsGamePaused()) << "paused by the menu now";
}

TEST_F(PhotoTest, AnArmedKillOpensPhotoModeAndACutsceneClosesIt) {
  // L only arms the trigger; photo mode opens when the kill event arrives, and that uses the
  // arming up, so a later kill does not open it again.
  Press(engine::KeyCode::L);
  EXPECT_TRUE(photo->IsWaitingForKill());
  events->Dispatch<Character*>(GlobalEvents::CharacterKilled, player);
  EXPECT_TRUE(PhotoManager::IsInPhotoMode());
  EXPECT_FALSE(photo->IsWaitingForKill());
  CutSceneManager::SetIsInCutscene(true);
  EXPECT_FALSE(PhotoManager::IsInPhotoMode());
  // The flag is set through a static function and is not tied to this test's objects, so it is
  // cleared for the tests that follow.
  CutSceneManager::SetIsInCutscene(false);
}

TEST_F(PhotoTest, MultiplayerRefusesPhotoModeWithAMessage) {
  // Replaces the story mode chosen in SetUp, in which the same key does open photo mode.
  InGame(GameMode::MultiplayerDuel);
  PressBackQuote();
  EXPECT_FALSE(PhotoManager::IsInPhotoMode());
  EXPECT_EQ(root->EnergyUI->ErrorText(), "Photo Mode not enabled!");
}

TEST_F(PhotoTest, AMarkedObjectHiddenBeforeStaysHiddenAfter) {
  auto* shown = engine::GameObject::Create("Shown")->AddComponent<HideInPhotoMode>();
  auto* hidden = engine::GameObject::Create("Hidden")->AddComponent<HideInPhotoMode>();
  // Both objects are active for one frame, and only then is one of them hidden, so it is a known
  // marked object that happens to be off when photo mode starts.
  Frame();
  hidden->gameObject()->SetActive(false);
  photo->TriggerPhotoModeOnOff(false, true);
  EXPECT_FALSE(shown->gameObject()->activeSelf());
  // With true as the second argument the toggle is not held back: this call leaves photo mode
  // although no time has passed since the one that entered it.
  photo->TriggerPhotoModeOnOff(false, true);
  EXPECT_TRUE(shown->gameObject()->activeSelf());
  EXPECT_FALSE(hidden->gameObject()->activeSelf());
}

TEST(TransparentImage, BlackAndWhiteRendersGiveTheAlpha) {
  // Where something covers a pixel fully, both renders agree; where nothing does, they differ by
  // 255. Alpha is thus 255 minus the difference: green gives 255 - (127 - 0) = 128. The black
  // render holds the colour already scaled by alpha, so red is 128 * 255 / 128 = 255. The second
  // pixel differs by 255 and gets alpha 0. The tolerance of 2 leaves room for rounding.
  engine::Texture2D black(2, 1), white(2, 1), out(2, 1);
  black.SetPixel32(0, 0, engine::Color32(128, 0, 0, 255));  // half-covered red
  white.SetPixel32(0, 0, engine::Color32(255, 127, 127, 255));
  black.SetPixel32(1, 0, engine::Color32(0, 0, 0, 255));  // background
  white.SetPixel32(1, 0, engine::Color32(255, 255, 255, 255));
  TransparentImage::Compose(black, white, out);
  EXPECT_NEAR(out.GetPixel32(0, 0).a, 128, 2);
  EXPECT_NEAR(out.GetPixel32(0, 0).r, 255, 2);
  EXPECT_EQ(out.GetPixel32(1, 0).a, 0);
}

TEST(MoveLocalToZero, TurnsTheShortWayRound) {
  // The result is the turn to add, not the new angle: 270 + 90 reaches 360, and 90 - 90 reaches 0.
  // At 180 both ways are equally long, and the positive one is expected.
  EXPECT_FLOAT_EQ(MoveLocalToZero::ShortestTurnToZero(270.0f), 90.0f);
  EXPECT_FLOAT_EQ(MoveLocalToZero::ShortestTurnToZero(90.0f), -90.0f);
  EXPECT_FLOAT_EQ(MoveLocalToZero::ShortestTurnToZero(180.0f), 180.0f);
}

TEST_F(PhotoTest, TheKeyHelpListsThePhotoKeysAndCShowsAndHidesIt) {
  PhotoModeControlsDisplay* help = root->PhotoModeControlsDisplay.get();
  ASSERT_NE(help, nullptr);
  EXPECT_FALSE(help->gameObject()->activeSelf()) << "hidden until asked for";
  // Every key the photo mode and its flying camera react to has a row; the
  // transparent shots' keys only where those shots are on.
  const auto listed = [](bool withShots) {
    std::string keys;
    for (const PhotoModeControlsDisplay::KeyRow& row : PhotoModeControlsDisplay::KeyRows(withShots))
      keys += std::string(row.Key) + "|";
    return keys;
  };
  for (const char* key : {"W A S D", "Space / Left Ctrl", "Left Shift", "Q / E", "Mouse wheel", "C|", "`|"})
    EXPECT_NE(listed(false).find(key), std::string::npos) << key;
  EXPECT_EQ(listed(false).find("X|"), std::string::npos);
  // The two keys are searched as one piece, so their rows must also stand next to each other, X
  // before T.
  EXPECT_NE(listed(true).find("X|T|"), std::string::npos);
  const engine::Transform* row = help->transform()->Find("Panel/Rows/Action0");
  ASSERT_NE(row, nullptr);
  const engine::Text* firstAction = row->GetComponent<engine::Text>();
  ASSERT_NE(firstAction, nullptr);
  EXPECT_EQ(firstAction->text(), "Fly around");

  PressBackQuote();
  ASSERT_TRUE(PhotoManager::IsInPhotoMode());
  EXPECT_TRUE(help->gameObject()->activeSelf()) << "photo mode opens with its keys shown";
  Press(engine::KeyCode::C);
  EXPECT_FALSE(help->gameObject()->activeSelf());
  // Unlike the photo mode key, C is not held back: two presses right after each other both count.
  Press(engine::KeyCode::C);
  EXPECT_TRUE(help->gameObject()->activeSelf());
}

// A player robot with its own camera, as photo mode flies it.
class CameraRobot : public Character {
 public:
  // Names the template the player camera is built from, so that this bare robot can have a camera
  // at all.
  const engine::Template* GetCameraHolderTemplate() const override {
    return &PlayerCameraManager::MechCameraTransformTemplate;
  }
  // Gives the tests a public way to the inherited camera creation, which SetUp calls before the
  // robot is made the player.
  void MakeCamera() { createPlayerCamera(true); }
};

class PhotoCameraTest : public UIRootFixture {
 protected:
  void SetUp() override {
    UIRootFixture::SetUp();
    InGame(GameMode::Story);
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    player = engine::GameObject::Create("Player")->AddComponent<CameraRobot>();
    player->MakeCamera();
    tracker->SetPlayer(player);
    // Can be null when no camera was made, which is why each test asserts it before use.
    camera = player->GetPlayerCamera();
    Frame();
  }
  void Toggle() {
    // Waiting before the press, not after it, puts every call past the 0.2 s hold, so a test can
    // call this several times in a row.
    stepSeconds(0.25);
    Press(engine::KeyCode::BackQuote);
  }
  bool ShotKeysListed() const {
    // Rows count from 0, so this is the tenth, the first one after the keys that are listed in any
    // case. The row may be missing or merely inactive when the shots are off; both count as not
    // listed.
    const engine::Transform* row = root->PhotoModeControlsDisplay->transform()->Find("Panel/Rows/Key9");
    return row != nullptr && row->gameObject()->activeInHierarchy();
  }
  TransparentBackgroundShotController* Sequence() const {
    // There is no flown camera until photo mode has made one, and the result is then null, as it
    // is when the camera lacks the component.
    const FlyingCameraController* flown = photo->cameraController();
    return flown != nullptr ? flown->GetComponent<TransparentBackgroundShotController>() : nullptr;
  }
  TransparentScreenshotter* Shots() const {
    const FlyingCameraController* flown = photo->cameraController();
    return flown != nullptr ? flown->GetComponent<TransparentScreenshotter>() : nullptr;
  }
  // A wall filling the camera's view five units ahead; the mouse on the
  // middle of the picture, over it.
  engine::GameObject* WallInView() {
    engine::GameObject* wall = engine::GameObject::Create("Wall");
    wall->transform()->SetPosition(camera->transform()->position() + camera->transform()->forward() * 5.0f);
    wall->transform()->SetRotation(camera->transform()->rotation());
    // The box is one unit thick, so its near face is 4.5 units away and reaches 100 units to each
    // side, far beyond the edges of the view. It takes the camera's rotation to stand square to
    // it.
    wall->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(200, 200, 1));
    engine::InputEvent e;
    e.type = engine::InputEventType::MouseMove;
    e.x = static_cast<float>(camera->pixelWidth()) * 0.5f;
    e.y = static_cast<float>(camera->pixelHeight()) * 0.5f;
    input.PushNext(e);
    // The mouse event is only queued above; this frame takes it in, so the pointer is over the
    // wall before photo mode opens.
    Frame();
    return wall;
  }

  CharacterTracker* tracker = nullptr;
  CameraRobot* player = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(PhotoCameraTest, WithoutTheSwitchTransparentShotsStayOutOfPhotoMode) {
  ASSERT_NE(camera, nullptr);
  // Taken before photo mode is entered, as the value that must hold both during the visit and
  // after it.
  const int mask = camera->cullingMask();
  engine::GameObject* wall = WallInView();
  Toggle();
  ASSERT_TRUE(PhotoManager::IsInPhotoMode());
  const TransparentScreenshotter* shots = Shots();
  ASSERT_NE(shots, nullptr) << "the free camera carries the tool, idle";
  EXPECT_EQ(photo->cameraController()->gameObject()->name(), "Photo/FlyingCamera(Clone)");
  EXPECT_FALSE(shots->_whiteCamera);
  EXPECT_EQ(camera->cullingMask(), mask);
  EXPECT_FALSE(ShotKeysListed());
  // X and C are the keys of the shot tools. With the switch off, X must leave the wall on its
  // layer and C must not start a capture.
  Press(engine::KeyCode::X);
  EXPECT_EQ(wall->layer(), 0);
  const auto* sequence = Sequence();
  ASSERT_NE(sequence, nullptr);
  EXPECT_FALSE(sequence->enabled());
  Press(engine::KeyCode::C);
  EXPECT_FALSE(sequence->IsCapturing());
  Toggle();
  EXPECT_FALSE(PhotoManager::IsInPhotoMode());
  EXPECT_EQ(camera->cullingMask(), mask);
}

TEST_F(PhotoCameraTest, WithTheSwitchPhotoModeSetsUpTheShotCamerasHidesWithXAndPutsEverythingBack) {
  ASSERT_NE(camera, nullptr);
  const int mask = camera->cullingMask();
  // Set before Toggle, because the shot cameras and the narrowed mask are set up on entering photo
  // mode.
  photo->UseTransparentScreenshotter = true;
  engine::GameObject* wall = WallInView();
  Toggle();
  ASSERT_TRUE(PhotoManager::IsInPhotoMode());
  TransparentScreenshotter* shots = Shots();
  ASSERT_NE(shots, nullptr);
  ASSERT_TRUE(shots->_whiteCamera);
  ASSERT_TRUE(shots->_blackCamera);
  // Both shot cameras come from their templates, on the flown camera's view
  // and cleared to white and black.
  EXPECT_EQ(shots->_whiteCamera->gameObject()->name(), "Photo/WhiteShotCamera(Clone)");
  EXPECT_EQ(shots->_blackCamera->gameObject()->name(), "Photo/BlackShotCamera(Clone)");
  EXPECT_EQ(shots->_whiteCamera->transform()->parent(), camera->transform());
  EXPECT_LT(shots->_blackCamera->transform()->localPosition().magnitude(), 1e-5f);
  EXPECT_TRUE(shots->_whiteCamera->backgroundColor() == engine::Color::white());
  EXPECT_TRUE(shots->_blackCamera->backgroundColor() == engine::Color::black());
  // The player's own camera is narrowed to robots' parts and projectiles, so the scenery, such as
  // the wall on layer 0, drops out of the picture.
  EXPECT_EQ(camera->cullingMask(), engine::LayerMask::GetMask({"BodyPart", "Projectile"}));
  EXPECT_TRUE(ShotKeysListed());

  Press(engine::KeyCode::X);
  // X hides what is under the mouse by moving it to another layer; the object stays active and
  // keeps its place.
  EXPECT_EQ(wall->layer(), TransparentScreenshotter::HiddenLayer);

  // The frame-sequence tool films the flown view with cameras of its own; C
  // starts it and leaving photo mode stops it.
  TransparentBackgroundShotController* sequence = Sequence();
  ASSERT_NE(sequence, nullptr);
  EXPECT_TRUE(sequence->enabled());
  ASSERT_TRUE(sequence->WhiteCamera && sequence->BlackCamera);
  EXPECT_EQ(sequence->WhiteCamera->transform()->parent(), photo->cameraController()->transform());
  // Set before C starts the capture, so that anything it writes goes to the test's temporary
  // folder.
  sequence->FolderBasePath = testing::TempDir() + "photo-sequences";
  Press(engine::KeyCode::C);
  EXPECT_TRUE(sequence->IsCapturing());

  // A single toggle has to undo everything at once: the capture, the wall's layer, the camera's
  // mask and the list of hidden objects. Whatever stayed behind would carry over into normal play.
  Toggle();
  EXPECT_FALSE(sequence->IsCapturing());
  EXPECT_FALSE(PhotoManager::IsInPhotoMode());
  EXPECT_EQ(wall->layer(), 0);
  EXPECT_EQ(camera->cullingMask(), mask) << "the player's camera draws what it drew before";
  EXPECT_EQ(shots->HiddenCount(), 0u);

  Toggle();  // a second visit sets the tool up afresh
  EXPECT_EQ(camera->cullingMask(), engine::LayerMask::GetMask({"BodyPart", "Projectile"}));
}

}  // namespace
