/*
 * Creates the touch HUD and its layout editor entirely in code, as trees of named rectangles with
 * components attached. In Build, small helpers make the sticks, buttons and decorations, and the
 * components that need them are then given pointers through lambdas. The saved layout is applied
 * once those parts exist, and TouchControlsUI is made after it, because it starts from the
 * resulting places. BuildEditor goes the same way with preview elements in place of working
 * controls, and passes the live HUD to the editor. The lambdas capture locals by reference, so
 * they have to run before the method that holds them returns.
 */
#include "input/TouchControlsUIBuilder.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "input/TouchControlsEditor.h"
#include "input/TouchControlsUI.h"
#include "input/aim/AutoAimController.h"
#include "input/aim/AutoAimSwipeDetector.h"
#include "input/aim/AutoAimTargetingJoystick.h"
#include "input/aim/CameraAimTargetingButton.h"
#include "input/aim/CameraAimTargetingRightPad.h"
#include "input/aim/ClearTargetOnLookPad.h"
#include "input/aim/SetAutoAimStateOnText.h"
#include "input/aim/TapTargeting.h"
#include "input/touch/AttackButtonInteractableFlasher.h"
#include "input/touch/TouchAttackVector.h"
#include "input/touch/TouchControlsJetpackThumbstickTrigger.h"
#include "input/touch/TouchControlsLayoutElement.h"
#include "input/touch/TouchEmoteSelection.h"
#include "input/touch/TouchJetpackManager.h"
#include "input/touch/WeaponsBarTouchControlsUI.h"
#include "modes/EmoteSelectionWheelUI.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "ui/widgets/UIFactory.h"

using engine::RectTransform;
using engine::mapping::TouchButton;
using engine::mapping::TouchJoystick;
using E = TouchControlsUIBuilder::Elements;

namespace {

// A control's rectangle with the image that takes its touches.
RectTransform* controlRect(const std::string& name, RectTransform* parent) {
  return UIFactory::Panel(name, parent)->rectTransform();
}

// The element is the custom controller slot that the press is written to. Callers pass -1 when the
// button should write none and another component acts on it instead.
TouchButton* button(const std::string& name, RectTransform* parent, int element) {
  RectTransform* rect = controlRect(name, parent);
  auto* b = rect->gameObject()->AddComponent<TouchButton>();
  b->element = element;
  // Panel put the image on this same object, so the lookup finds the graphic that also takes the
  // touches.
  b->targetGraphic = rect->GetComponent<engine::Image>();
  return b;
}

// Either axis may be -1, which leaves that direction without an element. The attack stick uses
// this to report sideways movement only, and the targeting stick passes -1 for both.
TouchJoystick* joystick(const std::string& name, RectTransform* parent, int horizontal, int vertical) {
  RectTransform* rect = controlRect(name, parent);
  UIFactory::Panel("Knob", rect);
  auto* stick = rect->gameObject()->AddComponent<TouchJoystick>();
  stick->horizontalElement = horizontal;
  stick->verticalElement = vertical;
  return stick;
}

// Switching the raycast off lets a touch pass through the picture to the control it lies on.
// Without that, an icon or ring drawn over a button would catch the press itself.
engine::Image* decoration(const std::string& name, RectTransform* parent) {
  engine::Image* image = UIFactory::Panel(name, parent);
  image->SetRaycastTarget(false);
  return image;
}

// Saves callers from keeping a separate rectangle pointer for each control. It relies on the
// component sitting on an object that has a RectTransform, as those made by controlRect do.
RectTransform* rectOf(const engine::Component* c) { return c->GetComponent<RectTransform>(); }

}  // namespace

// The order inside matters: parts come before the components that point at them, the layout comes
// after the parts it places, and TouchControlsUI follows the layout. A new control therefore has
// to be created above the ApplyLayout call to be placed by it.
TouchControlsUI* TouchControlsUIBuilder::Build(RectTransform* parent, AutoAimController* aim) {
  // The fallback is settled first because the lambdas and aim components below all take this one
  // pointer, so they share the same controller.
  if (aim == nullptr) aim = AutoAimController::Instance();
  RectTransform* root = UIFactory::Screen("TouchControlsUI", parent);
  engine::GameObject* rootObject = root->gameObject();
  auto* group = rootObject->AddComponent<engine::CanvasGroup>();

  // The look pad fills the screen beneath everything; the move stick is
  // operated anywhere in its region over the left part.
  engine::Image* lookImage = UIFactory::Panel("LookPad", root);
  auto* lookPad = lookImage->gameObject()->AddComponent<engine::mapping::TouchPad>();
  lookPad->horizontalElement = E::LookX;
  lookPad->verticalElement = E::LookY;
  engine::Image* regionImage = UIFactory::Panel("MovementRegion", root);
  // The region is a separate object from the stick. Both TouchControlsUI and the jetpack
  // thumbstick trigger receive it along with the stick, so the two have to stay a matching pair.
  auto* movementRegion = regionImage->gameObject()->AddComponent<engine::mapping::TouchRegion>();

  // ---- robot
  RectTransform* robot = UIFactory::Stretched("RobotControls", root);
  TouchJoystick* movement = joystick("MovementJoystick", robot, E::MoveX, E::MoveY);
  // The bar lines its shown switches up from the right, the first child first.
  RectTransform* weaponsBarRect = UIFactory::Rect("WeaponsBar", robot);
  weaponsBarRect->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  // Creation order is display order here: the sword switch takes the right end and the next-weapon
  // switch comes last, furthest left. Reordering these lines rearranges the bar.
  TouchButton* sword = button("SwordSwitch", weaponsBarRect, E::Weapon1);
  TouchButton* bow = button("BowSwitch", weaponsBarRect, E::Weapon2);
  TouchButton* hammer = button("HammerSwitch", weaponsBarRect, E::Weapon3);
  TouchButton* spear = button("SpearSwitch", weaponsBarRect, E::Weapon4);
  TouchButton* nextWeapon = button("NextWeaponSwitch", weaponsBarRect, E::NextWeapon);
  for (TouchButton* weaponSwitch : {sword, bow, hammer, spear, nextWeapon})
    weaponSwitch->gameObject()->AddComponent<engine::LayoutElement>();
  // The bar gets the switches as game objects rather than as buttons, since it deals with whole
  // switches; the presses already go out through each button's own element.
  UIFactory::Make<WeaponsBarTouchControlsUI>(weaponsBarRect, [&](WeaponsBarTouchControlsUI& bar) {
    bar._swordWeaponSwitch = sword->gameObject();
    bar._bowWeaponSwitch = bow->gameObject();
    bar._hammerWeaponSwitch = hammer->gameObject();
    bar._spearWeaponSwitch = spear->gameObject();
    bar._nextWeaponSwitch = nextWeapon->gameObject();
  });

  // Only the horizontal axis has an element, AttackX. The vertical one is -1, so pushing the stick
  // up or down writes nothing to the controller.
  TouchJoystick* attack = joystick("AttackButton", robot, E::AttackX, -1);
  RectTransform* attackRect = rectOf(attack);
  // These six images are children of the stick, so they move with it when the layout or the player
  // places the button.
  engine::Image* leftArrow = decoration("LeftArrow", attackRect);
  engine::Image* forwardArrow = decoration("ForwardArrow", attackRect);
  engine::Image* rightArrow = decoration("RightArrow", attackRect);
  engine::Image* directions = decoration("DirectionRing", attackRect);
  engine::Image* attackIcon = decoration("AttackIcon", attackRect);
  engine::Image* chargeRing = decoration("ChargeRing", attackRect);
  // The filled type lets the ring be drawn in part, which is what TouchAttackVector needs from the
  // image it receives as its charge fill.
  chargeRing->SetType(engine::Image::Type::Filled);
  UIFactory::Make<TouchAttackVector>(attackRect, [&](TouchAttackVector& v) {
    v._attackButtonJoystick = attack;
    v.leftAttack = leftArrow;
    v.fwdAttack = forwardArrow;
    v.rightAttack = rightArrow;
    // The indicators are a list, and the single ring is its one entry added here. Further
    // direction pictures would be appended in the same way.
    v._attackDirectionIndicators.emplace_back(directions);
    v._attackIndicator = attackIcon;
    v._chargeFillImage = chargeRing;
  });
  // With the bow drawn each press makes the button hop away, so every arrow
  // takes a fresh touch.
  attackRect->gameObject()->AddComponent<AttackButtonInteractableFlasher>();

  TouchButton* jump = button("JumpButton", robot, E::Jump);
  TouchButton* jetpack = button("JetpackButton", robot, E::Jetpack);
  TouchButton* jetpackKick = button("JetpackKickButton", robot, E::JetpackKick);
  // The secondary attack writes the Kick element, while the kick made with the jetpack has a
  // separate button and element, JetpackKick. The two must not be swapped when elements are
  // edited.
  TouchButton* secondary = button("SecondaryAttackButton", robot, E::Kick);
  TouchButton* special = button("SpecialAttackButton", robot, E::Ability);
  RectTransform* specialRect = rectOf(special);
  engine::Image* laserIcon = decoration("LaserIcon", specialRect);
  engine::Image* flameIcon = decoration("FlameBreathIcon", specialRect);
  engine::Image* laserOutline = decoration("LaserOutline", specialRect);
  engine::Image* flameOutline = decoration("FlameBreathOutline", specialRect);
  // The icons are handed over as objects and the outlines as images. The returned component is
  // kept because TouchControlsUI needs it next to the button itself.
  auto* specialIcon = UIFactory::Make<TouchSpecialAttackIcon>(specialRect, [&](TouchSpecialAttackIcon& i) {
    i._laserIcon = laserIcon->gameObject();
    i._flameBreathIcon = flameIcon->gameObject();
    i._laserOutline = laserOutline;
    i._flameBreathOutline = flameOutline;
    i._button = special;
  });
  TouchButton* transfer = button("TransferButton", robot, E::Transfer);
  // The button has a parent of its own, and that parent is what the layout controls list below
  // records. Moving the emote control therefore means moving this rectangle, not the button inside
  // it.
  RectTransform* emoteParent = UIFactory::Rect("EmoteButtonParent", robot);
  // With -1 the press reaches no controller element. TouchControlsUI receives the button as
  // _emotesButton, together with the emote selection built further down.
  TouchButton* emotes = button("EmoteButton", emoteParent, -1);
  TouchButton* autoTarget = button("AutotargetButton", robot, E::AutoTarget);
  // The toggle reads "Auto" or "Off" with lock-on.
  engine::Text* autoTargetLabel = UIFactory::Label("Label", rectOf(autoTarget));
  // The label covers part of the toggle, so it must let touches through to the button.
  autoTargetLabel->SetRaycastTarget(false);
  UIFactory::Make<SetAutoAimStateOnText>(autoTargetLabel->rectTransform(), [&](SetAutoAimStateOnText& s) {
    s._text = autoTargetLabel;
    s._autoAimController = aim;
  });
  TouchButton* use = button("UseButton", robot, E::Use);
  // Turning distance scaling off keeps the button one size however far away the followed place is.
  // This button and the clone button below are left out of the layout controls, because their
  // position comes from the world and not from a saved layout.
  UIFactory::Make<FollowWorldTransform>(rectOf(use), [](FollowWorldTransform& f) { f.ScaleWithDistance = false; });
  TouchButton* getClone = button("GetCloneButton", robot, -1);
  UIFactory::Make<FollowWorldTransform>(rectOf(getClone), [](FollowWorldTransform& f) { f.ScaleWithDistance = false; });
  // The ring is found again by this name a few lines down, when the jetpack trigger is wired.
  // Renaming it here means renaming it there too.
  decoration("ThumbstickRing", rectOf(movement));
  RectTransform* jetpackRect = UIFactory::Rect("JetpackControls", robot);
  // The trigger is made before the manager because the manager stores a pointer to it. Both sit on
  // the same rectangle, which exists only to carry them.
  auto* trigger = UIFactory::Make<TouchControlsJetpackThumbstickTrigger>(
      jetpackRect, [&](TouchControlsJetpackThumbstickTrigger& t) {
        t._movementJoystick = movement;
        t._movementRegion = movementRegion;
        // Find gives back a plain transform, hence the cast. It holds because the child was made
        // as a UI panel and so has a RectTransform.
        t._thumbstickTiltThresholdImageRing = static_cast<RectTransform*>(rectOf(movement)->Find("ThumbstickRing"));
      });
  UIFactory::Make<TouchJetpackManager>(jetpackRect, [&](TouchJetpackManager& m) {
    m._jetpackTouchButton = jetpack;
    m._touchControlsJetpackThumbstickTrigger = trigger;
  });

  // ---- aim inputs on the look pad: a swipe switches the locked target,
  // holding clears a lock made by hand, a press aims with the camera, a tap
  // on a robot locks it; the camera-aim button aims without the look pad.
  // The pad's object sleeps while they are wired, so each wakes complete.
  engine::GameObject* lookObject = lookPad->gameObject();
  // The state is remembered rather than assumed, so that the pad returns to whatever it was before
  // and is not forced on.
  const bool lookActive = lookObject->activeSelf();
  lookObject->SetActive(false);
  auto* swipe = lookObject->AddComponent<AutoAimSwipeDetector>();
  swipe->_lookPad = lookPad;
  swipe->_autoAimController = aim;
  auto* clearTarget = lookObject->AddComponent<ClearTargetOnLookPad>();
  clearTarget->_lookPad = lookPad;
  clearTarget->_autoAimController = aim;
  // The target area hangs under the root and not under the look pad, so putting the pad to sleep
  // does not touch it. It is a decoration, so it leaves touches to the pad below.
  engine::Image* targetArea = decoration("CameraAimTargetArea", root);
  engine::Image* readyFill = decoration("LockOnReadyIndicator", rectOf(targetArea));
  readyFill->SetType(engine::Image::Type::Filled);
  auto* cameraAim = lookObject->AddComponent<CameraAimTargetingRightPad>();
  cameraAim->_lookPad = lookPad;
  cameraAim->_autoAimController = aim;
  cameraAim->_targetAreaIndicator = targetArea->rectTransform();
  cameraAim->_lockOnReadyIndicator = readyFill;
  // This has to stay after the last field assignment of the three components. Waking the pad
  // earlier would start one of them with empty references.
  lookObject->SetActive(lookActive);
  TouchButton* cameraAimButton = button("CameraAimButton", robot, -1);
  UIFactory::Make<CameraAimTargetingButton>(rectOf(cameraAimButton), [&](CameraAimTargetingButton& b) {
    // Reset goes first so that nothing it sets can replace the targeting pad assigned on the next
    // line. The button shares the camera aiming component of the look pad instead of having one of
    // its own.
    b.Reset();
    b._targetingRightPad = cameraAim;
  });
  // The targeting stick: pushed to a side it switches the lock that way,
  // held it picks the robot nearest the centre of view, tapped it toggles
  // lock-on. It writes no element of its own.
  TouchJoystick* targetingStick = joystick("TargetingJoystick", robot, -1, -1);
  UIFactory::Make<AutoAimTargetingJoystick>(rectOf(targetingStick), [&](AutoAimTargetingJoystick& t) {
    t.AutoAimController = aim;
    t.Joystick = targetingStick;
    t.WaitBetweenTargetSwitches = 0.35f;
    t.TargetSwitchThreshold = 0.6f;
  });

  // ---- space ship
  RectTransform* ship = UIFactory::Stretched("SpaceshipControls", root);
  // The flight stick writes the same MoveX and MoveY elements as the robot's stick, and the
  // thrusters share Jetpack with its jetpack button. What these elements mean in flight is decided
  // by whoever reads them.
  TouchJoystick* flight = joystick("SpaceshipFlightJoystick", ship, E::MoveX, E::MoveY);
  TouchButton* thrusters = button("ThrustersButton", ship, E::Jetpack);
  TouchButton* lasers = button("LasersButton", ship, E::Laser);
  TouchButton* missiles = button("MissilesButton", ship, E::Rockets);
  // Neither roll button is passed to TouchControlsUI as a button. Only their rectangles reach it,
  // through the layout controls, since their presses are fully handled by the elements.
  TouchButton* rollLeft = button("BarrelRollLeftButton", ship, E::RollLeft);
  TouchButton* rollRight = button("BarrelRollRightButton", ship, E::RollRight);
  // The set is switched off as a whole at its root, so its controls keep their own active state
  // and appear together once TouchControlsUI is told to show them.
  ship->gameObject()->SetActive(false);

  // ---- spectator
  RectTransform* spectate = UIFactory::Stretched("SpectateControls", root);
  // Spectating reuses the movement, jump and jetpack elements, so these controls need no mappings
  // of their own.
  TouchJoystick* spectateMove = joystick("SpectatorMovementJoystick", spectate, E::MoveX, E::MoveY);
  TouchButton* spectateJump = button("SpectatorJumpButton", spectate, E::Jump);
  TouchButton* spectateJetpack = button("SpectatorJetpackButton", spectate, E::Jetpack);
  spectate->gameObject()->SetActive(false);

  // The menu and debug buttons are ordinary UI buttons and not touch buttons, so they write no
  // controller element; TouchControlsUI receives them directly.
  engine::Button* menu = UIFactory::MakeButton("MenuButton", root);
  engine::Button* debug = UIFactory::MakeButton("DebugButton", root, "Debug");
  debug->gameObject()->SetActive(false);

  // ---- emote wheel
  RectTransform* wheelRoot = UIFactory::Stretched("EmotesWheel", root);
  engine::Image* wheelPadImage = UIFactory::Panel("EmotePad", wheelRoot);
  // Unlike the look pad, this one is given no elements here. It goes to TouchEmoteSelection, which
  // pairs it with the wheel.
  auto* wheelPad = wheelPadImage->gameObject()->AddComponent<engine::mapping::TouchPad>();
  // The pad object alone starts inactive, while the wheel root stays active and carries the
  // selection component.
  wheelPadImage->gameObject()->SetActive(false);
  auto* wheel = EmoteSelectionWheelUI::Create("EmoteWheel", wheelRoot);
  auto* emoteSelection = UIFactory::Make<TouchEmoteSelection>(wheelRoot, [&](TouchEmoteSelection& s) {
    s._emoteSelectionPad = wheelPad;
    s._emoteSelectionWheel = wheel;
  });

  // ---- tutorial templates
  RectTransform* highlight = controlRect("TutorialHighlight", root);
  highlight->GetComponent<engine::Image>()->SetRaycastTarget(false);
  highlight->gameObject()->SetActive(false);
  RectTransform* lookHint = controlRect("LookHint", root);
  lookHint->GetComponent<engine::Image>()->SetRaycastTarget(false);
  lookHint->gameObject()->SetActive(false);

  // Running this before TouchControlsUI is made is essential: that component completes its own
  // default layout from the places set here. Applied later, it would find the controls still
  // unplaced.
  UIFactory::ApplyLayout(*root, LayoutName);

  auto* touchControls = UIFactory::Make<TouchControlsUI>(root, [&](TouchControlsUI& t) {
    t._loadLayout = true;  // the device's default layout, completed from these places
    t._hudCanvasGroup = group;
    t._robotControls = robot->gameObject();
    t._movementJoystick = movement;
    t._movementRegion = movementRegion;
    t._weaponsBar = weaponsBarRect->gameObject();
    t._attackButtonJoystick = attack;
    t._autoTargetingToggle = autoTarget;
    t._secondaryAttackButton = secondary;
    t._specialAttackButton = special;
    t._specialAttackIcon = specialIcon;
    t._jetpackButton = jetpack;
    t._jetpackKickButton = jetpackKick;
    t._jumpButton = jump;
    t._mindTransferButton = transfer;
    t._useButton = use;
    t._getCloneButton = getClone;
    t._lookPad = lookPad;
    t._spaceshipControls = ship->gameObject();
    t._lasersButton = lasers;
    t._missilesButton = missiles;
    t._thrustersButton = thrusters;
    t._spectateControls = spectate->gameObject();
    t._menuButton = menu;
    t._debugButton = debug;
    t._emotesButton = emotes;
    t._emotesWheel = emoteSelection;
    t._tutorialHighlightTemplate = highlight;
    t._lookHintTemplate = lookHint;
    // The fields above hold the components to operate, while this group holds the rectangles to
    // move. A new movable control usually needs an entry in both, and one in the editor's preview
    // list.
    TouchControlsUI::LayoutControls& c = t._layoutControls;
    c.MovementJoystick = rectOf(movement);
    c.WeaponsBar = weaponsBarRect;
    // The attack, special and weapons bar rectangles were kept from their creation; the others are
    // looked up from their controls.
    c.AttackButton = attackRect;
    c.JumpButton = rectOf(jump);
    c.JetpackButton = rectOf(jetpack);
    c.JetpackKickButton = rectOf(jetpackKick);
    c.SecondaryAttackButton = rectOf(secondary);
    c.SpecialAttackButton = specialRect;
    c.TransferButton = rectOf(transfer);
    c.EmoteButtonParent = emoteParent;
    c.AutotargetButton = rectOf(autoTarget);
    c.SpaceshipFlightJoystick = rectOf(flight);
    c.ThrustersButton = rectOf(thrusters);
    c.LasersButton = rectOf(lasers);
    c.MissilesButton = rectOf(missiles);
    c.BarrelRollLeftButton = rectOf(rollLeft);
    c.BarrelRollRightButton = rectOf(rollRight);
    // The three spectator rectangles are part of the layout controls but have no preview in the
    // editor, which covers the robot and ship sets only.
    c.SpectatorMovementJoystick = rectOf(spectateMove);
    c.SpectatorJumpButton = rectOf(spectateJump);
    c.SpectatorJetpackButton = rectOf(spectateJetpack);
  });
  // Tap targeting comes last because it needs the finished TouchControlsUI as well as the camera
  // aiming component. Its rectangle is created after the layout was applied, so the layout does
  // not place it.
  UIFactory::Make<TapTargeting>(UIFactory::Rect("TapTargeting", root), [&](TapTargeting& tap) {
    tap._autoAimController = aim;
    tap._autoAimTargetingRightPad = cameraAim;
    tap._touchControl = touchControls;
  });
  return touchControls;
}

// The previews carry layout elements and no touch buttons or sticks, so handling them here writes
// nothing to the controller. The live HUD is only stored in the editor, not changed by this
// method.
TouchControlsEditor* TouchControlsUIBuilder::BuildEditor(RectTransform* parent, TouchControlsUI* touchControls) {
  RectTransform* root = UIFactory::Screen("TouchControlsEditor", parent);
  UIFactory::Panel("Backdrop", root)->SetRaycastTarget(false);

  // Preview copies of the movable controls, placed as the live ones are.
  const auto element = [](const char* name, RectTransform* container) {
    // The image keeps taking touches, unlike the backdrop's, because a preview has to be something
    // the player can grab.
    engine::Image* image = UIFactory::Panel(name, container);
    return image->gameObject()->AddComponent<TouchControlsLayoutElement>();
  };
  RectTransform* robot = UIFactory::Stretched("RobotControls", root);
  RectTransform* ship = UIFactory::Stretched("SpaceshipControls", root);

  // The fold-away command panel.
  RectTransform* panel = UIFactory::Rect("Panel", root);
  // The toggle is a sibling of the content and not a child. The content can be hidden while the
  // button that brings it back stays on screen.
  engine::Button* toggle = UIFactory::MakeButton("TogglePanelButton", panel);
  engine::Image* toggleIcon = UIFactory::Panel("Icon", toggle->GetComponent<RectTransform>());
  toggleIcon->SetRaycastTarget(false);
  RectTransform* content = UIFactory::Panel("Content", panel)->rectTransform();
  engine::Button* save = UIFactory::MakeButton("SaveButton", content, "Save");
  engine::Button* exit = UIFactory::MakeButton("ExitButton", content, "Exit");
  engine::Button* revert = UIFactory::MakeButton("RevertLayoutButton", content, "Revert");
  engine::Button* defaults = UIFactory::MakeButton("DefaultLayoutButton", content, "Default");
  engine::Button* robotTab = UIFactory::MakeButton("RobotTabButton", content, "Robot");
  engine::Button* shipTab = UIFactory::MakeButton("SpaceshipTabButton", content, "Ship");
  // The authoring saves: shown and wired in developer builds only.
  engine::Button* savePhone = UIFactory::MakeButton("SavePhoneButton", content, "Save phone default");
  engine::Button* saveTablet = UIFactory::MakeButton("SaveTabletButton", content, "Save tablet default");
  // Outside developer builds the two buttons are hidden, and their pointers are cleared so that
  // the editor receives null for both. The objects themselves still exist when the layout is
  // applied.
  if (!TouchControlsEditor::AuthoringSavesAvailable()) {
    savePhone->gameObject()->SetActive(false);
    saveTablet->gameObject()->SetActive(false);
    savePhone = saveTablet = nullptr;
  }
  RectTransform* sliderRect = UIFactory::Panel("UIScaleSlider", content)->rectTransform();
  auto* slider = sliderRect->gameObject()->AddComponent<engine::Slider>();
  engine::Image* fill = UIFactory::Panel("Fill", sliderRect);
  // The fill must be a child of the slider's rectangle, as it is here, so that its extent is
  // measured against the slider.
  slider->SetFillRect(fill->rectTransform());
  engine::Text* scaleLabel = UIFactory::Label("UIScaleLabel", content);

  TouchControlsEditor* editor = nullptr;
  // The array holds 11 robot previews followed by 6 ship previews, 17 in all. The position is the
  // only link between a name and the field it ends up in.
  TouchControlsLayoutElement* e[17] = {};
  // The order has to match the indices assigned below: AttackButton is third, so it becomes e[2]
  // and then _attackButton. Inserting a name in the middle would shift each later control to the
  // wrong field.
  const char* robotNames[] = {"MovementJoystick", "WeaponsBar",        "AttackButton",          "JumpButton",
                              "JetpackButton",    "JetpackKickButton", "SecondaryAttackButton", "SpecialAttackButton",
                              "TransferButton",   "EmoteButton",       "AutotargetButton"};
  const char* shipNames[] = {"SpaceshipFlightJoystick", "ThrustersButton",      "LasersButton",
                             "MissilesButton",          "BarrelRollLeftButton", "BarrelRollRightButton"};
  for (int i = 0; i < 11; ++i) e[i] = element(robotNames[i], robot);
  // Ship previews start after the robot's. MissilesButton has i = 3 and lands in e[14], which is
  // the index read for _missilesButton. Adding a robot control means changing the array size, the
  // first loop's bound and this offset together.
  for (int i = 0; i < 6; ++i) e[11 + i] = element(shipNames[i], ship);
  // As in Build, the layout is applied while the previews exist but before the component that
  // works with them is made.
  UIFactory::ApplyLayout(*root, EditorLayoutName);

  editor = UIFactory::Make<TouchControlsEditor>(root, [&](TouchControlsEditor& t) {
    t._movementJoystick = e[0];
    t._weaponsBar = e[1];
    t._attackButton = e[2];
    t._jumpButton = e[3];
    t._jetpackButton = e[4];
    t._jetpackKickButton = e[5];
    t._secondaryAttackButton = e[6];
    t._specialAttackButton = e[7];
    t._transferButton = e[8];
    t._emoteButton = e[9];
    t._autotargetButton = e[10];
    t._spaceshipFlightJoystick = e[11];
    t._thrustersButton = e[12];
    t._lasersButton = e[13];
    t._missilesButton = e[14];
    t._barrelRollLeftButton = e[15];
    t._barrelRollRightButton = e[16];
    t._robotControls = robot->gameObject();
    t._spaceshipControls = ship->gameObject();
    t._robotTabButton = robotTab;
    t._spaceshipTabButton = shipTab;
    t._panelContent = content->gameObject();
    t._togglePanelButton = toggle;
    t._togglePanelIcon = toggleIcon->rectTransform();
    t._saveButton = save;
    t._exitButton = exit;
    t._revertLayoutButton = revert;
    t._defaultLayoutButton = defaults;
    // Both of these are null when the authoring saves are unavailable, so code using them has to
    // check first.
    t._saveButtonPhone = savePhone;
    t._saveButtonTablet = saveTablet;
    t._uiScaleSlider = slider;
    t._uiScaleLabel = scaleLabel;
    t._touchControlsUI = touchControls;
  });
  return editor;
}
