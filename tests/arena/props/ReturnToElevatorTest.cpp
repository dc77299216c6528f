// The reminder to get back into the lift: one-off lines at the first wait
// and each interval after (a line skipped while someone talks still counts),
// the nag 3 s after every third reminder only while the lift still waits for
// the arena, and no reminders once no player lives or after a stop.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "arena/props/ReturnToElevatorManager.h"
#include "robots/FirstPersonMover.h"
#include "story/speech/SpeechAudioManager.h"
#include "tests/arena/ArenaTestScene.h"
#include "tests/story/speech/SpeechLog.h"

namespace {

using Lines = std::vector<std::string>;

class ReturnToElevatorTest : public arenatest::ArenaScene {
 protected:
  void SetUp() override {
    ArenaScene::SetUp();
    speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
    // "Busy" keeps the commentators talking through its long pause.
    speech->AddSheet("Busy\tCommentatron\tOne.\t100\n\tCommentatron\tTwo.\t0\n", "busy sheet");
    log.emplace(speech, Lines{"HelpReturnToElevator", "ReturnToElevator"});
    reminder = engine::GameObject::Create("Reminder")->AddComponent<ReturnToElevatorManager>();
    reminder->StartBetweenElevatorReturnAudio = 2.0f;
    reminder->WaitBetweenElevatorReturnAudio = 4.0f;
    reminder->NumAnnouncementsToStartNagging = 3;
    lifts = BuildLift();
    // A humanoid player robot: the reminder counts living player humanoids.
    player = engine::GameObject::Create("Player")->AddComponent<FirstPersonMover>();
    player->IsPlayerTeam = true;
    network.Attach(player);
    player->transform()->SetPosition(engine::Vector3(8, 0, 0));
    step();
  }
  Lines Said() { return log->Started(); }

  SpeechAudioManager* speech = nullptr;
  std::optional<SpeechLog> log;
  ReturnToElevatorManager* reminder = nullptr;
  ArenaLiftManager* lifts = nullptr;
  FirstPersonMover* player = nullptr;
};

TEST_F(ReturnToElevatorTest, RemindersCountEvenWhenSkippedAndTheNagNeedsAWaitingLift) {
  for (const bool liftWaits : {true, false}) {
    liftWaits ? lifts->SetToArena() : lifts->SetToUpgradeRoom();
    Said();
    reminder->StartReturnSpeechTimer();
    stepSeconds(1.9);
    EXPECT_TRUE(Said().empty());
    stepSeconds(0.2);
    EXPECT_EQ(Said(), Lines{"HelpReturnToElevator"});
    speech->PlaySequence("Busy", false, 0.0f, nullptr);
    stepSeconds(4.0);
    EXPECT_TRUE(Said().empty()) << "the commentators were talking";
    speech->StopCurrentSequence();
    stepSeconds(4.0);
    EXPECT_EQ(Said(), Lines{"HelpReturnToElevator"}) << "the third reminder";
    stepSeconds(2.7);
    EXPECT_TRUE(Said().empty());
    stepSeconds(0.5);
    EXPECT_EQ(Said(), liftWaits ? Lines{"ReturnToElevator"} : Lines{}) << "lift waits " << liftWaits;
    reminder->StopReturnSpeech();
  }
}

TEST_F(ReturnToElevatorTest, NoRemindersAfterAStopOrWithoutALivingPlayer) {
  reminder->StartReturnSpeechTimer();
  reminder->StopReturnSpeech();
  stepSeconds(3.0);
  EXPECT_TRUE(Said().empty());

  reminder->StartReturnSpeechTimer();
  player->Kill(nullptr, DamageSourceType::None, -1);
  stepSeconds(3.0);
  EXPECT_TRUE(Said().empty());
  EXPECT_FALSE(reminder->IsInAnnounceMode());
}

}  // namespace
