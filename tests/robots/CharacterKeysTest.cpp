// The key state input and AI write: which setters pass a value on to a
// ridden mount, the digital direction keys, the combined jetpack-and-kick key,
// the reset and the debug dump.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "robots/Character.h"

namespace {

// A robot whose key state the test reads.
class KeyedRobot : public Character {
 public:
  using Character::_attackDirection;
  using Character::_attackKeyDown;
  using Character::_attackKeyHeld;
  using Character::_attackKeyUp;
  using Character::_cameraTargetRotationX;
  using Character::_downKeyDown;
  using Character::_forwardKeysToCharacter;
  using Character::_haveCameraTarget;
  using Character::_horizontalCursorMovement;
  using Character::_horizontalMovement;
  using Character::_IsEmoteKeyHeld;
  using Character::_isNextAbilityKeyDown;
  using Character::_isNextWeaponKeyDown;
  using Character::_isResetLookKeyDown;
  using Character::_isShipRollLeftHeld;
  using Character::_isTransferConciousnessKeyDown;
  using Character::_isUseAbilityKeyDown;
  using Character::_isUseAbilityKeyHeld;
  using Character::_isUseKeyDown;
  using Character::_isWeapon3Down;
  using Character::_jetpackKeyDown;
  using Character::_jumpKeyDown;
  using Character::_lockedTargetNetworkID;
  using Character::_scrollWheelDelta;
  using Character::_secondAttackKeyDown;
  using Character::_secondAttackKeyHeld;
  using Character::_secondAttackKeyUp;
  using Character::_upKeyDown;
  using Character::_verticalCursorMovement;
  using Character::_verticalMovement;
};

class CharacterKeysTest : public engine::testing::EngineFixture {
 protected:
  // The fixture starts no network session of its own, so the key setters here run on robots that
  // were never attached.
  KeyedRobot* MakeRobot(const char* name) { return engine::GameObject::Create(name)->AddComponent<KeyedRobot>(); }
};

// Every row calls one setter twice on a rider linked to a fresh mount. The second call is what
// tells the kinds apart: a replacing setter leaves 1 after two writes of 1, an adding one leaves
// 2.
TEST_F(CharacterKeysTest, ARidersSettersReplaceAddToOrLeaveTheMountsKeys) {
  // What the mount holds after the two writes: Replaced gives 1, the same as the rider; Added
  // gives 2, again the same as the rider; Untouched gives 0, because the value stays with the
  // rider.
  enum class Mount { Replaced, Added, Untouched };
  struct Case {
    const char* setter;
    // The writer takes a plain Character because the setters are public there, while the reader
    // needs a KeyedRobot, whose using declarations open up the fields.
    std::function<void(Character&)> write;  // writes the value 1 (or true)
    std::function<float(const KeyedRobot&)> read;
    Mount mount;
  };
  // Flags are read as floats, true as 1 and false as 0, so one comparison serves both the axes and
  // the keys. A new setter that writes key state needs a row here with the kind of forwarding it
  // does.
  const Case cases[] = {
      {"SetHorizontalMovement", [](Character& c) { c.SetHorizontalMovement(1); },
       [](const KeyedRobot& r) { return r._horizontalMovement; }, Mount::Replaced},
      {"SetVerticalMovement", [](Character& c) { c.SetVerticalMovement(1); },
       [](const KeyedRobot& r) { return r._verticalMovement; }, Mount::Replaced},
      {"SetAttackDirection", [](Character& c) { c.SetAttackDirection(1); },
       [](const KeyedRobot& r) { return r._attackDirection; }, Mount::Replaced},
      {"SetJumpKeyDown", [](Character& c) { c.SetJumpKeyDown(true); },
       [](const KeyedRobot& r) { return float(r._jumpKeyDown); }, Mount::Replaced},
      {"SetSecondAttackKeyDown", [](Character& c) { c.SetSecondAttackKeyDown(true); },
       [](const KeyedRobot& r) { return float(r._secondAttackKeyDown); }, Mount::Replaced},
      {"SetSecondAttackKeyUp", [](Character& c) { c.SetSecondAttackKeyUp(true); },
       [](const KeyedRobot& r) { return float(r._secondAttackKeyUp); }, Mount::Replaced},
      {"SetSecondAttackKeyHeld", [](Character& c) { c.SetSecondAttackKeyHeld(true); },
       [](const KeyedRobot& r) { return float(r._secondAttackKeyHeld); }, Mount::Replaced},
      {"SetUseKeyDown", [](Character& c) { c.SetUseKeyDown(true); },
       [](const KeyedRobot& r) { return float(r._isUseKeyDown); }, Mount::Replaced},
      {"SetUseAbilityButtonDown", [](Character& c) { c.SetUseAbilityButtonDown(true); },
       [](const KeyedRobot& r) { return float(r._isUseAbilityKeyDown); }, Mount::Replaced},
      {"SetUseAbilityButtonHeld", [](Character& c) { c.SetUseAbilityButtonHeld(true); },
       [](const KeyedRobot& r) { return float(r._isUseAbilityKeyHeld); }, Mount::Replaced},
      {"SetResetLookButtonDown", [](Character& c) { c.SetResetLookButtonDown(true); },
       [](const KeyedRobot& r) { return float(r._isResetLookKeyDown); }, Mount::Replaced},
      {"SetEmoteKeyHeld", [](Character& c) { c.SetEmoteKeyHeld(true); },
       [](const KeyedRobot& r) { return float(r._IsEmoteKeyHeld); }, Mount::Replaced},
      {"SetHorizontalCursorMovement", [](Character& c) { c.SetHorizontalCursorMovement(1); },
       [](const KeyedRobot& r) { return r._horizontalCursorMovement; }, Mount::Added},
      {"SetVerticalCursorMovement", [](Character& c) { c.SetVerticalCursorMovement(1); },
       [](const KeyedRobot& r) { return r._verticalCursorMovement; }, Mount::Added},
      {"SetUpKeyDown", [](Character& c) { c.SetUpKeyDown(true); },
       [](const KeyedRobot& r) { return r._verticalMovement; }, Mount::Replaced},  // the axis goes on
      {"SetAttackKeyDown", [](Character& c) { c.SetAttackKeyDown(true); },
       [](const KeyedRobot& r) { return float(r._attackKeyDown); }, Mount::Untouched},
      {"SetAttackKeyUp", [](Character& c) { c.SetAttackKeyUp(true); },
       [](const KeyedRobot& r) { return float(r._attackKeyUp); }, Mount::Untouched},
      {"SetAttackKeyHeld", [](Character& c) { c.SetAttackKeyHeld(true); },
       [](const KeyedRobot& r) { return float(r._attackKeyHeld); }, Mount::Untouched},
      {"SetJetPackKeyHeld", [](Character& c) { c.SetJetPackKeyHeld(true); },
       [](const KeyedRobot& r) { return float(r._jetpackKeyDown); }, Mount::Untouched},
      {"SetScrollWheelDelta", [](Character& c) { c.SetScrollWheelDelta(1); },
       [](const KeyedRobot& r) { return r._scrollWheelDelta; }, Mount::Untouched},
      {"SetNextAbilityButtonDown", [](Character& c) { c.SetNextAbilityButtonDown(true); },
       [](const KeyedRobot& r) { return float(r._isNextAbilityKeyDown); }, Mount::Untouched},
      {"GoToNextWeapon", [](Character& c) { c.GoToNextWeapon(); },
       [](const KeyedRobot& r) { return float(r._isNextWeaponKeyDown); }, Mount::Untouched},
      {"SetTransferConciousnessButtonDown", [](Character& c) { c.SetTransferConciousnessButtonDown(true); },
       [](const KeyedRobot& r) { return float(r._isTransferConciousnessKeyDown); }, Mount::Untouched},
      {"SetWeapon3ButtonDown", [](Character& c) { c.SetWeapon3ButtonDown(true); },
       [](const KeyedRobot& r) { return float(r._isWeapon3Down); }, Mount::Untouched},
      {"SetHaveCameraTarget", [](Character& c) { c.SetHaveCameraTarget(true); },
       [](const KeyedRobot& r) { return float(r._haveCameraTarget); }, Mount::Untouched},
      {"SetCameraTargetRotationX", [](Character& c) { c.SetCameraTargetRotationX(1); },
       [](const KeyedRobot& r) { return r._cameraTargetRotationX; }, Mount::Untouched},
      {"SetShipRollLeftHeld", [](Character& c) { c.SetShipRollLeftHeld(true); },
       [](const KeyedRobot& r) { return float(r._isShipRollLeftHeld); }, Mount::Untouched},
  };
  // A new pair for each row keeps the values of earlier setters out of the reading; the adding
  // setters would otherwise start from a sum that is already there.
  for (const Case& c : cases) {
    KeyedRobot* rider = MakeRobot("Rider");
    KeyedRobot* mount = MakeRobot("Mount");
    // The link runs one way, from rider to mount. It is set straight on the field, so nothing but
    // the forwarding itself is under test.
    rider->_forwardKeysToCharacter = mount;
    c.write(*rider);
    c.write(*rider);
    // The rider's own value does not depend on whether the mount is reached: it is 1 for Replaced
    // and Untouched alike, and 2 where the setter adds.
    const float riderExpected = c.mount == Mount::Added ? 2.0f : 1.0f;
    const float mountExpected = c.mount == Mount::Replaced ? 1.0f : c.mount == Mount::Added ? 2.0f : 0.0f;
    EXPECT_EQ(c.read(*rider), riderExpected) << c.setter;
    EXPECT_EQ(c.read(*mount), mountExpected) << c.setter;
  }
}

// The links run A to B to C and back to B, so forwarding that simply followed them would never
// end. Checking for a return to the first robot would not be enough, since A is not part of the
// loop.
TEST_F(CharacterKeysTest, ARiderMountLoopEndsWithEachRobotWrittenOnce) {
  KeyedRobot* a = MakeRobot("A");
  KeyedRobot* b = MakeRobot("B");
  KeyedRobot* c = MakeRobot("C");
  a->_forwardKeysToCharacter = b;
  b->_forwardKeysToCharacter = c;
  c->_forwardKeysToCharacter = b;  // a loop behind the first link
  // The adding setter is the one that shows a repeated visit: a robot written twice would hold 6,
  // not 3. The replacing setter after it cannot show that, but it has to come to an end as well.
  a->SetHorizontalCursorMovement(3);
  a->SetVerticalMovement(1);
  for (const KeyedRobot* robot : {a, b, c}) {
    EXPECT_EQ(robot->_horizontalCursorMovement, 3.0f) << robot->gameObject()->name();
    EXPECT_EQ(robot->_verticalMovement, 1.0f) << robot->gameObject()->name();
  }
  // Started from inside the loop, the write reaches B and C once each, 3 + -1 = 2. No link leads
  // to A, so A keeps its 3.
  b->SetHorizontalCursorMovement(-1);
  EXPECT_EQ(a->_horizontalCursorMovement, 3.0f);
  EXPECT_EQ(b->_horizontalCursorMovement, 2.0f);
  EXPECT_EQ(c->_horizontalCursorMovement, 2.0f);
}

// Each direction key setter works the axis out again from both flags of its pair, so the result
// depends on which keys are held and not on the order they were pressed in.
TEST_F(CharacterKeysTest, DirectionKeysMakeTheAxisUpOverDownAndRightOverLeft) {
  KeyedRobot* rider = MakeRobot("Rider");
  KeyedRobot* mount = MakeRobot("Mount");
  rider->_forwardKeysToCharacter = mount;
  rider->SetDownKeyDown(true);
  EXPECT_EQ(rider->_verticalMovement, -1.0f);
  // Down is still held here. Up wins over it, so the axis is 1 and not the sum 0.
  rider->SetUpKeyDown(true);
  EXPECT_EQ(rider->_verticalMovement, 1.0f);
  EXPECT_EQ(mount->_verticalMovement, 1.0f);
  EXPECT_FALSE(mount->_upKeyDown) << "the flag stays with the rider";
  // Letting go of Up brings back the -1 of the Down key that is still held. Writing 0 on every
  // release would stop a robot whose player had merely rolled from one key to the other.
  rider->SetUpKeyDown(false);
  EXPECT_EQ(rider->_verticalMovement, -1.0f);
  rider->SetDownKeyDown(false);
  EXPECT_EQ(rider->_verticalMovement, 0.0f);

  // The sideways pair is read on the mount, which shows that each new axis value was passed on
  // too: 1 while both are held, then -1 once Right is released and Left remains.
  rider->SetLeftKeyDown(true);
  rider->SetRightKeyDown(true);
  EXPECT_EQ(mount->_horizontalMovement, 1.0f);
  rider->SetRightKeyDown(false);
  EXPECT_EQ(mount->_horizontalMovement, -1.0f);
}

TEST_F(CharacterKeysTest, TheJetpackAndKickKeyNeverLowersTheJetpackAndHoldsTheKickWhileEitherDoes) {
  KeyedRobot* robot = MakeRobot("Robot");
  // The plain jetpack key is written before the combined key. A false from the combined key must
  // not undo it, or holding the jetpack key alone would have no effect.
  robot->SetJetPackKeyHeld(true);
  robot->SetJetPackKickKeyHeld(false);
  EXPECT_TRUE(robot->_jetpackKeyDown);
  EXPECT_FALSE(robot->_secondAttackKeyHeld);

  // A second robot, so that the jetpack flag left on by the first half cannot make the check below
  // pass.
  KeyedRobot* kicker = MakeRobot("Kicker");
  // With the separate kick key up, a held combined key raises both the kick and the jetpack by
  // itself.
  kicker->SetSecondAttackKeyHeld(false);
  kicker->SetJetPackKickKeyHeld(true);
  EXPECT_TRUE(kicker->_secondAttackKeyHeld);
  EXPECT_TRUE(kicker->_jetpackKeyDown);
  kicker->SetSecondAttackKeyHeld(true);  // a separate kick key held this frame
  // The kick was already true from its own key, so the false is combined with it and does not
  // overwrite it. This depends on the separate key being written first.
  kicker->SetJetPackKickKeyHeld(false);
  EXPECT_TRUE(kicker->_secondAttackKeyHeld);
}

// The reset clears the momentary keys and the axes but leaves the camera target, the locked
// target, the scroll, the attack direction and the direction flags. The fields are given values
// other than their cleared ones first, so that kept and cleared can be told apart.
TEST_F(CharacterKeysTest, ResetKeepsTheLockOnScrollAttackDirectionAndDirectionFlagsAndDoesNotForward) {
  KeyedRobot* robot = MakeRobot("Robot");
  KeyedRobot* mount = MakeRobot("Mount");
  robot->_forwardKeysToCharacter = mount;
  robot->SetHaveCameraTarget(true);
  robot->SetLockedTargetNetworkID(engine::net::NetworkId(0, 12));
  robot->SetScrollWheelDelta(0.5f);
  robot->SetAttackDirection(-0.5f);
  robot->SetUpKeyDown(true);
  robot->SetJumpKeyDown(true);
  robot->SetAttackKeyHeld(true);
  robot->SetHorizontalCursorMovement(4);
  robot->SetJetPackKeyHeld(true);
  robot->ResetInputKeys();

  EXPECT_TRUE(robot->_haveCameraTarget);
  EXPECT_EQ(robot->_lockedTargetNetworkID, engine::net::NetworkId(0, 12));
  EXPECT_EQ(robot->_scrollWheelDelta, 0.5f);
  EXPECT_EQ(robot->_attackDirection, -0.5f);
  EXPECT_TRUE(robot->_upKeyDown);
  // The axis is cleared although the Up flag above stays set, so the two disagree after a reset
  // until a setter writes the axis again.
  EXPECT_EQ(robot->_verticalMovement, 0.0f);
  EXPECT_FALSE(robot->_jumpKeyDown);
  EXPECT_FALSE(robot->_attackKeyHeld);
  EXPECT_FALSE(robot->_jetpackKeyDown);
  EXPECT_EQ(robot->_horizontalCursorMovement, 0.0f);
  // Jump and the vertical axis reached the mount when the robot's setters ran. The reset is not
  // passed along the link, so neither the cleared jump nor the zero axis arrives there.
  EXPECT_TRUE(mount->_jumpKeyDown) << "the mount keeps what it was given";
  EXPECT_EQ(mount->_verticalMovement, 1.0f);
}

// The limit is strict and goes by the size of the axis value, whatever its sign: 0.5 and -0.5 are
// not yet down, 0.51 and -0.51 are. Either axis is enough by itself.
TEST_F(CharacterKeysTest, AMovementKeyCountsAsDownOnlyBeyondHalfWay) {
  KeyedRobot* robot = MakeRobot("Robot");
  // The first element names the tuple type, which the bare braces after it then take on. The value
  // 0.5 is exact in a float, so the rows really do sit on the limit.
  for (const auto& [horizontal, vertical, down] :
       {std::tuple{0.5f, 0.0f, false}, {0.0f, -0.5f, false}, {0.51f, 0.0f, true}, {0.0f, -0.51f, true}}) {
    robot->SetHorizontalMovement(horizontal);
    robot->SetVerticalMovement(vertical);
    EXPECT_EQ(robot->IsAnyMovementKeyDown(), down) << horizontal << "," << vertical;
  }
}

TEST_F(CharacterKeysTest, TheDumpListsTheCommandKeysOneALine) {
  KeyedRobot* robot = MakeRobot("Robot");
  robot->SetVerticalMovement(0.25f);
  robot->SetJumpKeyDown(true);
  robot->SetWeapon3ButtonDown(true);  // weapon slots are not in the dump
  const std::string dump = robot->GetVariablesAsString();
  // Searching backwards from position 0 can match only at the start, so this asks whether the dump
  // begins with the two axes. Numbers come without trailing zeros: 0 and 0.25.
  EXPECT_EQ(dump.rfind("_horizontalMovement 0\n_verticalMovement 0.25\n", 0), 0u) << dump;
  EXPECT_NE(dump.find("\n_jumpKeyDown True\n_attackKeyDown False\n"), std::string::npos);
  EXPECT_EQ(dump.find("_isWeapon3Down"), std::string::npos);
  // One newline for each key, the last one included. A key added to the dump or taken out of it
  // changes this count.
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 26);
  // The locked target closes the dump, and an id that was never set prints as 0.
  EXPECT_TRUE(dump.ends_with("_lockedTargetNetworkID 0\n"));
}

}  // namespace
