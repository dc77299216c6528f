/*
 * Builds the constant tables that describe the game's keyboard and mouse controls. Two small
 * helpers turn a label, an id and a key or mouse code into an action; the actions are gathered
 * into groups, and the groups go into the contexts and the map. Objects in one source file are
 * initialised from top to bottom, so moving a group above its actions would make it read objects
 * that are not built yet. Static initialisers in other files cannot count on these tables being
 * ready.
 */
#include "input/GoogleInputSDKInputMap.h"

// Everything is defined in this one file, in dependency order (actions,
// then groups, then contexts and the map), so each is built before use.

namespace GoogleInputSDK {

using InputSdk::InputAction;
using InputSdk::InputControls;
using InputSdk::RemapOption;

// The first list holds keys and the second mouse actions, so code 51 becomes {{51}, {}}.
InputControls InputActions::KeyboardControls(int androidKeycode) { return InputControls{{androidKeycode}, {}}; }
// The mirror image of KeyboardControls: the value goes into the second list, and a key code passed
// here would be taken as a mouse action.
InputControls InputActions::MouseControls(int mouseAction) { return InputControls{{}, {mouseAction}}; }

namespace {

// Key actions can always be remapped. Jump, for example, gets the identifier {"1.0.0", 4}, the key
// list {62} and an empty mouse list.
InputAction key(const char* label, int id, int androidKeycode) {
  return InputAction{
      label, {INPUT_MAP_VERSION, id}, InputActions::KeyboardControls(androidKeycode), RemapOption::Enabled, {}};
}
// Remapping is on unless the caller turns it off, which only the two Look Mouse actions do.
InputAction mouse(const char* label, int id, int mouseAction, RemapOption remap = RemapOption::Enabled) {
  return InputAction{label, {INPUT_MAP_VERSION, id}, InputActions::MouseControls(mouseAction), remap, {}};
}

}  // namespace

using Ids = InputEventIds;

// The robot's set. Its movement codes return in the ship's set below, but the ids differ: Move
// Forward is id 0 here and id 34 there, both on code 51. Give a new action an id of its own, even
// when it shares a key.
const InputAction DefaultInputActions::MoveForward = key("Move Forward", Ids::MoveFwd, 51);
const InputAction DefaultInputActions::MoveBack = key("Move Back", Ids::MoveBack, 47);
// Left is id 3 and right is id 2, so the ids do not follow the order of these lines; use the enum
// names and not a running count.
const InputAction DefaultInputActions::MoveLeft = key("Move Left", Ids::MoveLeft, 29);
const InputAction DefaultInputActions::MoveRight = key("Move Right", Ids::MoveRight, 32);
const InputAction DefaultInputActions::Jump = key("Jump", Ids::Jump, 62);
// Remapping is disabled because this action stands for moving the mouse, not for a button that
// could be swapped.
const InputAction DefaultInputActions::LookMouse =
    mouse("Look Mouse", Ids::LookMouse, InputSdk::MouseMovement, RemapOption::Disabled);
const InputAction DefaultInputActions::BasicAttack = mouse("Attack", Ids::BasicAttack, InputSdk::MouseLeftClick);
// The label differs from the member name: the secondary attack appears as Kick.
const InputAction DefaultInputActions::SecondaryAttack = mouse("Kick", Ids::SecondaryAttack, InputSdk::MouseRightClick);
const InputAction DefaultInputActions::Special = key("Special", Ids::Special, 34);
// Shares code 59 with the ship's Thrusters, under a separate id.
const InputAction DefaultInputActions::Jetpack = key("Jetpack", Ids::Jetpack, 59);
const InputAction DefaultInputActions::Use = key("Use", Ids::Use, 33);
const InputAction DefaultInputActions::TransferConsciousness =
    key("Transfer Consciousness", Ids::TransferConsciousness, 48);
// The four weapon keys run in step: weapon n has key code 7 + n and id 11 + n, so weapon 3 has
// code 10 and id 14.
const InputAction DefaultInputActions::SwitchWeapon1 = key("Switch to Weapon 1", Ids::SwitchToWeapon1, 8);
const InputAction DefaultInputActions::SwitchWeapon2 = key("Switch to Weapon 2", Ids::SwitchToWeapon2, 9);
const InputAction DefaultInputActions::SwitchWeapon3 = key("Switch to Weapon 3", Ids::SwitchToWeapon3, 10);
const InputAction DefaultInputActions::SwitchWeapon4 = key("Switch to Weapon 4", Ids::SwitchToWeapon4, 11);
// Code 45 is also the ship's roll to the left; the two actions sit in different groups and
// contexts.
const InputAction DefaultInputActions::NextWeapon = key("Next Weapon", Ids::NextWeapon, 45);
const InputAction DefaultInputActions::VoteUp = key("Vote Up", Ids::VoteUp, 92);
const InputAction DefaultInputActions::VoteDown = key("Vote Down", Ids::VoteDown, 93);
const InputAction DefaultInputActions::SkipLevel = key("Skip Level", Ids::SkipLevel, 123);
const InputAction DefaultInputActions::OpenEmoteMenu = key("Emote Menu", Ids::OpenEmotes, 57);
// The scroll directions form a pair, down for right and up for left. Both can be remapped, unlike
// the mouse movement above.
const InputAction DefaultInputActions::RotateArrowRight =
    mouse("Rotate Arrow Right", Ids::RotateArrowRight, InputSdk::MouseScrollDown);
const InputAction DefaultInputActions::RotateArrowLeft =
    mouse("Rotate Arrow Left", Ids::RotateArrowLeft, InputSdk::MouseScrollUp);
// Code 111 appears three times: here, in the ship's Open Menu and in the last list of
// gameInputMap. Change all three together.
const InputAction DefaultInputActions::OpenMenu = key("Open Menu", Ids::OpenMenu, 111);
const InputAction DefaultInputActions::OpenPlayerList = key("Open Player List", Ids::OpenPlayerList, 61);
// Its id, 23, comes before those of Open Menu and Open Player List, although it is defined after
// them.
const InputAction DefaultInputActions::ToggleAutoAim = key("Toggle Auto Aim", Ids::ToggleAutoAim, 50);

// The ship's set has its own ids from 32 up, so an id alone tells which set an action belongs to,
// even where label and key are the same.
const InputAction SpaceshipInputActions::MoveForward = key("Move Forward", Ids::SpaceshipMoveFwd, 51);
const InputAction SpaceshipInputActions::MoveBack = key("Move Back", Ids::SpaceshipMoveBack, 47);
const InputAction SpaceshipInputActions::MoveLeft = key("Move Left", Ids::SpaceshipMoveLeft, 29);
const InputAction SpaceshipInputActions::MoveRight = key("Move Right", Ids::SpaceshipMoveRight, 32);
// Fixed like the robot's mouse look, so the two sets treat mouse movement alike.
const InputAction SpaceshipInputActions::LookMouse =
    mouse("Look Mouse", Ids::SpaceshipLookMouse, InputSdk::MouseMovement, RemapOption::Disabled);
// The same left click as the robot's Attack, under id 39 instead of 6.
const InputAction SpaceshipInputActions::BasicAttack =
    mouse("Fire Laser:", Ids::SpaceshipBasicAttack, InputSdk::MouseLeftClick);
const InputAction SpaceshipInputActions::SecondaryAttack =
    mouse("Fire Missle:", Ids::SpaceshipSecondaryAttack, InputSdk::MouseRightClick);
// The label says Thrusters while the member and id names say Jetpack; search for the latter to
// find its uses.
const InputAction SpaceshipInputActions::Jetpack = key("Thrusters", Ids::SpaceshipJetpack, 59);
const InputAction SpaceshipInputActions::OpenMenu = key("Open Menu", Ids::SpaceshipOpenMenu, 111);
const InputAction SpaceshipInputActions::SpaceShipRollLeft = key("Space Ship Roll Left", Ids::SpaceshipRollLeft, 45);
// Code 33 is Use in the robot's set, so this key also changes meaning with the context.
const InputAction SpaceshipInputActions::SpaceShipRollRight = key("Space Ship Roll Right", Ids::SpaceshipRollRight, 33);

// Escape opens the menu and is reserved, so the menu actions sit in no group.
const InputSdk::InputGroup InputGroups::DefaultInputGroup{"Default keys",
                                                          {DefaultInputActions::MoveForward,
                                                           DefaultInputActions::MoveBack,
                                                           DefaultInputActions::MoveLeft,
                                                           DefaultInputActions::MoveRight,
                                                           DefaultInputActions::Jump,
                                                           DefaultInputActions::LookMouse,
                                                           DefaultInputActions::BasicAttack,
                                                           DefaultInputActions::SecondaryAttack,
                                                           DefaultInputActions::Special,
                                                           DefaultInputActions::Jetpack,
                                                           DefaultInputActions::Use,
                                                           DefaultInputActions::TransferConsciousness,
                                                           DefaultInputActions::SwitchWeapon1,
                                                           DefaultInputActions::SwitchWeapon2,
                                                           DefaultInputActions::SwitchWeapon3,
                                                           DefaultInputActions::SwitchWeapon4,
                                                           DefaultInputActions::NextWeapon,
                                                           DefaultInputActions::VoteUp,
                                                           DefaultInputActions::VoteDown,
                                                           DefaultInputActions::SkipLevel,
                                                           DefaultInputActions::OpenEmoteMenu,
                                                           DefaultInputActions::RotateArrowRight,
                                                           DefaultInputActions::RotateArrowLeft,
                                                           DefaultInputActions::OpenPlayerList,
                                                           DefaultInputActions::ToggleAutoAim},
                                                          InputGroupsIds::DEFAULT_CONTROLS,
                                                          RemapOption::Enabled};

// Holds ten of the eleven ship actions, all but Open Menu. The group allows remapping, yet Look
// Mouse inside it keeps its own disabled setting.
const InputSdk::InputGroup InputGroups::SpaceShipInputGroup{
    "Spaceship Keys",
    {SpaceshipInputActions::MoveForward, SpaceshipInputActions::MoveBack, SpaceshipInputActions::MoveLeft,
     SpaceshipInputActions::MoveRight, SpaceshipInputActions::LookMouse, SpaceshipInputActions::BasicAttack,
     SpaceshipInputActions::SecondaryAttack, SpaceshipInputActions::Jetpack, SpaceshipInputActions::SpaceShipRollLeft,
     SpaceshipInputActions::SpaceShipRollRight},
    InputGroupsIds::SPACESHIP_CONTROLS,
    RemapOption::Enabled};

// Group and context ids are numbered separately: this context is 0 while the group in it is 1, so
// the two enums must not be mixed.
const InputSdk::InputContext InputContexts::DefaultInputContext{
    "Default", {INPUT_MAP_VERSION, InputContextsIds::DEFAULT_CONTEXT}, {InputGroups::DefaultInputGroup}};
// Here the context and its group both happen to be 2, which comes from two different enums.
const InputSdk::InputContext InputContexts::SpaceshipInputContext{
    "Spaceship", {INPUT_MAP_VERSION, InputContextsIds::SPACESHIP_CONTEXT}, {InputGroups::SpaceShipInputGroup}};

// The map lists groups, not contexts. A new group therefore has to be added here as well as to a
// context, and a new action reaches the map only through one of these groups.
const InputSdk::InputMap InputMaps::gameInputMap{{InputGroups::DefaultInputGroup, InputGroups::SpaceShipInputGroup},
                                                 InputSdk::MouseSettings{true, false},
                                                 {INPUT_MAP_VERSION, InputMapIds::INPUT_MAP},
                                                 RemapOption::Enabled,
                                                 {InputActions::KeyboardControls(111)}};

}  // namespace GoogleInputSDK
