/*
 * Runs the Animator component inside a stepped engine, on a Robot with a Torso and an ArmR below
 * it. The fixture builds clips in code, controllers written as JSON refer to them by name, and
 * stepping frames moves playback on and writes the blended result to transforms and float targets.
 * Clip events reach behaviours on the animated object through registered method names. Further
 * tests cover update modes, disabling and deactivating, warnings, controller swaps, copies and
 * damped parameters.
 */
#include "engine/animation/Animator.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/LogCapture.h"
#include "engine/animation/AnimatedFloatTarget.h"
#include "engine/animation/AnimationModule.h"
#include "engine/animation/AnimatorTestData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/testing/EngineFixture.h"

namespace engine {
namespace {

// Records the animation events it receives.
class EventLog : public Behaviour {
 public:
  // The registered names must equal the functionName of the clip events, since events find their
  // method by that string.
  EventLog() {
    RegisterMessage("OnSwordSwingStarted", &EventLog::OnSwordSwingStarted);
    RegisterMessage("SetIntensity", &EventLog::SetIntensity);
    RegisterMessage("Say", &EventLog::Say);
    RegisterMessage("Count", &EventLog::Count);
    RegisterMessage("Vanish", &EventLog::Vanish);
  }
  std::vector<std::string> calls;

 private:
  void OnSwordSwingStarted() { calls.push_back("swing"); }
  // Scales by ten and cuts to an int so that 0.5 is logged as "intensity 5", without the decimals
  // of a float's text.
  void SetIntensity(float v) { calls.push_back("intensity " + std::to_string(static_cast<int>(v * 10))); }
  void Say(std::string text) { calls.push_back("say " + text); }
  void Count(int n) { calls.push_back("count " + std::to_string(n)); }
  // Destroys its own object while the event is being delivered. The entry is written first because
  // this behaviour goes with the object.
  void Vanish() {
    calls.push_back("vanish");
    DestroyImmediate(gameObject());
  }
};

// Receives curve values for a property that is not a transform channel. The initial -1 lies
// outside the curve's range of 0 to 1, so it shows that nothing was written.
class Glow : public Behaviour, public AnimatedFloatTarget {
 public:
  float amount = -1.0f;
  void SetAnimatedFloat(std::string_view property, float value) override {
    if (property == "GlowAmount") amount = value;
  }
};

constexpr float kFrame = 1.0f / 60.0f;

class AnimatorComponent : public testing::EngineFixture {
 protected:
  void SetUp() override {
    robot = GameObject::Create("Robot");
    torso = GameObject::Create("Torso", robot->transform())->transform();
    arm = GameObject::Create("ArmR", torso)->transform();
    // Three different rest values, so a channel that is overwritten or left alone can be told from
    // the others.
    arm->SetLocalPosition({1, 2, 3});

    auto raise = testdata::Clip("Raise", 1.0f, false);
    raise->SetCurve("Torso/ArmR", "localPosition.y", AnimationCurve::Linear(0, 0, 1, 10));
    raise->SetCurve("Torso/ArmR", "localEulerAngles.z", AnimationCurve::Linear(0, 0, 1, 90));
    raise->SetCurve("Torso", "GlowAmount", AnimationCurve::Linear(0, 0, 1, 1));
    // No such child exists. The curve must not keep the clip's other curves from playing.
    raise->SetCurve("Torso/Missing", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1));
    clips.Add(raise);
    auto left = testdata::Clip("Left", 1.0f, true);
    // Left holds x at 0 and Right holds it at 10, so x reads directly as the blend: 5 means half
    // of each.
    left->SetCurve("Torso/ArmR", "localPosition.x", AnimationCurve::Constant(0, 1, 0));
    clips.Add(left);
    auto right = testdata::Clip("Right", 1.0f, true);
    right->SetCurve("Torso/ArmR", "localPosition.x", AnimationCurve::Constant(0, 1, 10));
    clips.Add(right);
    auto lift = testdata::Clip("Lift", 1.0f, true);
    lift->SetCurve("Torso/ArmR", "localPosition.y", AnimationCurve::Constant(0, 1, 4));
    clips.Add(lift);
    auto swing = testdata::Clip("Swing", 0.5f, false);
    for (auto [time, name, kind] : {std::tuple{0.1f, "OnSwordSwingStarted", AnimationEventArgument::None},
                                    std::tuple{0.2f, "SetIntensity", AnimationEventArgument::Float},
                                    std::tuple{0.3f, "Say", AnimationEventArgument::String},
                                    std::tuple{0.4f, "Count", AnimationEventArgument::Int}}) {
      AnimationEvent e;
      e.time = time;
      e.functionName = name;
      e.argument = kind;
      // All three parameters are filled for each event, so the argument kind alone decides which
      // one the method gets.
      e.floatParameter = 0.5f;
      e.stringParameter = "hello";
      e.intParameter = 7;
      swing->AddEvent(e);
    }
    clips.Add(swing);
    // The event at 0.2 follows the one that destroys the object, which lets a single update cross
    // both.
    clips.Add(testdata::Clip("Vanish", 0.5f, false, {{0.1f, "Vanish"}, {0.2f, "OnSwordSwingStarted"}}));
  }

  Animator* AddAnimator(const std::string& json) { return robot->AddComponent<Animator>(clips.Controller(json)); }

  testdata::ClipSet clips;
  GameObject* robot = nullptr;
  Transform* torso = nullptr;
  Transform* arm = nullptr;
};

// Left is the starting state and fades to Right over 0.5 s once the bool is set; the other base
// states are reached through Play. The Arms layer starts in Rest, which has no clip, and so leaves
// the pose alone until Lift plays. CycleOffset drives no state here and serves as a plain stored
// value.
constexpr const char* kTwoStates =
    R"({"parameters":[{"name":"Right","type":"bool"},{"name":"CycleOffset","type":"float"}],
  "layers":[{"name":"Base Layer","states":[
    {"name":"Left","clip":"Left","transitions":[{"to":"Right","fixedDuration":0.5,"conditions":[{"parameter":"Right"}]}]},
    {"name":"Right","clip":"Right"},{"name":"Raise","clip":"Raise"},{"name":"Swing","clip":"Swing"},
    {"name":"Vanish","clip":"Vanish"}]},
  {"name":"Arms","weight":0.5,"states":[{"name":"Rest"},{"name":"Lift","clip":"Lift"}]}]})";

TEST_F(AnimatorComponent, CurvesDriveChildTransformsAndFloatProperties) {
  // Sits on Torso because the GlowAmount curve is bound to that path.
  auto* glow = torso->gameObject()->AddComponent<Glow>();
  Animator* animator = AddAnimator(kTwoStates);
  animator->Play("Raise", 0, 0.0f);
  stepSeconds(0.5);
  EXPECT_NEAR(arm->localPosition().y, 5.0f, 0.2f);
  EXPECT_FLOAT_EQ(arm->localPosition().x, 1.0f) << "channels no clip animates are left alone";
  EXPECT_FLOAT_EQ(arm->localPosition().z, 3.0f);
  EXPECT_NEAR(arm->localEulerAngles().z, 45.0f, 2.0f);
  EXPECT_NEAR(glow->amount, 0.5f, 0.02f);
  // 1.5 s in total runs past the 1 s clip.
  stepSeconds(1.0);
  EXPECT_FLOAT_EQ(arm->localPosition().y, 10.0f) << "a one-shot holds its last pose";
}

TEST_F(AnimatorComponent, CrossFadeAndLayerOverrideBlendThePose) {
  Animator* animator = AddAnimator(kTwoStates);
  step(1);
  EXPECT_FLOAT_EQ(arm->localPosition().x, 0.0f);
  animator->SetBool("Right", true);
  // Left has a single frame behind it here; with no exit time set, the condition alone starts the
  // fade.
  step(1);  // the transition starts
  EXPECT_TRUE(animator->IsInTransition(0));
  EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Base Layer.Right"));
  // Half of the 0.5 s fade: (0 + 10) / 2 = 5.
  stepSeconds(0.25);
  EXPECT_NEAR(arm->localPosition().x, 5.0f, 0.25f);
  stepSeconds(0.3);
  EXPECT_FALSE(animator->IsInTransition(0));
  EXPECT_FLOAT_EQ(arm->localPosition().x, 10.0f);

  // The arms layer overrides y with its weight: halfway from the rest 2 to 4.
  animator->Play("Arms.Lift", 1, 0.0f);
  step(1);
  EXPECT_NEAR(arm->localPosition().y, 3.0f, 1e-4f);
  // At full weight the layer replaces the base value: y goes from 3 to Lift's own 4.
  animator->SetLayerWeight(1, 1.0f);
  step(1);
  EXPECT_NEAR(arm->localPosition().y, 4.0f, 1e-4f);
  EXPECT_EQ(animator->GetLayerIndex("Arms"), 1);
  EXPECT_EQ(animator->GetLayerName(1), "Arms");
}

TEST_F(AnimatorComponent, EventsCallNamedMethodsWithTheirArgumentOnce) {
  auto* log = robot->AddComponent<EventLog>();
  Animator* animator = AddAnimator(kTwoStates);
  animator->Play("Swing", 0, 0.0f);
  stepSeconds(1.0);
  EXPECT_EQ(log->calls, (std::vector<std::string>{"swing", "intensity 5", "say hello", "count 7"}));

  // Started part-way (a catch-up after lag): the skipped events fire on the next frame.
  log->calls.clear();
  // The start is normalised: 0.5 of the 0.5 s clip is 0.25 s. That skips the events at 0.1 and
  // 0.2, while the one at 0.3 is still ahead after one frame.
  animator->Play("Swing", 0, 0.5f);
  step(1);
  EXPECT_EQ(log->calls, (std::vector<std::string>{"swing", "intensity 5"}));
}

TEST_F(AnimatorComponent, EventWithoutReceiverWarnsAndReceiverMayDestroyTheObject) {
  LogCapture capture(true);
  Animator* animator = AddAnimator(kTwoStates);
  animator->Play("Swing", 0, 0.0f);
  stepSeconds(0.2);
  EXPECT_TRUE(
      capture.Contains(LogType::Warning, "\"OnSwordSwingStarted\" of clip \"Swing\" on \"Robot\" has no receiver"));

  auto* log = robot->AddComponent<EventLog>();
  (void)log;
  // The raw pointer cannot tell that its object is gone, while this reference turns false.
  const Ref<GameObject> alive(robot);
  animator->Play("Vanish", 0, 0.0f);
  animator->Evaluate(0.3f);  // crosses Vanish, then the swing event of a destroyed object
  EXPECT_FALSE(alive);
  // Further frames check that the engine runs on after the animator was destroyed in the middle of
  // its own update.
  step(2);
}

TEST_F(AnimatorComponent, UpdateModesAndTimeScale) {
  Animator* normal = AddAnimator(kTwoStates);
  GameObject* other = GameObject::Create("Other");
  auto* unscaled = other->AddComponent<Animator>(clips.Controller(kTwoStates));
  unscaled->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
  GameObject* third = GameObject::Create("Third");
  auto* physics = third->AddComponent<Animator>(clips.Controller(kTwoStates));
  physics->SetUpdateMode(AnimatorUpdateMode::AnimatePhysics);

  Time::SetTimeScale(0.0f);
  // Thirty frames are 0.5 s, half of the 1 s Left clip. With the time scale at 0 only the unscaled
  // animator may move.
  step(30);
  EXPECT_FLOAT_EQ(normal->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
  EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
  Time::SetTimeScale(1.0f);
  step(30);
  EXPECT_NEAR(normal->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
  // Reading 0.5 and not 1.0 also shows that the physics animator stood still while time was
  // stopped.
  EXPECT_NEAR(physics->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f)
      << "one fixed step per frame at 60 frames a second";

  normal->SetSpeed(2.0f);
  // 0.5 s at double speed adds 1.0 to the earlier 0.5. Normalised time of a looping state counts
  // on past 1 and does not wrap.
  step(30);
  EXPECT_NEAR(normal->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.5f, 1e-3f);
}

TEST_F(AnimatorComponent, DisablingPausesAndDeactivatingResets) {
  Animator* animator = AddAnimator(kTwoStates);
  animator->SetFloat("CycleOffset", 0.25f);
  animator->Play("Right", 0, 0.0f);
  step(30);
  animator->SetEnabled(false);
  step(30);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Right"));
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f, 1e-3f);
  // A disabled animator is dropped from the module's count; this test has no other.
  EXPECT_EQ(AnimationModule::Instance().animatorCount(), 0u);
  // Enabling goes on from where it stopped: 0.5 and another 30 frames make 1.0.
  animator->SetEnabled(true);
  step(30);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f, 1e-3f);

  // Deactivating the object, unlike disabling the component, returns it to the default state Left
  // and puts CycleOffset back from 0.25 to 0.
  robot->SetActive(false);
  robot->SetActive(true);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Left"));
  EXPECT_FLOAT_EQ(animator->GetFloat("CycleOffset"), 0.0f) << "parameters return to their defaults";
}

TEST_F(AnimatorComponent, UnknownNamesWarnOnceAndChangeNothing) {
  LogCapture capture(true);
  Animator* animator = AddAnimator(kTwoStates);
  animator->SetBool("HasBow", true);
  animator->SetBool("HasBow", true);
  animator->SetInteger("Right", 1);  // wrong type
  animator->Play("Nowhere", 0, 0.0f);
  // Told apart from those by kind or by a name that ends the same.
  animator->SetFloat("HasBow", 1.0f);
  animator->SetBool("Bow", true);
  animator->SetBool("Bow", true);
  // One warning for each distinct problem: bool HasBow, integer Right, state Nowhere, float HasBow
  // and bool Bow. The repeated HasBow and Bow calls add none.
  EXPECT_EQ(capture.Count(LogType::Warning), 5u);
  EXPECT_TRUE(capture.Contains(LogType::Warning, "bool parameter \"HasBow\""));
  EXPECT_TRUE(capture.Contains(LogType::Warning, "float parameter \"HasBow\""));
  EXPECT_TRUE(capture.Contains(LogType::Warning, "bool parameter \"Bow\""));
  EXPECT_TRUE(capture.Contains(LogType::Warning, "state \"Nowhere\""));
  EXPECT_FALSE(animator->GetBool("Right"));
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Left"));
}

TEST_F(AnimatorComponent, ControllerSwapAndCopies) {
  Animator* animator = AddAnimator(kTwoStates);
  animator->SetFloat("CycleOffset", 0.75f);
  animator->SetRuntimeAnimatorController(clips.Controller(R"({"parameters":[{"name":"CycleOffset","type":"float"}],
      "layers":[{"name":"Base Layer","states":[{"name":"Lift","clip":"Lift"}]}]})"));
  // A swap keeps the value of a parameter that both controllers declare, whereas deactivating
  // would reset it.
  EXPECT_FLOAT_EQ(animator->GetFloat("CycleOffset"), 0.75f);
  step(1);
  EXPECT_FLOAT_EQ(arm->localPosition().y, 4.0f) << "the new controller's clips are bound";

  // A copy of the object plays the same controller on its own children.
  GameObject* twin = Instantiate(*robot, nullptr);
  auto* twinAnimator = twin->GetComponent<Animator>();
  ASSERT_NE(twinAnimator, nullptr);
  EXPECT_EQ(twinAnimator->runtimeAnimatorController(), animator->runtimeAnimatorController());
  EXPECT_FLOAT_EQ(twinAnimator->GetFloat("CycleOffset"), 0.75f);
  Transform* twinArm = twin->transform()->Find("Torso/ArmR");
  // Moves the copied arm away first, so that reading 4 afterwards can come only from the copy's
  // own animator.
  twinArm->SetLocalPosition({0, 0, 0});
  step(1);
  EXPECT_FLOAT_EQ(twinArm->localPosition().y, 4.0f);

  animator->SetRuntimeAnimatorController(nullptr);
  // A frame without a controller must pass, and the state info then matches no name.
  step(1);
  EXPECT_EQ(animator->runtimeAnimatorController(), nullptr);
  EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(0).IsName("Lift"));
}

TEST_F(AnimatorComponent, DampedFloatApproachesItsTarget) {
  Animator* animator = AddAnimator(R"({"parameters":[{"name":"AttackDirection","type":"float"}],
      "layers":[{"name":"Base Layer","states":[{"name":"S"}]}]})");
  float previous = 0.0f;
  for (int i = 0; i < 60; ++i) {
    // Each call moves the value part of the way to 1, given a damping time of 0.1 s and one frame
    // of elapsed time. No engine step is needed: 60 calls stand for 1 s, ten times the damping
    // time.
    animator->SetFloat("AttackDirection", 1.0f, 0.1f, kFrame);
    const float now = animator->GetFloat("AttackDirection");
    EXPECT_GE(now, previous);
    previous = now;
  }
  EXPECT_NEAR(previous, 1.0f, 0.01f);
  // The value may not overshoot its target by more than rounding.
  EXPECT_LT(previous, 1.0001f);
}

}  // namespace
}  // namespace engine
