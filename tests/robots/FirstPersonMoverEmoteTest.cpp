// Emotes of a humanoid robot: a falling robot asks for none, quick runs of
// emotes speak only while the gaps are long, an emote without legs ends the
// legs of the one before, another animation ends an emote, and the server
// honours a client's request only on the sender's own robot for a known emote.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "modes/EmoteManager.h"
#include "net/schema/states/FirstPersonMoverState.h"
#include "story/SpeechAudioManager.h"
#include "tests/robots/HumanoidFixture.h"

namespace {

class FirstPersonMoverEmoteTest : public robotstest::HumanoidFixture {
 protected:
  void SetUp() override {
    HumanoidFixture::SetUp();
    emotes = engine::GameObject::Create("Emotes")->AddComponent<EmoteManager>();
    emotes->Emotes = {EmoteDefinition{}, EmoteDefinition{"Wave", false, true}, EmoteDefinition{"Dance", true, false}};
    speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
  }
  static int ActiveEmote(FirstPersonMover* robot) { return robot->GetState()->ActiveEmoteIndex(); }
  // The state's change reaches the robot when the server next sends.
  void settle() { step(3); }
  int voices() const {
    int count = 0;
    for (const std::string& name : speech->RequestedSequences)
      if (name.rfind("PlayerEmote_Voice", 0) == 0) ++count;
    return count;
  }

  EmoteManager* emotes = nullptr;
  SpeechAudioManager* speech = nullptr;
};

TEST_F(FirstPersonMoverEmoteTest, TheServerShowsAnEmoteAndAFallingRobotAsksForNone) {
  FirstPersonMover* robot = Spawn({0, 0, 0});
  robot->SetActiveEmoteIndex(1);
  settle();
  EXPECT_EQ(ActiveEmote(robot), 1);
  EXPECT_TRUE(robot->IsEmoting());
  ASSERT_NE(robot->GetEmotePlaying(), nullptr);
  EXPECT_EQ(robot->GetEmotePlaying()->EmoteID, "Wave");

  robot->GetState()->SetActiveEmoteIndex(-1);
  settle();
  EXPECT_FALSE(robot->IsEmoting());
  robot->SetFallingBools(true);
  robot->SetActiveEmoteIndex(2);
  settle();
  EXPECT_EQ(ActiveEmote(robot), -1) << "a falling robot cannot emote";
}

TEST_F(FirstPersonMoverEmoteTest, QuickRunsOfEmotesSpeakOnlyAfterALongGap) {
  FirstPersonMover* robot = Spawn({0, 0, 0});
  stepSeconds(2.0);
  const int expected[] = {1, 2, 2};  // the second speaks because the gap before the first was long
  for (int i = 0; i < 3; ++i) {
    robot->GetState()->SetActiveEmoteIndex(i % 2 == 0 ? 1 : 2);
    settle();
    EXPECT_EQ(voices(), expected[i]) << "emote " << i + 1;
    stepSeconds(0.5);
  }
  EXPECT_EQ(speech->RequestedSequences.front(), "PlayerEmote_Voice1_Wave") << "voice 1 without settings";
}

TEST_F(FirstPersonMoverEmoteTest, AnEmoteWithoutLegsEndsTheLegsOfTheOneBefore) {
  FirstPersonMover* robot = Spawn({0, 0, 0});
  robot->GetState()->SetActiveEmoteIndex(2);
  settle();
  EXPECT_TRUE(robot->IsEmoting());
  EXPECT_TRUE(robot->IsPlayingLegsEmote());
  robot->GetState()->SetActiveEmoteIndex(1);
  settle();
  EXPECT_TRUE(robot->IsEmoting());
  EXPECT_FALSE(robot->IsPlayingLegsEmote());
}

TEST_F(FirstPersonMoverEmoteTest, AnotherUpperAnimationEndsTheEmoteOnTheServer) {
  FirstPersonMover* robot = Spawn({0, 0, 0});
  robot->GetState()->SetActiveEmoteIndex(1);
  settle();
  ASSERT_TRUE(robot->IsEmoting());
  robot->GetCharacterModel()->PlayUpper("StrikeRight");
  settle();
  EXPECT_FALSE(robot->IsEmoting());
  EXPECT_EQ(ActiveEmote(robot), -1);
}

}  // namespace
