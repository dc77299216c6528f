/*
 * Drives AnimatorPlayback directly, without game objects or an engine loop. A test builds a
 * controller from JSON, hands it to the playback, sets parameters or calls Play and CrossFade,
 * then advances time with Update and reads state info, clip samples or fired events. The first
 * tests count event firings over a table of scripts; the rest check when transitions are taken and
 * what a controller swap keeps. Time moves only through the dt given to Update, so expected values
 * follow from clip lengths and step sizes.
 */
#include "engine/animation/AnimatorPlayback.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/animation/AnimatorTestData.h"

namespace engine {
namespace {

using testdata::H;

// Looks at the events of the latest Update; a total over several updates has to be summed after
// each one, as Steps does.
int CountFired(const AnimatorPlayback& p, const std::string& function) {
  int n = 0;
  for (const AnimatorFiredEvent& e : p.firedEvents()) n += e.event->functionName == function ? 1 : 0;
  return n;
}

// Steps `p` `steps` times by `dt`, counting the firings of `function`.
int Steps(AnimatorPlayback& p, float dt, int steps, const std::string& function) {
  int n = 0;
  for (int i = 0; i < steps; ++i) {
    p.Update(dt);
    n += CountFired(p, function);
  }
  return n;
}

// Builds a controller that starts in Swing, the first state listed, whose 1 s clip has one "Hit"
// event. Idle loops a clip without events, so a count of "Hit" comes from Swing alone. As the clip
// lasts 1 s, seconds and normalised time are the same number.
std::shared_ptr<const AnimatorController> SingleState(bool loop, float eventTime) {
  static testdata::ClipSet clips;  // controllers keep their clips alive themselves
  clips.Add(testdata::Clip(loop ? "Loop" : "Once", 1.0f, loop, {{eventTime, "Hit"}}));
  clips.Add(testdata::Clip("Other", 1.0f, true));
  return clips.Controller(std::string(R"({"layers":[{"name":"Base Layer","states":[
      {"name":"Swing","clip":")") +
                          (loop ? "Loop" : "Once") + R"("},
      {"name":"Idle","clip":"Other"}]}]})");
}

TEST(AnimatorPlaybackEvents, FireOncePerCrossing) {
  struct Case {
    const char* name;
    bool loop;
    float eventTime;
    std::function<int(AnimatorPlayback&)> script;  // returns the firings it saw
    int expected;
  };
  // Examples for the plain stepping cases: 0.1 s and then 2.5 s reach 2.6, crossing 0.5, 1.5 and
  // 2.5, so 3 firings. Forty steps of 0.1 s reach 4.0 and cross 0.5, 1.5, 2.5 and 3.5, so 4. A
  // one-shot given three steps of 5 s crosses 0.5 in the first and then rests at its end.
  const Case cases[] = {
      {"small steps cross once", false, 0.5f, [](AnimatorPlayback& p) { return Steps(p, 0.05f, 40, "Hit"); }, 1},
      {"one large step crosses once", false, 0.5f, [](AnimatorPlayback& p) { return Steps(p, 5.0f, 3, "Hit"); }, 1},
      {"a large step over three loops crosses three times", true, 0.5f,
       [](AnimatorPlayback& p) { return Steps(p, 0.1f, 1, "Hit") + Steps(p, 2.5f, 1, "Hit"); }, 3},
      {"looping fires every cycle", true, 0.5f, [](AnimatorPlayback& p) { return Steps(p, 0.1f, 40, "Hit"); }, 4},
      {"event at the start fires on entry, once", false, 0.0f,
       [](AnimatorPlayback& p) { return Steps(p, 0.1f, 30, "Hit"); }, 1},
      {"event at the start of a loop fires each wrap", true, 0.0f,
       [](AnimatorPlayback& p) { return Steps(p, 0.25f, 10, "Hit"); }, 3},  // 0, 1, 2 (2.5 reached)
      {"event at the end of a one-shot fires once", false, 1.0f,
       [](AnimatorPlayback& p) { return Steps(p, 0.3f, 10, "Hit"); }, 1},
      {"play with an offset fires what it skipped", false, 0.3f,
       [](AnimatorPlayback& p) {
         // Starts beyond the event at 0.3, which is reported by the following Update. The 20 small
         // steps run on to 0.8 and cross nothing more.
         p.Play(H("Swing"), 0, 0.6f);
         return Steps(p, 0.01f, 20, "Hit");
       },
       1},
      {"play with an offset into a loop fires the skipped part of that cycle", true, 0.3f,
       [](AnimatorPlayback& p) {
         // Idle comes first because Swing is the starting state: playing it directly would
         // continue that pass instead of entering anew.
         p.Play(H("Idle"), 0, 0.0f);
         // 2.6 lies in the third cycle, so the event at 2.3 fires while those at 0.3 and 1.3 do
         // not.
         p.Play(H("Swing"), 0, 2.6f);
         return Steps(p, 0.01f, 10, "Hit");
       },
       1},
      {"playing the same state later continues the pass", false, 0.3f,
       [](AnimatorPlayback& p) {
         // Four steps reach 0.4 and fire the event; the jump forward to 0.7 stays in the same pass
         // and does not repeat it.
         int n = Steps(p, 0.1f, 4, "Hit");
         p.Play(H("Swing"), 0, 0.7f);
         return n + Steps(p, 0.1f, 5, "Hit");
       },
       1},
      {"playing from the start again is a new pass", false, 0.3f,
       [](AnimatorPlayback& p) {
         int n = Steps(p, 0.1f, 5, "Hit");
         // Going back from 0.5 to 0 makes the event at 0.3 due again, which gives the second
         // firing.
         p.Play(H("Swing"), 0, 0.0f);
         return n + Steps(p, 0.1f, 5, "Hit");
       },
       2},
      {"re-entering after another state is a new pass", false, 0.3f,
       [](AnimatorPlayback& p) {
         int n = Steps(p, 0.1f, 5, "Hit");
         p.Play(H("Idle"), 0, 0.0f);
         n += Steps(p, 0.1f, 5, "Hit");
         p.Play(H("Swing"), 0, 0.0f);
         return n + Steps(p, 0.1f, 5, "Hit");
       },
       2},
      {"playing the state with no time keeps it going", false, 0.3f,
       [](AnimatorPlayback& p) {
         int n = Steps(p, 0.1f, 5, "Hit");
         // Without a start time the current state is not restarted: it runs on from 0.5 to 1.0,
         // past the event.
         p.Play(H("Swing"));
         return n + Steps(p, 0.1f, 5, "Hit");
       },
       1},
      {"a state fading out still fires its events", false, 0.5f,
       [](AnimatorPlayback& p) {
         // Swing keeps running during the 1 s fade and reaches 0.5 halfway through it.
         p.CrossFade(H("Idle"), 1.0f, true, 0);
         return Steps(p, 0.1f, 12, "Hit");
       },
       1},
      {"a state fading in fires its events", false, 0.5f,
       [](AnimatorPlayback& p) {
         // Makes Idle the current state, so that Swing is the one fading in. It passes 0.5 during
         // the fade and must not fire again when the fade ends at 1.0 and it becomes current.
         p.Play(H("Idle"), 0, 0.0f);
         p.CrossFade(H("Swing"), 1.0f, true, 0);
         return Steps(p, 0.1f, 12, "Hit");
       },
       1},
      {"a paused animator fires nothing new", false, 0.3f,
       [](AnimatorPlayback& p) {
         p.SetSpeed(0.0f);
         return Steps(p, 0.1f, 20, "Hit");
       },
       0},
  };
  for (const Case& c : cases) {
    // A new playback for each case, so that no elapsed time or passed events carry over.
    AnimatorPlayback p;
    p.SetController(SingleState(c.loop, c.eventTime), false);
    EXPECT_EQ(c.script(p), c.expected) << c.name;
  }
}

TEST(AnimatorPlaybackEvents, CycleOffsetMovesTheStartWithoutFiring) {
  testdata::ClipSet clips;
  clips.Add(testdata::Clip("Walk", 1.0f, true, {{0.2f, "Step"}, {0.7f, "Step"}}));
  auto controller = clips.Controller(R"({"parameters":[{"name":"CycleOffset","type":"float"}],
    "layers":[{"name":"Base Layer","states":[{"name":"Walk","clip":"Walk","cycleOffsetParameter":"CycleOffset"}]}]})");
  AnimatorPlayback p;
  p.SetController(controller, false);
  p.SetFloat(H("CycleOffset"), 0.5f);
  // Enters Walk again with the offset already set. Unlike a start time given to Play, the offset
  // skips the step at 0.2 without firing it.
  p.Play(H("Walk"), 0, 0.0f);
  // From clip time 0.5: the step at 0.7 comes after 0.2 s, the one at 0.2 after 0.7 s.
  EXPECT_EQ(Steps(p, 0.1f, 1, "Step"), 0);
  // Clip time goes from 0.6 to 0.75 and crosses 0.7. The next 0.3 s reaches 1.05, a wrap with no
  // event, and the last 0.2 s reaches 1.25, crossing the step at 0.2 of the second cycle.
  EXPECT_EQ(Steps(p, 0.15f, 1, "Step"), 1);
  EXPECT_EQ(Steps(p, 0.3f, 1, "Step"), 0);
  EXPECT_EQ(Steps(p, 0.2f, 1, "Step"), 1);
}

// ---- transitions ----

class AnimatorTransitions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lengths set the arithmetic of these tests: 0.6 s is 0.6 of A, 0.3 of B and more than the
    // whole of Hit.
    clips.Add(testdata::Clip("A", 1.0f, true));
    clips.Add(testdata::Clip("B", 2.0f, false));
    clips.Add(testdata::Clip("Hit", 0.5f, false));
  }
  // The false asks for no carry-over of parameter values; the controller swap test passes true
  // instead.
  void Use(const std::string& json) { p.SetController(clips.Controller(json), false); }
  bool In(const char* state) const { return p.GetCurrentStateInfo(0).IsName(state); }

  testdata::ClipSet clips;
  AnimatorPlayback p;
};

TEST_F(AnimatorTransitions, ExitTimeAloneLeavesWhenReached) {
  Use(R"({"layers":[{"name":"Base Layer","states":[
      {"name":"A","clip":"A","transitions":[{"to":"B","exitTime":0.9,"duration":0}]},
      {"name":"B","clip":"B"}]}]})");
  // 0.85 is short of the exit time 0.9, and 0.95 is past it. With duration 0 the switch completes
  // within that Update, and B starts at 0 instead of taking over the 0.05 s left.
  p.Update(0.85f);
  EXPECT_TRUE(In("A"));
  p.Update(0.1f);
  EXPECT_TRUE(In("B"));
  EXPECT_FLOAT_EQ(p.GetCurrentStateInfo(0).normalizedTime, 0.0f);
}

TEST_F(AnimatorTransitions, ConditionsWithExitTimeWaitForTheExitPointOfACycle) {
  // A loops, so the exit point 0.5 comes round again at 1.5. The condition has to hold in the
  // Update that crosses it.
  Use(R"({"parameters":[{"name":"Go","type":"bool"}],"layers":[{"name":"Base Layer","states":[
      {"name":"A","clip":"A","transitions":[{"to":"B","exitTime":0.5,"duration":0,
        "conditions":[{"parameter":"Go","mode":"if"}]}]},
      {"name":"B","clip":"B"}]}]})");
  p.SetBool(H("Go"), true);
  p.Update(0.4f);
  EXPECT_TRUE(In("A")) << "conditions alone do not leave before the exit time";
  p.SetBool(H("Go"), false);
  p.Update(0.2f);  // passes 0.5 with the condition false
  p.SetBool(H("Go"), true);
  p.Update(0.2f);  // 0.8: the exit point of this cycle is behind
  EXPECT_TRUE(In("A"));
  p.Update(0.6f);  // 1.4
  EXPECT_TRUE(In("A"));
  p.Update(0.2f);  // crosses 1.5
  EXPECT_TRUE(In("B"));
}

TEST_F(AnimatorTransitions, ConditionModes) {
  Use(R"({"parameters":[{"name":"F","type":"float"},{"name":"I","type":"int"},{"name":"On","type":"bool"}],
    "layers":[{"name":"Base Layer","states":[
      {"name":"A","clip":"A","transitions":[
        {"to":"B","duration":0,"conditions":[{"parameter":"F","mode":"greater","threshold":0.5},
                                             {"parameter":"I","mode":"equals","threshold":3},
                                             {"parameter":"On","mode":"ifNot"}]}]},
      {"name":"B","clip":"B","transitions":[
        {"to":"A","duration":0,"conditions":[{"parameter":"F","mode":"less","threshold":0.5},
                                             {"parameter":"I","mode":"notEqual","threshold":3}]}]}]}]})");
  struct Step {
    float f;
    int i;
    bool on;
    const char* expected;
  };
  const Step steps[] = {
      {0.5f, 3, false, "A"},  // greater is strict
      {0.6f, 2, false, "A"},  // all conditions must hold
      {0.6f, 3, true, "A"},  {0.6f, 3, false, "B"}, {0.4f, 3, false, "B"}, {0.4f, 4, false, "A"},
  };
  for (const Step& s : steps) {
    p.SetFloat(H("F"), s.f);
    p.SetInteger(H("I"), s.i);
    p.SetBool(H("On"), s.on);
    p.Update(0.01f);
    EXPECT_TRUE(In(s.expected)) << s.f << " " << s.i << " " << s.on;
  }
}

TEST_F(AnimatorTransitions, TriggersAreConsumedOnce) {
  // A condition without a mode is met when the trigger is set. Hit returns to A at exit time 1.0,
  // which is 0.5 s of its clip.
  Use(R"({"parameters":[{"name":"Attack","type":"trigger"}],"layers":[{"name":"Base Layer","states":[
      {"name":"A","clip":"A","transitions":[{"to":"Hit","duration":0,"conditions":[{"parameter":"Attack"}]}]},
      {"name":"Hit","clip":"Hit","transitions":[{"to":"A","exitTime":1.0,"duration":0}]}]}]})");
  p.SetTrigger(H("Attack"));
  EXPECT_TRUE(p.GetBool(H("Attack")));
  p.Update(0.01f);
  EXPECT_TRUE(In("Hit"));
  EXPECT_FALSE(p.GetBool(H("Attack"))) << "taking the transition consumes the trigger";
  p.Update(0.6f);
  EXPECT_TRUE(In("A"));
  // The return to A used up the previous Update, so one more is needed to show that no trigger is
  // left to take.
  p.Update(0.01f);
  EXPECT_TRUE(In("A")) << "a consumed trigger does not fire again";

  // A trigger waits until a transition uses it, unless reset.
  p.Play(H("Hit"), 0, 0.0f);
  p.SetTrigger(H("Attack"));
  // Hit has no transition that uses Attack, so the trigger is still set afterwards.
  p.Update(0.1f);
  EXPECT_TRUE(p.GetBool(H("Attack")));
  p.ResetTrigger(H("Attack"));
  // 0.1 s and 0.6 s take Hit past its 0.5 s and back to A, where a trigger still set would be
  // taken by the next Update.
  p.Update(0.6f);
  p.Update(0.01f);
  EXPECT_TRUE(In("A"));
}

TEST_F(AnimatorTransitions, AnyStateInterruptsAndRespectsTransitionToSelf) {
  // Hurt is a bool and stays true, so without canTransitionToSelf set to false it would enter Hit
  // again on each Update and hold its time at 0. The Stun entry leaves the setting out and may
  // re-enter its own state.
  Use(R"({"parameters":[{"name":"Hurt","type":"bool"},{"name":"Stun","type":"trigger"}],
    "layers":[{"name":"Base Layer","states":[{"name":"A","clip":"A"},{"name":"B","clip":"B"},{"name":"Hit","clip":"Hit"}],
      "anyState":[{"to":"Hit","duration":0,"canTransitionToSelf":false,"conditions":[{"parameter":"Hurt"}]},
                  {"to":"B","duration":0,"conditions":[{"parameter":"Stun"}]}]}]})");
  p.Play(H("B"), 0, 0.0f);
  p.SetBool(H("Hurt"), true);
  p.Update(0.01f);
  EXPECT_TRUE(In("Hit"));
  // Two steps of 0.1 s in a 0.5 s clip give 0.4; the 0.01 s step that entered Hit adds nothing.
  p.Update(0.1f);
  p.Update(0.1f);
  EXPECT_TRUE(In("Hit"));
  EXPECT_NEAR(p.GetCurrentStateInfo(0).normalizedTime, 0.4f, 1e-5f) << "not restarted while the bool holds";

  p.SetBool(H("Hurt"), false);
  p.SetTrigger(H("Stun"));
  p.Update(0.01f);
  EXPECT_TRUE(In("B"));
  p.SetTrigger(H("Stun"));
  // If B had simply played on, 0.5 s of its 2 s would read 0.25 or slightly more; the expected 0
  // shows it was entered anew.
  p.Update(0.5f);
  EXPECT_TRUE(In("B"));
  EXPECT_FLOAT_EQ(p.GetCurrentStateInfo(0).normalizedTime, 0.0f) << "transition to self restarts the state";
}

TEST_F(AnimatorTransitions, CrossFadeWeights) {
  Use(R"({"layers":[{"name":"Base Layer","states":[{"name":"A","clip":"A"},{"name":"B","clip":"B"}]}]})");
  // The true makes 0.5 a duration in seconds. The fade exists as soon as the call returns, before
  // any Update.
  EXPECT_TRUE(p.CrossFade(H("B"), 0.5f, true, 0));
  EXPECT_TRUE(p.IsInTransition(0));
  EXPECT_TRUE(p.GetNextStateInfo(0).IsName("B"));
  p.Update(0.25f);
  // Two entries are enough for one layer: the state faded from comes first, the one faded to
  // second.
  std::array<AnimatorClipSample, 2> samples{};
  ASSERT_EQ(p.CollectSamples(0, samples), 2);
  EXPECT_EQ(samples[0].clip->name(), "A");
  EXPECT_NEAR(samples[0].weight, 0.5f, 1e-5f);
  EXPECT_NEAR(samples[1].weight, 0.5f, 1e-5f);
  EXPECT_NEAR(samples[1].time, 0.25f, 1e-5f) << "the next state plays during the fade";
  // Completes the fade: B moves from next to current, and the layer gives one sample at full
  // weight.
  p.Update(0.25f);
  EXPECT_FALSE(p.IsInTransition(0));
  EXPECT_TRUE(In("B"));
  EXPECT_FALSE(p.GetNextStateInfo(0).IsName("B"));
  ASSERT_EQ(p.CollectSamples(0, samples), 1);
  EXPECT_FLOAT_EQ(samples[0].weight, 1.0f);

  // A normalised duration is measured in cycles of the state faded from (B: 2 s).
  EXPECT_TRUE(p.CrossFade(H("A"), 0.25f, false, 0));
  // 0.25 cycles of the 2 s clip make a fade of 0.5 s, so 0.25 s is half of it.
  p.Update(0.25f);
  EXPECT_NEAR(p.TransitionProgress(0), 0.5f, 1e-5f);
  EXPECT_FALSE(p.CrossFade(H("Missing"), 0.25f, false, 0));
}

TEST_F(AnimatorTransitions, SubStateMachinePathsAndHashes) {
  // Idle is a nested machine, not a state. Both the layer's default and StrikeRight's transition
  // name it, and each has to resolve to Idle_Sword, the machine's own default.
  Use(R"({"parameters":[{"name":"Done","type":"trigger"},{"name":"Bow","type":"trigger"}],
    "layers":[{"name":"Base Layer","defaultState":"Idle","states":[
      {"name":"StrikeRight","clip":"Hit","transitions":[{"to":"Idle","exitTime":1.0,"duration":0}]}],
      "stateMachines":[{"name":"Idle","defaultState":"Idle_Sword","states":[
        {"name":"Idle_Sword","clip":"A","transitions":[{"to":"Idle.Idle_Bow","duration":0,"conditions":[{"parameter":"Bow"}]}]},
        {"name":"Idle_Bow","clip":"A","transitions":[{"exit":true,"duration":0,"conditions":[{"parameter":"Done"}]}]}]}]}]})");
  const AnimatorStateInfo idle = p.GetCurrentStateInfo(0);
  EXPECT_EQ(idle.fullPathHash, AnimatorStringToHash("Base Layer.Idle.Idle_Sword"));
  EXPECT_EQ(idle.shortNameHash, AnimatorStringToHash("Idle_Sword"));
  EXPECT_TRUE(idle.IsName("Base Layer.Idle.Idle_Sword"));
  EXPECT_TRUE(idle.IsName("Idle_Sword"));
  // A full path must include the nested machine; leaving it out matches nothing, even though the
  // short name exists.
  EXPECT_FALSE(idle.IsName("Base Layer.Idle_Sword"));
  EXPECT_FALSE(idle.IsName("Base Layer.Idle.Idle_Bow"));

  p.SetTrigger(H("Bow"));
  p.Update(0.01f);
  EXPECT_TRUE(In("Base Layer.Idle.Idle_Bow"));
  // The exit leaves the nested machine for the layer, whose default is Idle again, and so ends in
  // Idle_Sword.
  p.SetTrigger(H("Done"));
  p.Update(0.01f);
  EXPECT_TRUE(In("Base Layer.Idle.Idle_Sword")) << "exit goes to the default of the machine above";

  EXPECT_TRUE(p.Play(H("Base Layer.StrikeRight"), 0, 0.0f));
  p.Update(0.6f);
  EXPECT_TRUE(In("Base Layer.Idle.Idle_Sword")) << "a machine as destination enters its default state";
  // Layer -1 with a short name finds the state without the caller naming its layer.
  EXPECT_TRUE(p.Play(H("Idle_Bow"), -1, 0.0f)) << "short names play too";
  EXPECT_TRUE(In("Base Layer.Idle.Idle_Bow"));
  EXPECT_FALSE(p.Play(H("Base Layer.Nothing"), 0, 0.0f));
}

TEST_F(AnimatorTransitions, SpeedParameterAndAnimatorSpeedScaleTime) {
  Use(R"({"parameters":[{"name":"AttackSpeed","type":"float","default":1}],"layers":[{"name":"Base Layer","states":[
      {"name":"B","clip":"B","speed":2,"speedParameter":"AttackSpeed"}]}]})");
  p.SetFloat(H("AttackSpeed"), 1.5f);
  p.SetSpeed(0.5f);
  p.Update(0.4f);  // 0.4 s * 0.5 * 2 * 1.5 = 0.6 s of a 2 s clip
  const AnimatorStateInfo info = p.GetCurrentStateInfo(0);
  EXPECT_NEAR(info.normalizedTime, 0.3f, 1e-5f);
  // The length is the clip's 2 s divided by the state's speed 2 and the parameter 1.5, about 0.667
  // s. The animator's own speed of 0.5 is not part of it.
  EXPECT_NEAR(info.length, 2.0f / 3.0f, 1e-5f);
  EXPECT_FLOAT_EQ(info.speedMultiplier, 1.5f);
}

TEST_F(AnimatorTransitions, ControllerSwapKeepsMatchingParameters) {
  Use(R"({"parameters":[{"name":"HasBow","type":"bool"},{"name":"AttackSpeed","type":"float","default":1},
      {"name":"Mode","type":"int"}],"layers":[{"name":"Base Layer","states":[{"name":"A","clip":"A"},{"name":"B","clip":"B"}]}]})");
  p.SetBool(H("HasBow"), true);
  p.SetFloat(H("AttackSpeed"), 2.0f);
  p.SetInteger(H("Mode"), 7);
  // Leaves the default state on purpose: B also exists in the new controller, so ending in A shows
  // that the current state is not carried over.
  p.Play(H("B"), 0, 0.5f);
  // HasBow and AttackSpeed keep name and type and so keep their values. Mode turns from int to
  // float, so its 7 is dropped for the default 3.
  p.SetController(clips.Controller(R"({"parameters":[{"name":"HasBow","type":"bool"},
      {"name":"AttackSpeed","type":"float","default":1},{"name":"Mode","type":"float","default":3}],
      "layers":[{"name":"Base Layer","states":[{"name":"A","clip":"A"},{"name":"B","clip":"B"}]}]})"),
                  true);
  EXPECT_TRUE(p.GetBool(H("HasBow")));
  EXPECT_FLOAT_EQ(p.GetFloat(H("AttackSpeed")), 2.0f);
  EXPECT_FLOAT_EQ(p.GetFloat(H("Mode")), 3.0f) << "a parameter whose type changed takes the new default";
  EXPECT_TRUE(In("A")) << "the new controller starts in its default state";
  // Setters return false for a parameter of another type, as Mode now is, and for an unknown name.
  EXPECT_FALSE(p.SetInteger(H("Mode"), 1));
  EXPECT_FALSE(p.SetBool(H("Missing"), true));
}

}  // namespace
}  // namespace engine
