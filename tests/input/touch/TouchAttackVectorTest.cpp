// The attack stick: a joystick with swing arrows for blades and hammers, a
// plain button for the bow and the spear, the weapon's icon, and the charge
// ring's fill.
#include "input/touch/TouchAttackVector.h"

#include <gtest/gtest.h>

#include <memory>

#include "../InputFixture.h"
#include "engine/input/mapping/TouchControls.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace {

// Builds a complete attack stick by hand: joystick, three arrows, one direction ring, the icon and
// a separate sprite for each weapon family. The sprites are distinct objects, so comparing
// pointers is enough to tell which icon was chosen.
class TouchAttackVectorTest : public InputFixture {
 protected:
  void SetUp() override {
    InputFixture::SetUp();
    TouchAttackVector::ResetFlags();
    robot = engine::GameObject::Create("Player")->AddComponent<ProbeRobot>();
    CharacterTracker::Instance()->SetPlayer(robot);
    engine::RectTransform* rect = engine::RectTransform::Create("AttackStick");
    engine::GameObject* object = rect->gameObject();
    // The object stays inactive while its references are filled in, so the component is switched
    // on with the joystick, arrows and sprites already in place.
    object->SetActive(false);
    stick = object->AddComponent<engine::mapping::TouchJoystick>();
    // This range is what joystick mode must give back after button mode has set it to 0, so it has
    // to be set before the object is activated.
    stick->SetRange(80);
    vector = object->AddComponent<TouchAttackVector>();
    vector->_attackButtonJoystick = stick;
    vector->leftAttack = image("Left", rect);
    vector->fwdAttack = image("Forward", rect);
    vector->rightAttack = image("Right", rect);
    vector->_attackDirectionIndicators.emplace_back(image("Ring", rect));
    vector->_attackIndicator = image("Icon", rect);
    vector->_swordAttackSprite = std::make_shared<engine::Sprite>();
    vector->_bowAttackSprite = std::make_shared<engine::Sprite>();
    vector->_hammerAttackSprite = std::make_shared<engine::Sprite>();
    vector->_spearAttackSprite = std::make_shared<engine::Sprite>();
    object->SetActive(true);
  }
  void TearDown() override {
    TouchAttackVector::ResetFlags();
    InputFixture::TearDown();
  }
  engine::Image* image(const char* name, engine::RectTransform* parent) {
    return engine::RectTransform::Create(name, parent)->gameObject()->AddComponent<engine::Image>();
  }
  static bool shown(const engine::Ref<engine::Image>& i) { return i->gameObject()->activeSelf(); }
  // Takes the deflection as a fraction of the 80-pixel range: drag(-0.4f) moves the finger from x
  // 0 to x -32. The finger stays down afterwards, so a test that needs a release must send it with
  // the same pointer id, 1.
  void drag(float x) {
    engine::PointerEventData e;
    e.pointerId = 1;
    e.position = {0, 0};
    stick->OnPointerDown(e);
    e.position = {x * 80, 0};
    stick->OnDrag(e);
  }

  ProbeRobot* robot = nullptr;
  engine::mapping::TouchJoystick* stick = nullptr;
  TouchAttackVector* vector = nullptr;
};

TEST_F(TouchAttackVectorTest, TheWeaponChoosesJoystickOrButtonModeAndItsIcon) {
  struct Case {
    WeaponType weapon;
    bool joystick;
    const std::shared_ptr<engine::Sprite>* icon;
  };
  // The order alternates the two modes, so each step has to undo the one before: the range goes
  // 80, 0, 80, 0, 80. A mode that only switched one way would fail at the hammer or at the last
  // sword. The dual swords share the single sword's icon.
  for (const Case& c : {Case{WeaponType::Sword, true, &vector->_swordAttackSprite},
                        Case{WeaponType::Bow, false, &vector->_bowAttackSprite},
                        Case{WeaponType::DualHammer, true, &vector->_hammerAttackSprite},
                        Case{WeaponType::Spear, false, &vector->_spearAttackSprite},
                        Case{WeaponType::DualSword, true, &vector->_swordAttackSprite}}) {
    robot->_currentWeapon = c.weapon;
    // The mode and icon are brought up to date by a step, not by the assignment to the robot's
    // weapon.
    step();
    const int w = static_cast<int>(c.weapon);
    EXPECT_EQ(vector->IsInJoystickMode(), c.joystick) << w;
    EXPECT_EQ(stick->range(), c.joystick ? 80.0f : 0.0f) << w;
    EXPECT_EQ(shown(vector->_attackDirectionIndicators[0]), c.joystick) << w;
    EXPECT_EQ(vector->_attackIndicator->sprite(), *c.icon) << w;
  }
}

TEST_F(TouchAttackVectorTest, TheArrowsFollowTheHeldStickAndTheBowStillPresses) {
  robot->_currentWeapon = WeaponType::Sword;
  step();
  drag(-0.4f);
  step();
  EXPECT_TRUE(TouchAttackVector::IsButtonHeld());
  EXPECT_TRUE(shown(vector->leftAttack)) << "-0.4 is a left swing";
  EXPECT_FALSE(shown(vector->fwdAttack));
  // The swing direction can be asked for while the stick is still held, and it agrees with the
  // arrow on show.
  EXPECT_TRUE(vector->IsLeft());
  engine::PointerEventData up;
  up.pointerId = 1;
  stick->OnPointerUp(up);
  // No step runs between the release and these checks, so both the up state and the hidden arrows
  // must come straight from the pointer event.
  EXPECT_TRUE(TouchAttackVector::IsButtonUp());
  EXPECT_FALSE(shown(vector->leftAttack)) << "the release hides the arrows";

  robot->_currentWeapon = WeaponType::Bow;
  step();
  // The result is dropped. The sword press above was never read through this call, so reading it
  // here keeps that press from answering for the bow's check below.
  TouchAttackVector::IsButtonDown();
  drag(1.0f);
  step();
  EXPECT_TRUE(TouchAttackVector::IsButtonDown()) << "a press in button mode";
  EXPECT_FALSE(shown(vector->rightAttack)) << "no arrows for the bow";
  // The finger went the full 80 pixels, but with a range of 0 in button mode the joystick reports
  // no deflection. A swing direction therefore cannot come from a bow press.
  EXPECT_EQ(stick->rawValue().x, 0.0f) << "the stick does not move";
}

TEST(TouchAttackVectorCharge, TheRingFillsAfterTheDelayAndIsFullAtTheHeavyAttack) {
  struct Case {
    float hold, heavy, ratio, fill;
  };
  // The ring starts at heavy times ratio, here 0.6 * 0.2 = 0.12 s, and then fills evenly up to the
  // heavy time. At 0.36 s that is (0.36 - 0.12) / (0.6 - 0.12) = 0.5. Longer holds stay at 1. With
  // a ratio of 1 the delay takes up the whole 0.6 s, so a hold of 0.5 s still shows nothing.
  for (const Case c : {Case{0.0f, 0.6f, 0.2f, 0.0f}, Case{0.12f, 0.6f, 0.2f, 0.0f}, Case{0.36f, 0.6f, 0.2f, 0.5f},
                       Case{0.6f, 0.6f, 0.2f, 1.0f}, Case{2.0f, 0.6f, 0.2f, 1.0f}, Case{0.5f, 0.6f, 1.0f, 0.0f}}) {
    EXPECT_NEAR(TouchAttackVector::ChargeFillAmount(c.hold, c.heavy, c.ratio), c.fill, 1e-5f)
        << c.hold << " of " << c.heavy << " at " << c.ratio;
  }
}

}  // namespace
