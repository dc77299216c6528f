/*
 * Checks the limits, wire form, replication settings and change marking of the state. The tests
 * need no session: they build states straight from the shared Meta. A setter followed by its
 * getter shows the clamp, WireOf shows the bit count and raw number of one property, and sending
 * from owner to proxy shows what arrives. The clamp is visible at once on the state that was set,
 * while the cut to the quantised step is looked for on the receiving side.
 */
#include "net/schema/states/FirstPersonMoverState.h"

#include <gtest/gtest.h>

#include "../SchemaFixture.h"

namespace {

// Two separate states over one shared Meta. Send carries the owner's values to the proxy, so a
// test can set one side and read the other.
struct Robot {
  FirstPersonMoverState owner{FirstPersonMoverState_Meta::Instance()};
  FirstPersonMoverState proxy{FirstPersonMoverState_Meta::Instance()};
  void Send() { SendAll(owner, proxy); }
};

TEST(FirstPersonMoverStateTest, SettersClampToTheDeclaredRanges) {
  FirstPersonMoverState s(FirstPersonMoverState_Meta::Instance());
  // Pairs a setter with its getter through member pointers, so that one loop can run the whole
  // table.
  struct FloatCase {
    void (FirstPersonMoverState::*set)(float);
    float (FirstPersonMoverState::*get)() const;
    float in, stored;
  };
  const FloatCase floats[] = {
      {&FirstPersonMoverState::SetTorsoTiltX, &FirstPersonMoverState::TorsoTiltX, 200.0f, 180.0f},
      {&FirstPersonMoverState::SetRotationY, &FirstPersonMoverState::RotationY, -181.0f, -180.0f},
      {&FirstPersonMoverState::SetCharacterModelRotationY, &FirstPersonMoverState::CharacterModelRotationY, 999.0f,
       180.0f},
      {&FirstPersonMoverState::SetLockedTorsoAngleYForMeleeAttack,
       &FirstPersonMoverState::LockedTorsoAngleYForMeleeAttack, -400.0f, -360.0f},
      {&FirstPersonMoverState::SetHammerIdleRight, &FirstPersonMoverState::HammerIdleRight, 1.5f, 1.0f},
      {&FirstPersonMoverState::SetLookForPlayerFillAmount, &FirstPersonMoverState::LookForPlayerFillAmount, -3.0f,
       -1.0f},
      {&FirstPersonMoverState::SetTimeToRecoverFromFall, &FirstPersonMoverState::TimeToRecoverFromFall, 1e9f, 1e9f},
      {&FirstPersonMoverState::SetNockedArrowRotation, &FirstPersonMoverState::NockedArrowRotation, 720.0f, 720.0f},
  };
  // The expected values are the limits themselves or the unchanged input, all exact as floats, so
  // equality is the right test. TimeToRecoverFromFall and NockedArrowRotation have no limits and
  // keep 1e9 and 720.
  for (const auto& c : floats) {
    (s.*c.set)(c.in);
    EXPECT_EQ((s.*c.get)(), c.stored) << c.in;
  }
  struct IntCase {
    void (FirstPersonMoverState::*set)(std::int32_t);
    std::int32_t (FirstPersonMoverState::*get)() const;
    std::int32_t in, stored;
  };
  // Ranged values stop at the limit: 15 becomes 10, 127 becomes 100 and 31 becomes 16.
  // ActiveEmoteIndex has no lower limit at 0, so it can hold -1, and the server frame is kept
  // whole.
  const IntCase ints[] = {
      {&FirstPersonMoverState::SetAttackDirection, &FirstPersonMoverState::AttackDirection, -1, 0},
      {&FirstPersonMoverState::SetAttackDirection, &FirstPersonMoverState::AttackDirection, 12, 10},
      {&FirstPersonMoverState::SetEquippedWeaponType, &FirstPersonMoverState::EquippedWeaponType, 15, 10},
      {&FirstPersonMoverState::SetGetUpFacingDirection, &FirstPersonMoverState::GetUpFacingDirection, 11, 10},
      {&FirstPersonMoverState::SetCurrentAbilityIndex, &FirstPersonMoverState::CurrentAbilityIndex, 127, 100},
      {&FirstPersonMoverState::SetLookForPlayerState, &FirstPersonMoverState::LookForPlayerState, 31, 16},
      {&FirstPersonMoverState::SetActiveEmoteIndex, &FirstPersonMoverState::ActiveEmoteIndex, -1, -1},
      {&FirstPersonMoverState::SetLatestAttackServerFrame, &FirstPersonMoverState::LatestAttackServerFrame, 2000000000,
       2000000000},
  };
  for (const auto& c : ints) {
    (s.*c.set)(c.in);
    EXPECT_EQ((s.*c.get)(), c.stored) << c.in;
  }
}

TEST(FirstPersonMoverStateTest, QuantisedValuesTravelInTheirBitsAndArriveTruncated) {
  Robot r;
  auto& s = r.owner;
  const auto& meta = FirstPersonMoverState_Meta::Instance();
  struct Case {
    const char* name;
    float value;
    int bits;
    std::uint64_t wire;
  };
  // The lower limit of -1 travels as 0, since the wire number counts steps up from the minimum.
  s.SetLookForPlayerFillAmount(-1.0f);
  EXPECT_EQ(WireOf(s, meta.FindProperty("LookForPlayerFillAmount")).value, 0u);
  // The wire number is (value - minimum) / 0.01. For LookForPlayerFillAmount that is (2 + 1) /
  // 0.01 = 300, which fits 9 bits. For LockedTorsoAngleYForMeleeAttack it is (360 + 360) / 0.01 =
  // 72000, which needs 17 bits.
  const Case cases[] = {
      {"LookForPlayerFillAmount", 2.0f, 9, 300},
      {"HammerIdleRight", 1.0f, 7, 100},
      {"LockedTorsoAngleYForMeleeAttack", 360.0f, 17, 72000},
      {"TorsoTiltX", 200.0f, 16, 36000},
      {"RotationY", -180.0f, 16, 0},
  };
  for (const auto& c : cases) {
    const int index = meta.FindProperty(c.name);
    // Setting by index clamps like the named setter: TorsoTiltX is given 200, holds 180 and so
    // travels as (180 + 180) / 0.01 = 36000.
    s.SetFloat(index, c.value);
    const WireValue w = WireOf(s, index);
    EXPECT_EQ(w.bits, c.bits) << c.name;
    EXPECT_EQ(w.value, c.wire) << c.name;
  }

  // A heading with more decimals arrives cut down to the step at or below it.
  s.SetRotationY(12.3456f);
  // Steps are counted up from -180, so rounding goes down and not towards zero: -0.129 lies
  // 17987.1 steps up, is sent as 17987 and arrives as -0.13.
  s.SetTorsoTiltX(-0.129f);
  s.SetAttackDirection(12);
  s.SetActiveEmoteIndex(-1);
  s.SetCharacterWeAreRidingID(engine::net::NetworkId(3, 77));
  s.SetPlayFabID("A1B2");
  s.SetIsStunned(true);
  s.SetTimeToRecoverFromStunned(12.345678f);
  r.Send();
  EXPECT_NEAR(r.proxy.RotationY(), 12.34f, 1e-4f);
  EXPECT_NEAR(r.proxy.TorsoTiltX(), -0.13f, 1e-4f);
  EXPECT_EQ(r.proxy.AttackDirection(), 10);
  EXPECT_EQ(r.proxy.ActiveEmoteIndex(), -1);
  // A property without a declared range uses the full 32 bits, which is how -1 gets across.
  EXPECT_EQ(WireOf(s, meta.FindProperty("ActiveEmoteIndex")).bits, 32);
  EXPECT_EQ(r.proxy.CharacterWeAreRidingID(), engine::net::NetworkId(3, 77));
  EXPECT_EQ(r.proxy.PlayFabID(), "A1B2");
  EXPECT_TRUE(r.proxy.IsStunned());
  // This float is not quantised and arrives exactly, so it is compared for equality and not with a
  // tolerance.
  EXPECT_EQ(r.proxy.TimeToRecoverFromStunned(), 12.345678f);
  // The value was left in the owner by the table loop above. It lies on a step, so it survives the
  // trip.
  EXPECT_EQ(r.proxy.LookForPlayerFillAmount(), 2.0f);
}

TEST(FirstPersonMoverStateTest, DescriptorSettingsOfTheHumanoidState) {
  const auto& meta = FirstPersonMoverState_Meta::Instance();
  for (const auto& p : meta.properties()) {
    SCOPED_TRACE(p.name);
    EXPECT_EQ(p.priority, p.name == "HammerIdleRight" ? 4 : 1);
    EXPECT_TRUE(p.replicateToProxies && p.replicateToController);
    // The names are no guide here: CharacterModelRotationY and LockedTorsoAngleYForMeleeAttack
    // hold angles too but must not be flagged as such.
    const bool angle = p.name == "TorsoTiltX" || p.name == "RotationY" || p.name == "NockedArrowRotation" ||
                       p.name == "DanglingX" || p.name == "DanglingZ";
    EXPECT_EQ(p.isAngle, angle);
    // Interpolation covers the flagged angles, HammerIdleRight and Transform. The snap distance is
    // checked for these alone, as it says nothing about the others.
    const bool interpolated = angle || p.name == "HammerIdleRight" || p.name == "Transform";
    EXPECT_EQ(p.interpolate, interpolated);
    if (interpolated) {
      EXPECT_EQ(p.snapMagnitude, 10.0f);
    }
  }
  // Property 0 is Transform, as the last test confirms by its wire index.
  EXPECT_FALSE(meta.property(0).transformRotation);
}

TEST(FirstPersonMoverStateTest, UnchangedWritesMarkNothing) {
  FirstPersonMoverState s(FirstPersonMoverState_Meta::Instance());
  // A fresh state already holds false, 0 and 0.0, so these first writes change nothing. Of the two
  // tilt writes, the 400 is the one that marks the property.
  s.SetIsMoving(false);
  s.SetGetUpCount(0);
  s.SetTorsoTiltX(0.0f);
  s.SetTorsoTiltX(400.0f);  // stored as 180
  EXPECT_TRUE(s.IsPending("TorsoTiltX"));
  EXPECT_FALSE(s.IsPending("IsMoving"));
  EXPECT_FALSE(s.IsPending("GetUpCount"));
  FirstPersonMoverState t(FirstPersonMoverState_Meta::Instance());
  t.SetTorsoTiltX(180.0f);
  t.SetTorsoTiltX(500.0f);  // clamped to what is stored already
  EXPECT_EQ(t.TorsoTiltX(), 180.0f);

  // A text assigned anew counts as a change even when equal.
  FirstPersonMoverState u(FirstPersonMoverState_Meta::Instance());
  EXPECT_FALSE(u.IsPending("PlayFabID"));
  u.SetPlayFabID(std::string());
  EXPECT_TRUE(u.IsPending("PlayFabID"));
}

TEST(FirstPersonMoverStateTest, AnswersAsACharacterStateWithTransformFirst) {
  FirstPersonMoverState s(FirstPersonMoverState_Meta::Instance());
  // Starts from the base pointer to show that a holder of a plain NetState can reach the character
  // interface by a cast across the class's bases.
  engine::net::NetState* base = &s;
  auto* character = dynamic_cast<ICharacterState*>(base);
  ASSERT_NE(character, nullptr);
  EXPECT_EQ(character->Transform().wireIndex(), 0);
  // Written through the interface and read from the object, which proves that both work on the
  // same storage.
  character->SetHasBeenKilled(true);
  EXPECT_TRUE(s.HasBeenKilled());
  EXPECT_EQ(&character->NetworkState(), base);
  EXPECT_EQ(character->PlayFabID(), "");
  EXPECT_TRUE(character->AddCallback("HasBeenKilled", engine::net::NetState::Callback([] {})));
  // An unknown property name is reported by returning false, not by an exception, so a caller has
  // to look at the result to notice a misspelt name.
  EXPECT_FALSE(character->AddCallback("NoSuchProperty", engine::net::NetState::Callback([] {})));
  EXPECT_NE(dynamic_cast<IFirstPersonMoverState*>(base), nullptr);
  EXPECT_TRUE(s.AddCallback("IsMoving", engine::net::NetState::Callback([] {})));
}

}  // namespace
