/*
 * Follows a saved touch layout from its stored text to the controls on screen. The first tests
 * cover the record alone: which fields survive migration from an older version, and which JSON is
 * refused before it becomes a record. The later ones run on a 1000 x 500 canvas with a scripted
 * safe area, where a control that sticks out is pushed back inside. The last test joins the steps:
 * the settings hold the record, the UI applies it on Refresh, the spectator controls copy the
 * robot's, and a bad record falls back to the default positions.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/GlobalEventManager.h"
#include "core/persistence/records/TouchControlsLayoutData.h"
#include "engine/Device.h"
#include "engine/LogCapture.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "input/TouchControlsUI.h"
#include "input/touch/TouchControlsLayoutUtility.h"
#include "ui/settings/DefaultSettingsData.h"
#include "ui/settings/SettingsManager.h"

using engine::RectTransform;
using engine::Vector2;

namespace {

// The x marks which record a field came from, 7 for the saved one and 100 for the defaults. The
// two fields are chosen because version 1 treats them differently.
TouchControlsLayoutData layoutOfVersion(int version, float x) {
  TouchControlsLayoutData l;
  l.Version = version;
  l.MovementJoystickAnchoredPos = {x, 1};
  l.LasersButtonAnchoredPos = {x, 2};
  return l;
}

TEST(TouchControlsLayoutData, MigrationKeepsWhatTheVersionAllows) {
  const TouchControlsLayoutData defaults = layoutOfVersion(2, 100);
  struct Case {
    int version;
    float movementX, lasersX;
    int resultVersion;
  };
  // Versions 0 and below are replaced by the defaults entirely. Version 1 keeps its movement stick
  // at 7 but takes the lasers button from the defaults at 100, and comes out as version 2.
  // Versions 2 and 3 pass through unchanged, so a record newer than the defaults keeps its own
  // number.
  for (const Case c :
       {Case{0, 100, 100, 2}, Case{-3, 100, 100, 2}, Case{1, 7, 100, 2}, Case{2, 7, 7, 2}, Case{3, 7, 7, 3}}) {
    const TouchControlsLayoutData saved = layoutOfVersion(c.version, 7);
    const auto result = TouchControlsLayoutData::Migrate(&saved, &defaults);
    ASSERT_NE(result, nullptr) << c.version;
    EXPECT_EQ(result->MovementJoystickAnchoredPos.x, c.movementX) << c.version;
    EXPECT_EQ(result->LasersButtonAnchoredPos.x, c.lasersX) << c.version;
    EXPECT_EQ(result->Version, c.resultVersion) << c.version;
    EXPECT_EQ(saved.Version, c.version) << "the saved record itself is left alone";
  }
  // With nothing saved the defaults are the result; with a record too old to keep and no defaults
  // there is nothing to return, so callers must be ready for null.
  EXPECT_EQ(TouchControlsLayoutData::Migrate(nullptr, &defaults)->MovementJoystickAnchoredPos.x, 100);
  const TouchControlsLayoutData old = layoutOfVersion(0, 7);
  EXPECT_EQ(TouchControlsLayoutData::Migrate(&old, nullptr), nullptr);
}

TEST(TouchControlsLayoutUtility, ARecordFromOutsideIsReadOnlyWithAnIntegerVersionAndBoundedPositions) {
  engine::LogCapture log(true);
  const auto good = TouchControlsLayoutUtility::ReadLayout(
      R"({"Version": 2, "JumpButtonAnchoredPos": {"x": -120.5, "y": 40}})", "test");
  ASSERT_NE(good, nullptr);
  EXPECT_EQ(good->JumpButtonAnchoredPos, Vector2(-120.5f, 40));
  const auto noVersion = TouchControlsLayoutUtility::ReadLayout(R"({"JumpButtonAnchoredPos": {"x": 1, "y": 2}})", "t");
  ASSERT_NE(noVersion, nullptr);
  EXPECT_EQ(noVersion->Version, 0) << "and so is replaced by the default when migrated";
  // One case for each refusal: a fractional version, a version given as text, a position out of
  // bounds, text that does not parse, and a root that is an array instead of an object.
  for (const char* bad : {R"({"Version": 2.5})", R"({"Version": "2"})",
                          R"({"Version": 2, "JumpButtonAnchoredPos": {"x": 1e9, "y": 0}})", "{broken", "[]"}) {
    EXPECT_EQ(TouchControlsLayoutUtility::ReadLayout(bad, "settings"), nullptr) << bad;
  }
  // The second argument names the source of the text and turns up in the warning, which tells a
  // bad settings record from a bad one read elsewhere.
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "settings"));
  // A type name in the record changes nothing: it is read as the plain record.
  const auto typed = TouchControlsLayoutUtility::ReadLayout(R"({"$type": "Other, Assembly", "Version": 2})", "cloud");
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(typed->Version, 2);
}

// Gives the layout tests a known screen, 1000 x 500 with 100 pixels cut off at the left and right.
// The canvas measures from its centre, so screen x 100 to 900 becomes -400 to 400.
class SafeAreaTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    engine::Input::Reset();
    engine::Input::SetBackend(&script);
    engine::Device::SetScreenSize(1000, 500);
    root = RectTransform::Create("Canvas");
    root->gameObject()->AddComponent<engine::Canvas>();
    // The canvas gets its size from the screen, so it is updated once here, before any control is
    // placed under it.
    engine::Canvas::ForceUpdateCanvases();
    safeArea(100, 0, 800, 500);
  }
  void TearDown() override {
    EngineFixture::TearDown();
    // The backend is a member of this fixture while Input is global, so it must be detached before
    // the fixture is destroyed or Input would keep a dangling pointer.
    engine::Input::SetBackend(nullptr);
    engine::Input::Reset();
  }
  // The area travels as an input event, with the corner in x and y and the size in dx and dy. It
  // takes effect only when BeginFrame reads the script, and the time passed there goes up on every
  // call.
  void safeArea(float x, float y, float w, float h) {
    engine::InputEvent e;
    e.type = engine::InputEventType::SafeArea;
    e.x = x;
    e.y = y;
    e.dx = w;
    e.dy = h;
    script.PushNext(e);
    engine::Input::BeginFrame(++_t);
  }
  RectTransform* control(Vector2 position, Vector2 size) {
    RectTransform* rect = RectTransform::Create("Control", root);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
  }
  engine::ScriptedInputBackend script;
  RectTransform* root = nullptr;
  double _t = 0;
};

TEST_F(SafeAreaTest, AControlIsMovedInsideTheSafeAreaOrCentredWhenWiderThanIt) {
  struct Case {
    // A 100-wide control reaches 50 to either side, so its centre may lie from -350 to 350: 420
    // becomes 350 and -480 becomes -350, with y 10 untouched. One 900 wide cannot fit into 800, so
    // it is centred at 0 instead of being pushed against an edge.
    const char* name;
    Vector2 position, size, expected;
  };
  // The canvas is 1000 x 500 around its centre; the safe area spans x -400 .. 400.
  for (const Case& c :
       {Case{"inside", {0, 0}, {100, 100}, {0, 0}}, Case{"out to the right", {420, 0}, {100, 100}, {350, 0}},
        Case{"out to the left", {-480, 10}, {100, 100}, {-350, 10}},
        Case{"wider than the area", {250, 0}, {900, 100}, {0, 0}}}) {
    RectTransform* rect = control(c.position, c.size);
    TouchControlsLayoutUtility::ClampToSafeArea(rect);
    EXPECT_NEAR(rect->anchoredPosition().x, c.expected.x, 1e-3f) << c.name;
    EXPECT_NEAR(rect->anchoredPosition().y, c.expected.y, 1e-3f) << c.name;
  }
}

TEST_F(SafeAreaTest, TheControlsTakeTheStoredLayoutAndTheSpectatorsFollowTheRobotControls) {
  engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
  auto* settings = engine::GameObject::Create("Settings")->AddComponent<SettingsManager>();
  settings->SetDefaultSettings(std::make_shared<DefaultSettingsData>());
  settings->Initialize();
  auto* ui = RectTransform::Create("TouchControls", root)->gameObject()->AddComponent<TouchControlsUI>();
  auto& c = ui->_layoutControls;
  // The positions given before Initialize serve as the default layout, so they must be set first;
  // the last check of this test comes back to (300, -100).
  c.MovementJoystick = control({-300, -100}, {100, 100});
  c.JumpButton = control({300, -100}, {80, 80});
  // The spectator controls start at the centre, so finding them elsewhere later proves they were
  // moved along with the robot's.
  c.SpectatorMovementJoystick = control({0, 0}, {100, 100});
  c.SpectatorJumpButton = control({0, 0}, {80, 80});
  ui->Initialize();
  ui->Show();
  EXPECT_EQ(c.SpectatorMovementJoystick->anchoredPosition(), Vector2(-300, -100));
  // A copy of the default layout is edited, so the default itself stays intact for the fallback
  // further down.
  TouchControlsLayoutData stored = *ui->GetDefaultLayout();
  stored.JumpButtonAnchoredPos = {390, -100};  // sticks out of the safe area
  settings->SetTouchControlsLayout(&stored);
  ui->Refresh();
  // The button is 80 wide, so at 390 its right edge would be at 430, past the area's 400; the
  // centre is moved to 360.
  EXPECT_NEAR(c.JumpButton->anchoredPosition().x, 360, 1e-3f);
  EXPECT_NEAR(c.SpectatorJumpButton->anchoredPosition().x, 360, 1e-3f) << "placed with the jump button, then clamped";
  // A stored record out of bounds counts as absent.
  stored.JumpButtonAnchoredPos = {std::numeric_limits<float>::infinity(), 0};
  settings->SetTouchControlsLayout(&stored);
  engine::LogCapture log(true);
  ui->Refresh();
  // Not 360, the place it held a moment ago: a refused record brings back the default layout
  // instead of leaving the controls where they were.
  EXPECT_EQ(c.JumpButton->anchoredPosition(), Vector2(300, -100));
  EXPECT_TRUE(log.Contains(engine::LogType::Warning, "touch layout"));
}

}  // namespace
