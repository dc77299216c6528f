// The robots' animation content: every controller loads with its clips, holds
// the states and parameters the robot plays and sets (every emote of our
// emote table too), and its clips call only the methods the model's relays
// answer.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/Paths.h"
#include "engine/animation/AnimationLibrary.h"
#include "engine/animation/Animator.h"
#include "modes/EmoteManager.h"
#include "robots/CharacterAnimationManager.h"
#include "tests/TestPaths.h"

namespace {

// Loads animator controllers by name from the content directory and holds them against hand-kept
// lists of states, parameters and clip event names. The fixture points the engine at that
// directory before each test and empties the animation library on both sides of it. Two helpers
// turn a name into its hash and ask the controller for it. Most checks are EXPECTs labelled with
// the missing name, so one run reports many gaps at once, while a controller that fails to load
// ends its test. Emote states are not listed by hand but built from the emote table.
class RobotAnimationContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Paths::SetContentPath(VORNAK_CONTENT_DIR_DEFAULT);
    // Emptied after the path is set, so that the controllers a test asks for come from this
    // directory and not from an earlier load.
    engine::AnimationLibrary::Clear();
  }
  // The path and the library are static state shared by the whole process, so both are put back
  // for whichever test runs next.
  void TearDown() override {
    engine::AnimationLibrary::Clear();
    engine::Paths::SetContentPath("");
  }
  static bool HasState(const engine::AnimatorController& controller, const std::string& name) {
    // The lookup gives an index and 0 is a valid one, so only a negative result means the state is
    // missing.
    return controller.FindState(0, engine::Animator::StringToHash(name)) >= 0;
  }
  static bool HasParameter(const engine::AnimatorController& controller, const std::string& name) {
    return controller.FindParameter(engine::Animator::StringToHash(name)) >= 0;
  }
};

// The event names that upper body clips may call. A clip calling a name outside this set fails the
// test, but an entry that no clip uses goes unnoticed, so an event added to a clip needs its name
// here too.
const std::set<std::string> kUpperEvents = {"OnSwordSwingStarted",
                                            "OnSwordCutFinished",
                                            "OnDualWieldingSwingStarted",
                                            "OnSecondaryWeaponSwingStarted",
                                            "OnAirCleaveIntroFinished",
                                            "OnClawCrawlingDragJumpImpulse",
                                            "OnHeavyAttackExtraDash",
                                            "EnableShieldBashKickProbe",
                                            "DisableShieldBashKickProbe",
                                            "DropSword",
                                            "PlayWeldingSound",
                                            "EngageBussinessFlamethrowers",
                                            "SpawnDualWieldingSlamShockwave",
                                            "CreateSpikeWave"};
// The same kind of list for the legs. Left and right have separate names, so both sides need an
// entry.
const std::set<std::string> kLegsEvents = {
    "OnFootAboutToBeDownRight", "OnFootAboutToBeDownLeft",  "OnFootDownRight",        "OnFootDownLeft",
    "EnableRightLegKickProbe",  "DisableRightLegKickProbe", "EnableLeftLegKickProbe", "DisableLeftLegKickProbe",
    "EnableTailKickProbe",      "DisableTailKickProbe"};

TEST_F(RobotAnimationContentTest, UpperBodySetsHoldEveryStateTheRobotPlaysAndTheirClipsTheRelaysEvents) {
  const char* sets[] = {"MechUpper_Default",
                        "MechUpper_Hammer",
                        "MechUpper_Spear",
                        "MechUpper_Default_Multiplayer",
                        "MechUpper_Hammer_Multiplayer",
                        "MechUpper_Spear_Multiplayer",
                        "MechUpper_DualSwordHammer",
                        "MechUpper_DualSwordHammer_Crawling",
                        "MechUpper_Claws",
                        "MechUpper_Claws_Crawling"};
  // Only states that all ten sets must share belong here, because each set is checked against each
  // name: 10 sets by 24 states makes 240 lookups. A state needed by the default set alone goes in
  // the list after the loop.
  const char* states[] = {
      "Idle_Sword",           "StrikeRight",       "StrikeLeft",         "StrikeForward",
      "StrikeBack",           "StrikeRight_Heavy", "StrikeLeft_Heavy",   "StrikeForward_Heavy",
      "ReadyStrike",          "HitReactionLeft",   "HitReactionRight",   "HitReactionForwards",
      "HitReactionBackwards", "Emote_Wave",        "KickSideLeft_Sword", "KickSideRight_Sword",
      "KickSideLeft_Bow",     "KickSideRight_Bow", "Fallen_HitReaction", "Fallen_RollUp",
      "Fallen_RollBack",      "Fallen_RollLeft",   "Fallen_RollRight",   "KickJetpackSideLeft_Sword"};
  const char* parameters[] = {"CycleOffset", "AttackDirection", "IsHeavyAttack", "AttackSpeed", "StrikeLeft",
                              "StrikeRight", "HasSword",        "HasBow",        "IsCrawling",  "HasNockedArrow"};
  for (const char* set : sets) {
    const auto controller = engine::AnimationLibrary::LoadController(set);
    // Ends the test at the first set that does not load, since everything below dereferences the
    // controller.
    ASSERT_NE(controller, nullptr) << set;
    for (const char* state : states) EXPECT_TRUE(HasState(*controller, state)) << set << " " << state;
    for (const char* parameter : parameters)
      EXPECT_TRUE(HasParameter(*controller, parameter)) << set << " " << parameter;
    for (const auto& clip : controller->animationClips()) {
      // The normalized name must not contain the prefix at any position, not merely at its start.
      EXPECT_EQ(CharacterAnimationManager::NormalizeClipName(clip->name()).find("MechUpper"), std::string::npos);
      for (const auto& event : clip->events())
        EXPECT_EQ(kUpperEvents.count(event.functionName), 1u) << clip->name() << " calls " << event.functionName;
    }
  }
  // Used without a null check because the loop above has already asserted that this same set
  // loads.
  const auto standard = engine::AnimationLibrary::LoadController("MechUpper_Default");
  for (const char* state : {"StrikeAirCleave", "StrikeChargeRight", "StrikeChargeLeft", "StrikeChargeForward",
                            "BlockLeft", "BlockRight", "BlockUpLeft", "BlockUpRight", "KnockAwaySwordLeft",
                            "KnockAwaySwordRight", "DroppedBow_SwitchToSword", "AimGrenade", "ThrowGrenade",
                            "Bow_DrawBack", "Bow_Release", "ShieldBash", "GrabbedForUpgrade", "Idle_Dangling"})
    EXPECT_TRUE(HasState(*standard, state)) << state;
}

TEST_F(RobotAnimationContentTest, TheLegsHoldEveryStateAndRunsPutTheirFeetDown) {
  const auto legs = engine::AnimationLibrary::LoadController("MechLegs");
  ASSERT_NE(legs, nullptr);
  for (const char* state :
       {"Idle", "Run", "Jump", "Dash", "Dangling", "KickSideRight", "KickSideLeft", "KickForwardSideLeft",
        "KickBackSideRight", "KickJetpackSideLeft", "SpinKickForward", "FallDown_Intro", "Fallen_RollUp",
        "Jetpack_Idle", "Stunned_Upright", "StrikeRight_Heavy", "GrabbedForUpgrade"})
    EXPECT_TRUE(HasState(*legs, state)) << state;
  for (const char* parameter : {"IsMoving", "IsMovingBack", "RunSpeed", "IsJumping", "IsRiding", "IsOneLeggedLeft"})
    EXPECT_TRUE(HasParameter(*legs, parameter)) << parameter;
  // A set, so a foot event fired several times within the run clip counts once.
  std::set<std::string> runEvents;
  for (const auto& clip : legs->animationClips())
    for (const auto& event : clip->events()) {
      EXPECT_EQ(kLegsEvents.count(event.functionName), 1u) << clip->name() << " calls " << event.functionName;
      // Compares the raw clip name. If the clip were renamed, nothing would be collected and the
      // comparison below would fail.
      if (clip->name() == "MechLegs_Run") runEvents.insert(event.functionName);
    }
  // Equality works both ways: a missing foot event fails, and so does an extra one such as
  // EnableTailKickProbe, even though the legs list allows it on other clips.
  EXPECT_EQ(runEvents, (std::set<std::string>{"OnFootAboutToBeDownRight", "OnFootAboutToBeDownLeft", "OnFootDownRight",
                                              "OnFootDownLeft"}));
}

// Looks at states and parameters only; unlike the body and legs tests, it does not check which
// events the rig's clips call.
TEST_F(RobotAnimationContentTest, TheCameraRigHoldsItsRestDeathAndUpgradeStates) {
  const auto rig = engine::AnimationLibrary::LoadController("MechCamera");
  ASSERT_NE(rig, nullptr);
  for (const char* state : {"Sword", "DeathCamera", "GrabbedForUpgrade", "AimingBow", "Dash", "ActivateClone"})
    EXPECT_TRUE(HasState(*rig, state)) << state;
  for (const char* parameter : {"HasBow", "HasSpear", "HasNockedArrow", "HasJetPack", "UpgradingInMultiplayer"})
    EXPECT_TRUE(HasParameter(*rig, parameter)) << parameter;
}

TEST_F(RobotAnimationContentTest, EveryEmoteOfOurTableHasItsStatesOnEveryBodySet) {
  EmoteManager emotes;
  std::vector<std::string> errors;
  // The table is loaded explicitly into a local manager. On failure the first collected error
  // becomes the message, and the empty check keeps front() from being called on an empty list.
  ASSERT_TRUE(emotes.LoadTable(EmoteManager::DefaultPath, errors)) << (errors.empty() ? "" : errors.front());
  ASSERT_GT(emotes.Emotes.size(), 1u);
  EXPECT_EQ(emotes.Emotes.front().EmoteID, "") << "position 0 is the empty slot";
  // Position 0 is taken off before comparing: a table of 7 entries would count as 6 emotes and
  // could fill a wheel of at most 6.
  EXPECT_GE(static_cast<int>(emotes.Emotes.size()) - 1, emotes.MaxNumActiveEmotes) << "the default wheel is full";
  const auto legs = engine::AnimationLibrary::LoadController("MechLegs");
  ASSERT_NE(legs, nullptr);
  // Covers five base sets. The multiplayer and crawling variants are held only to Emote_Wave, in
  // the upper body test.
  for (const char* set :
       {"MechUpper_Default", "MechUpper_Hammer", "MechUpper_Spear", "MechUpper_DualSwordHammer", "MechUpper_Claws"}) {
    const auto upper = engine::AnimationLibrary::LoadController(set);
    ASSERT_NE(upper, nullptr) << set;
    // Starts at 1 to pass over the empty slot. The state name is the prefix plus the id, so an
    // emote with the id Wave needs a state called Emote_Wave.
    for (std::size_t i = 1; i < emotes.Emotes.size(); ++i)
      EXPECT_TRUE(HasState(*upper, "Emote_" + emotes.Emotes[i].EmoteID)) << set << " " << emotes.Emotes[i].EmoteID;
  }
  // The legs need a state only for emotes that set HasLegsAnimation; for the others its absence is
  // not reported.
  for (std::size_t i = 1; i < emotes.Emotes.size(); ++i)
    if (emotes.Emotes[i].HasLegsAnimation)
      EXPECT_TRUE(HasState(*legs, "Emote_" + emotes.Emotes[i].EmoteID)) << emotes.Emotes[i].EmoteID;
}

}  // namespace
