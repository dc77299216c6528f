// The touch HUD as the in-game interface builds it: which buttons a robot's
// upgrades show, the use button (world-following, dismount while riding,
// delayed hide), the control schemes, the look pad's taps around button
// presses, the tap-to-target query, the tutorial reveal and the emote wheel.
#include "input/TouchControlsUI.h"

#include <gtest/gtest.h>

#include <set>

#include "InputFixture.h"
#include "core/GlobalEvents.h"
#include "core/persistence/records/TouchControlsLayoutData.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/Device.h"
#include "engine/LogCapture.h"
#include "engine/Resources.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "input/TouchControlsUIBuilder.h"
#include "input/touch/TouchControlsLayoutUtility.h"
#include "input/touch/TouchEmoteSelection.h"
#include "input/touch/TouchJetpackManager.h"
#include "modes/EmoteManager.h"
#include "modes/EmoteSelectionWheelUI.h"
#include "platform/DebugManager.h"

using engine::RectTransform;
using engine::Vector2;
using engine::mapping::TouchButton;

namespace {

// A robot with the upgrades a test gives it.
class UpgradedRobot : public ProbeRobot {
 public:
  std::set<UpgradeType> upgrades;
  // A type missing from the set counts as not owned, so player({}) gives a robot with no upgrades
  // at all.
  bool HasUpgrade(UpgradeType type) const override { return upgrades.count(type) != 0; }
};

// Reads only the button's own flag, not that of its parents, so a button can count as active while
// the whole HUD is hidden. A null reference counts as inactive.
bool active(const engine::Ref<TouchButton>& button) { return button && button->gameObject()->activeSelf(); }

// Builds a real HUD on a canvas with a raycaster and an event system, so that a test can press
// buttons directly or ask what lies under a screen point. Events reach the HUD through the
// fixture's event bus, and the tests read its members to see the outcome.
class TouchControlsUITest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    // The fixed screen points in the tests, such as {640, 600}, are pixels of this 1280 x 720
    // screen.
    engine::Device::SetScreenSize(1280, 720);
    canvas = RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    canvas->gameObject()->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    ui = TouchControlsUIBuilder::Build(canvas);
    // Initialize leaves the HUD hidden, so a test that needs it on screen calls Show itself.
    ui->Initialize();
    // In another interface mode the HUD's canvas group is transparent and lets the pointer
    // through, so without this the pointer queries would find no look pad.
    input->SetInterfaceMode(InterfaceInputMode::TouchControls);
  }
  // Makes a new main player with these upgrades and tells the HUD. The order matters: the upgrades
  // are filled in and the robot is registered as the player before the event goes out, because the
  // HUD ignores a refresh for a robot that is not the main player. A second call in one test
  // replaces the player with another robot.
  UpgradedRobot* player(std::set<UpgradeType> upgrades) {
    auto* robot = engine::GameObject::Create("Player")->AddComponent<UpgradedRobot>();
    robot->upgrades = std::move(upgrades);
    CharacterTracker::Instance()->SetPlayer(robot);
    events->Dispatch<Character*>(GlobalEvents::UpgradesRefreshed, robot);
    return robot;
  }
  bool jetpackShown() const { return active(ui->_jetpackButton); }
  // A finger on a control's centre, through the event system.
  Vector2 centreOf(const engine::Component* control) const {
    // Corners are valid only after a layout pass, and a test may ask before a frame has run one.
    engine::Canvas::ForceUpdateCanvases();
    engine::Vector3 corners[4];
    control->GetComponent<RectTransform>()->GetWorldCorners(corners);
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 50) and (200,
    // 150) give (150, 100).
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  }

  RectTransform* canvas = nullptr;
  TouchControlsUI* ui = nullptr;
};

// No robot has been registered here, so the upgrade buttons must be off by their own flags and not
// merely because the HUD above them is inactive.
TEST_F(TouchControlsUITest, InitialiseLeavesTheHudHiddenWithTheRobotlessButtonSet) {
  EXPECT_FALSE(ui->gameObject()->activeSelf());
  for (const auto* b : {&ui->_mindTransferButton, &ui->_useButton, &ui->_getCloneButton, &ui->_secondaryAttackButton,
                        &ui->_specialAttackButton, &ui->_jetpackKickButton})
    EXPECT_FALSE(active(*b)) << (*b)->gameObject()->name();
  // The HUD is still inactive at this point, so the search has to include inactive objects, which
  // the true argument asks for.
  const auto* jetpack = ui->GetComponentInChildren<TouchJetpackManager>(true);
  ASSERT_NE(jetpack, nullptr);
  EXPECT_FALSE(jetpack->IsJetpackEnabled());
  EXPECT_FALSE(jetpackShown());
  ui->Show();
  EXPECT_TRUE(ui->gameObject()->activeSelf());
  // No scheme was chosen before Show, so this also pins the robot controls as the starting scheme.
  EXPECT_TRUE(ui->IsRobotControlsActive());
  EXPECT_FALSE(ui->IsSpaceshipControlsActive());
}

// The cases run against one HUD, each with a new player, so every case also has to undo the one
// before: "laser" follows "kick and jetpack" and must switch the kick, jetpack and jetpack kick
// buttons off again.
TEST_F(TouchControlsUITest, TheRobotsUpgradesChooseItsButtons) {
  struct Case {
    const char* name;
    std::set<UpgradeType> upgrades;
    bool kick, special, jetpackKick, jetpack, flameIcon;
  };
  for (const Case& c : {
           // Rules the table pins: either Jetpack or Dash shows the jetpack button, the jetpack
           // kick needs both KickUnlock and Jetpack, and with both breaths owned the flame icon
           // wins over the laser.
           Case{"jetpack without kick", {UpgradeType::Jetpack}, false, false, false, true, false},
           Case{"dash only", {UpgradeType::Dash}, false, false, false, true, false},
           Case{"kick and jetpack", {UpgradeType::KickUnlock, UpgradeType::Jetpack}, true, false, true, true, false},
           Case{"laser", {UpgradeType::EnergyLaser}, false, true, false, false, false},
           Case{"both breaths", {UpgradeType::EnergyLaser, UpgradeType::FlameBreath}, false, true, false, false, true},
       }) {
    player(c.upgrades);
    EXPECT_EQ(active(ui->_secondaryAttackButton), c.kick) << c.name;
    EXPECT_EQ(active(ui->_specialAttackButton), c.special) << c.name;
    EXPECT_EQ(active(ui->_jetpackKickButton), c.jetpackKick) << c.name;
    EXPECT_EQ(jetpackShown(), c.jetpack) << c.name;
    // The icons are compared only where the special attack button is shown; in the other cases
    // their state does not matter.
    if (c.special) {
      EXPECT_EQ(ui->_specialAttackIcon->_flameBreathIcon->activeSelf(), c.flameIcon) << c.name;
      EXPECT_EQ(ui->_specialAttackIcon->_laserIcon->activeSelf(), !c.flameIcon) << c.name;
      const engine::Graphic* outline =
          c.flameIcon ? ui->_specialAttackIcon->_flameBreathOutline.get() : ui->_specialAttackIcon->_laserOutline.get();
      // The button's target graphic has to change along with the icon, or its press effect would
      // act on the outline of the icon that is not in use.
      EXPECT_EQ(ui->_specialAttackButton->targetGraphic.get(), outline) << c.name;
    }
  }
  // A robot that is not the main player changes nothing.
  auto* other = engine::GameObject::Create("Other")->AddComponent<UpgradedRobot>();
  // The current player comes from the "both breaths" case and cannot kick, so a kick button
  // appearing now could only come from this other robot.
  other->upgrades = {UpgradeType::KickUnlock};
  events->Dispatch<Character*>(GlobalEvents::UpgradesRefreshed, other);
  EXPECT_FALSE(active(ui->_secondaryAttackButton));
}

// The rider owns nothing and the mount can kick, so the state of the kick button tells whose
// upgrades the HUD is reading.
TEST_F(TouchControlsUITest, WhileRidingTheMountsUpgradesCountAndTheUseButtonIsTheDismountButton) {
  UpgradedRobot* rider = player({});
  auto* mount = engine::GameObject::Create("Mount")->AddComponent<UpgradedRobot>();
  mount->upgrades = {UpgradeType::KickUnlock};
  ui->Show();
  // The riding state is changed before the event is sent, since the event carries only the rider
  // and a listener has to ask it for the mount. The dismount below keeps the same order.
  rider->StartRiding(mount);
  events->Dispatch<FirstPersonMover*>(GlobalEvents::CharacterStartsRiding, rider);
  EXPECT_TRUE(active(ui->_secondaryAttackButton)) << "the mount kicks";
  EXPECT_TRUE(ui->IsUseButtonActive());

  engine::Transform* station = engine::GameObject::Create("Station")->transform();
  ui->SetUseButtonFollowTarget(station);
  ui->SetUseButtonVisible(false);
  // A full second is well past the half-second hide delay, so a hide that had been accepted would
  // have taken effect by now.
  stepSeconds(1.0);
  EXPECT_TRUE(ui->IsUseButtonActive()) << "hiding is ignored while it dismounts";

  rider->StopRiding();
  events->Dispatch<FirstPersonMover*>(GlobalEvents::CharacterStoppedRiding, rider);
  EXPECT_FALSE(ui->IsUseButtonActive());
  EXPECT_FALSE(active(ui->_secondaryAttackButton)) << "back to the rider's own upgrades";
}

// A hide request may name the target its caller had the button follow. It counts only if the
// button still follows that target, so a mount cannot take away the button that a station is
// using.
TEST_F(TouchControlsUITest, OnlyTheCallerFollowedCanHideTheUseButtonAndItGoesHalfASecondLater) {
  ui->Show();
  engine::Transform* station = engine::GameObject::Create("Station")->transform();
  engine::Transform* mount = engine::GameObject::Create("Mount")->transform();
  ui->SetUseButtonVisible(true);
  ui->SetUseButtonFollowTarget(station);
  ui->SetUseButtonVisible(false, mount);
  // Waiting past the delay tells an ignored request from one that is merely pending.
  stepSeconds(1.0);
  EXPECT_TRUE(ui->IsUseButtonActive()) << "another caller's target";

  ui->SetUseButtonVisible(false, station);
  // At 0.3 s the hide is pending but the button is still there.
  stepSeconds(0.3);
  EXPECT_TRUE(ui->IsUseButtonActive());
  ui->SetUseButtonVisible(true, station);  // shown again in time
  // This brings the time since the hide request to 0.8 s. Had the second show not cancelled that
  // request, the button would have gone at 0.5 s.
  stepSeconds(0.5);
  EXPECT_TRUE(ui->IsUseButtonActive());
  ui->SetUseButtonVisible(false, station);
  stepSeconds(0.6);
  EXPECT_FALSE(ui->IsUseButtonActive());
}

// Robot and station both start at the origin, a distance of 0 against the limit of 5. Moving the
// robot to x = 6 crosses the limit.
TEST_F(TouchControlsUITest, TheUseButtonGoesWhenThePlayerWalksAwayFromTheStation) {
  ui->Show();
  UpgradedRobot* robot = player({});
  engine::GameObject* station = engine::GameObject::Create("Station");
  ui->SetUseButtonVisible(true);
  ui->HideUseButtonIfPlayerGoesTooFarAway(static_cast<FirstPersonMover*>(robot), station, 5.0f);
  step(3);
  EXPECT_TRUE(ui->IsUseButtonActive());
  robot->transform()->SetPosition({6, 0, 0});
  // The button is gone within three frames of the move, with no further call from the test.
  step(3);
  EXPECT_FALSE(ui->IsUseButtonActive());
}

TEST_F(TouchControlsUITest, ASchemeLeavesExactlyItsContainerActiveAndIsAnnouncedOnce) {
  std::vector<TouchControlsScheme> announced;
  // The listener joins before the switch and collects every announcement, so the comparison with a
  // one-element vector catches a repeated one as well as a wrong one.
  ui->OnControlSchemeChanged.AddListener(
      engine::Delegate<void(TouchControlsScheme)>([&](TouchControlsScheme s) { announced.push_back(s); }));
  ui->EnableControlScheme(TouchControlsScheme::Spaceship);
  EXPECT_TRUE(ui->IsSpaceshipControlsActive());
  EXPECT_FALSE(ui->IsRobotControlsActive());
  EXPECT_FALSE(ui->_spectateControls->activeSelf());
  EXPECT_EQ(announced, std::vector<TouchControlsScheme>{TouchControlsScheme::Spaceship});
  EXPECT_EQ(ui->GetTouchControlsScheme(), TouchControlsScheme::Spaceship);
  // Gaining control of a character must bring the robot controls back by itself; the test does not
  // call EnableControlScheme again.
  events->Dispatch(GlobalEvents::ClientGainedControlOfCharacter);
  EXPECT_TRUE(ui->IsRobotControlsActive());
  EXPECT_FALSE(ui->IsSpaceshipControlsActive());
}

// While a button is held the look pad must not read taps, and it takes them again only some frames
// after the release. Otherwise lifting the finger from a button could count as a tap on the pad in
// that same frame.
TEST_F(TouchControlsUITest, AButtonPressTurnsTheLookPadsTapsOffUntilAFrameAfterItsRelease) {
  ui->Show();
  // The thrusters button belongs to the spaceship controls, so that scheme is made active before
  // the press.
  ui->EnableControlScheme(TouchControlsScheme::Spaceship);
  TouchButton* thrusters = ui->_thrustersButton.get();
  thrusters->Press();
  EXPECT_FALSE(ui->_lookPad->allowTap);
  // Siblings are drawn in index order, so index 0 puts the pressed button beneath the others in
  // its container.
  EXPECT_EQ(thrusters->transform()->GetSiblingIndex(), 0) << "the pressed button is drawn first";
  step(2);
  EXPECT_FALSE(ui->_lookPad->allowTap) << "still held";
  thrusters->Release();
  EXPECT_FALSE(ui->_lookPad->allowTap) << "not in the frame of the release";
  // The release puts the button back at the index it had, which is 1 in this container.
  EXPECT_EQ(thrusters->transform()->GetSiblingIndex(), 1);
  step(2);
  EXPECT_TRUE(ui->_lookPad->allowTap);

  // A robot button's release while hiding leaves the taps off.
  ui->EnableControlScheme(TouchControlsScheme::Robot);
  player({UpgradeType::KickUnlock});
  ui->_secondaryAttackButton->Press();
  ui->Hide();
  ui->_secondaryAttackButton->Release();
  ui->Show();
  step(2);
  EXPECT_FALSE(ui->_lookPad->allowTap);
}

// Going by its results, the query answers true where a tap may pick a target, that is over open
// look pad, and false on or near a control. The expectations below read the other way round from
// what its name suggests.
TEST_F(TouchControlsUITest, ATapMayTargetOnlyOverOpenLookPadAwayFromControlsAndTheUseButton) {
  ui->Show();
  ui->SetUseButtonVisible(true);
  engine::Canvas::ForceUpdateCanvases();
  const Vector2 use = centreOf(ui->_useButton.get());
  EXPECT_FALSE(ui->CheckIfTouchIsOverUIButton(use)) << "the look pad lies beneath the use button";
  const Vector2 jump = centreOf(ui->_jumpButton.get());
  EXPECT_FALSE(ui->CheckIfTouchIsOverUIButton(jump));
  // This point is 80 pixels above the centre of the jump button: with the centre at y = 100 it
  // would be y = 180. It must still be refused.
  EXPECT_FALSE(ui->CheckIfTouchIsOverUIButton({jump.x, jump.y + 50 + 30})) << "within the margin of the jump button";
  EXPECT_TRUE(ui->CheckIfTouchIsOverUIButton({640, 600})) << "the open top of the look pad";
}

// Uses a canvas and HUD of its own, because the fixture's have other calls made on them. No step
// and no forced layout come before Show, and the comparison is exact, so a control shifted by even
// a little in reaction to the unsized canvas fails the test.
TEST_F(TouchControlsUITest, ShownInTheFrameItsCanvasIsBuiltItKeepsTheControlsWhereTheLayoutPutsThem) {
  RectTransform* fresh = RectTransform::Create("FreshCanvas");
  fresh->gameObject()->AddComponent<engine::Canvas>();
  TouchControlsUI* shown = TouchControlsUIBuilder::Build(fresh);
  shown->Initialize();
  shown->Show();  // no frame has laid the canvas out yet
  EXPECT_EQ(shown->_layoutControls.AttackButton->anchoredPosition(),
            shown->GetCurrentLayout()->AttackButtonAnchoredPos);
  EXPECT_EQ(shown->_layoutControls.JumpButton->anchoredPosition(), shown->GetCurrentLayout()->JumpButtonAnchoredPos);
}

// The interface mode and the HUD switch are separate conditions. Leaving touch mode turns the
// canvas group transparent and lets clicks through, but IsHUDVisible keeps its value, so returning
// to touch mode restores the HUD without another Show.
TEST_F(TouchControlsUITest, OutsideTouchModeTheHudNeitherShowsNorTakesThePointer) {
  ui->Show();
  const auto* group = ui->_hudCanvasGroup.get();
  EXPECT_EQ(group->alpha(), 1.0f);
  input->SetInterfaceMode(InterfaceInputMode::KeyboardMouse);
  EXPECT_EQ(group->alpha(), 0.0f);
  EXPECT_FALSE(group->blocksRaycasts()) << "a mouse click must not reach the look pad";
  EXPECT_TRUE(ui->IsHUDVisible()) << "the HUD switch itself is kept";
  step();  // the canvas takes the change when it is next drawn
  // The same point answers true in touch mode in the tap query test, so the refusal here comes
  // from the mode.
  EXPECT_FALSE(ui->CheckIfTouchIsOverUIButton({640, 600}));
  input->SetInterfaceMode(InterfaceInputMode::TouchControls);
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_TRUE(group->blocksRaycasts());
}

// Listeners of OnShow may depend on the call even when debugging hides the interface, so the
// announcement must come exactly once although the object stays inactive.
TEST_F(TouchControlsUITest, WithTheInterfaceHiddenShowLeavesTheHudInactiveButStillAnnouncesIt) {
  auto* debug = engine::GameObject::Create("Debug")->AddComponent<DebugManager>();
  debug->HideUI = true;
  int shows = 0;
  ui->OnShow.AddListener(engine::Delegate<void()>([&] { ++shows; }));
  ui->Show();
  EXPECT_FALSE(ui->gameObject()->activeSelf());
  EXPECT_EQ(shows, 1);
}

TEST_F(TouchControlsUITest, TheTutorialRevealsTheControlsStepByStep) {
  ui->Show();
  // The jetpack upgrade comes first, so that a missing jetpack button below is the tutorial's
  // doing and not a lack of the upgrade.
  player({UpgradeType::Jetpack});
  ui->HideButtonsForTutorial();
  // The controls are of different component types, and a braced list needs one element type, hence
  // the casts to the common base.
  for (const engine::Component* c : {static_cast<const engine::Component*>(ui->_movementJoystick.get()),
                                     static_cast<const engine::Component*>(ui->_attackButtonJoystick.get()),
                                     static_cast<const engine::Component*>(ui->_jumpButton.get()),
                                     static_cast<const engine::Component*>(ui->_autoTargetingToggle.get())})
    EXPECT_FALSE(c->gameObject()->activeSelf()) << c->gameObject()->name();
  EXPECT_FALSE(jetpackShown());
  // A routine refresh must not bring back the toggle before the tutorial step that reveals it.
  ui->RefreshAutoTargetingToggleVisibility();
  EXPECT_FALSE(active(ui->_autoTargetingToggle)) << "held back by the tutorial";

  // Counted before the reveal, because the highlight is added as a direct child of the HUD and not
  // of the stick.
  const int children = ui->transform()->childCount();
  ui->ShowMoveStickForTutorial();
  EXPECT_TRUE(ui->_movementJoystick->gameObject()->activeSelf());
  EXPECT_EQ(ui->transform()->childCount(), children + 1) << "a highlight under the stick";
  ui->ShowLookHint();
  ui->ShowLookHint();
  EXPECT_EQ(ui->_lookPad->transform()->childCount(), 1) << "one look hint however often it is asked for";
  ui->HideLookHint();
  // The hint is looked for only after a frame, which gives its removal time to take effect.
  step();
  EXPECT_FALSE(ui->HasLookHint());

  ui->ShowTargetingToggleForTutorial();
  EXPECT_TRUE(active(ui->_autoTargetingToggle));
  // The jetpack button appears at once and the jump button is due 0.5 s later, so it must be
  // absent now and present after 0.6 s.
  ui->ShowDashAndJumpButtonsForTutorial();
  EXPECT_TRUE(jetpackShown());
  EXPECT_FALSE(active(ui->_jumpButton));
  stepSeconds(0.6);
  EXPECT_TRUE(active(ui->_jumpButton)) << "half a second after the jetpack";
}

// Follows one full use of the wheel: the press hides the button and opens the wheel, the drag
// points at an icon, and the lift selects it, closes the wheel and brings the button back.
TEST_F(TouchControlsUITest, TheEmoteWheelOpensFromItsButtonAndLiftingTheFingerPicksTheDraggedEmote) {
  auto* emotes = engine::GameObject::Create("Emotes")->AddComponent<EmoteManager>();
  // Entry 0 stays a default definition and the eight named emotes take entries 1 to 8, matching
  // the limit of 8 below. The names run counter-clockwise from the top, so the icon straight up
  // must turn out to be entry 1 and not the blank entry 0.
  emotes->Emotes.resize(1);
  for (const char* id : {"Up", "UpLeft", "Left", "DownLeft", "Down", "DownRight", "Right", "UpRight"})
    emotes->Emotes.push_back(EmoteDefinition{id});
  emotes->MaxNumActiveEmotes = 8;
  ui->Show();
  TouchEmoteSelection* wheel = ui->_emotesWheel.get();
  const auto* shared = wheel->_emoteSelectionWheel.get();
  // Capturing starts before the press, since the message "Button false" is logged during it.
  engine::LogCapture log(true);
  ui->_emotesButton->gameObject()->SetActive(true);  // shown in multiplayer
  ui->_emotesButton->Press();
  EXPECT_FALSE(ui->_emotesButton->gameObject()->activeSelf());
  EXPECT_TRUE(wheel->IsShowing());
  EXPECT_TRUE(log.Contains("Button false"));

  engine::mapping::TouchPad* pad = wheel->_emoteSelectionPad.get();
  engine::PointerEventData e;
  // Down, drag and up share one pointer id, so the pad sees them as a single finger.
  e.pointerId = 3;
  e.position = {600, 300};
  pad->OnPointerDown(e);
  e.position = {600, 400};  // straight up
  pad->OnDrag(e);
  // A frame runs between the drag of (0, 100) and the lift, so that the wheel can read the
  // direction while the finger is still down.
  step();
  pad->OnPointerUp(e);
  step(2);
  ASSERT_NE(shared->SelectedItem(), nullptr);
  EXPECT_EQ(shared->SelectedItem()->GetEmoteDefinition()->EmoteID, "Up") << "the first icon sits straight up";
  EXPECT_FALSE(shared->IsActive());
  EXPECT_FALSE(wheel->IsShowing());
  EXPECT_TRUE(ui->_emotesButton->gameObject()->activeSelf());
  EXPECT_TRUE(log.Contains("Button true"));
}

}  // namespace

namespace {

// Checks the layouts the game ships with, without building a HUD. The ASSERT lines stop the test
// before a missing resource or an unreadable layout is dereferenced.
TEST(TouchControlsDefaultLayouts, BothDeviceLayoutsAreUsableCurrentRecords) {
  for (const char* resource : {TouchControlsUI::PhoneLayoutResource, TouchControlsUI::TabletLayoutResource}) {
    const std::optional<std::string> text = engine::Resources::TryLoadText(resource);
    ASSERT_TRUE(text.has_value()) << resource;
    const auto layout = TouchControlsLayoutUtility::ReadLayout(*text, resource);
    ASSERT_NE(layout, nullptr) << resource;
    // A default written for an older record version would fail here, so a change of CurrentVersion
    // has to be matched in both resources.
    EXPECT_EQ(layout->Version, TouchControlsLayoutData::CurrentVersion) << resource;
    EXPECT_TRUE(TouchControlsLayoutUtility::IsUsable(layout.get())) << resource;
  }
}

TEST_F(TouchControlsUITest, TheTargetingStickBesideTheCameraAimButtonSlowsTimeWhileHeld) {
  player({});
  ui->Show();
  // The stick is reached by its path in the hierarchy, so renaming either object breaks this
  // lookup.
  engine::Transform* found = ui->transform()->Find("RobotControls/TargetingJoystick");
  ASSERT_NE(found, nullptr);
  auto* stick = found->gameObject()->GetComponent<engine::mapping::TouchJoystick>();
  ASSERT_NE(stick, nullptr);
  engine::PointerEventData e;
  e.pointerId = 3;
  e.position = centreOf(stick);
  stick->OnPointerDown(e);
  // A quarter of normal speed applies from the moment of the press, with no frame in between, and
  // the lift restores it just as directly.
  EXPECT_FLOAT_EQ(time->GetBaseTimeScale(), 0.25f);
  stick->OnPointerUp(e);
  EXPECT_FLOAT_EQ(time->GetBaseTimeScale(), 1.0f);
}

}  // namespace
