// Emotes of a humanoid robot: a falling robot asks for none, quick runs of
// emotes speak only while the gaps are long, an emote without legs ends the
// legs of the one before, another animation ends an emote, the local
// player's block list hides the emotes of blocked owners, another player's
// robot speaks with the voice that player chose, a spoken emote shows its
// subtitle until the line is over, and the emote key drives the wheel (a
// robot that becomes busy closes it without playing the pick).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioManager.h"
#include "core/audio/WorldAudioSource.h"
#include "engine/LogCapture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/net/NetworkModule.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "modes/EmoteManager.h"
#include "modes/EmoteSelectionUI.h"
#include "net/schema/NetTemplates.h"
#include "net/schema/states/FirstPersonMoverState.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "robots/CharacterTracker.h"
#include "story/speech/RealtimeSpeechManager.h"
#include "story/speech/SpeechAudioManager.h"
#include "tests/robots/HumanoidFixture.h"
#include "ui/root/GameUIRoot.h"
#include "ui/widgets/FollowWorldPosition.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace {

// Sets up a game with sound but no real audio device, so that the tests can check both the emote a
// robot shows and the voice line it speaks. Emotes are named by their index in the list: 1 is
// Wave, 2 is Dance and -1 is none.
class FirstPersonMoverEmoteTest : public robotstest::HumanoidFixture {
 protected:
  void SetUp() override {
    // The audio module is registered before the base SetUp and before any audio component is made,
    // and it is the last thing to go in TearDown.
    _audioModule = engine::AudioModule::CreateNull();
    engine.RegisterModule(*_audioModule);
    HumanoidFixture::SetUp();
    engine::GameObject::Create("Ears")->AddComponent<engine::AudioListener>();
    engine::GameObject::Create("Audio")->AddComponent<AudioManager>()->Initialize();
    emotes = engine::GameObject::Create("Emotes")->AddComponent<EmoteManager>();
    // The order matters, since the tests use the indices as numbers. Wave leaves the legs alone
    // and Dance takes them over. Only Wave gets voice lines below, so Dance is silent unless a
    // test adds a sheet for it.
    emotes->Emotes = {EmoteDefinition{}, EmoteDefinition{"Wave", false, true}, EmoteDefinition{"Dance", true, false}};
    speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
    // Two voices' waves; their clips are the shipped ones.
    speech->AddSheet(
        "PlayerEmote_Voice1_Wave\tPlayerEmote1\tHello there!\t0\n"
        "PlayerEmote_Voice3_Wave\tPlayerEmote3\tHello!\t0\n",
        "emote sheet");
  }
  // Reads the shared state and not the robot itself. The two can differ until settle has run,
  // which is why many tests check this and IsEmoting.
  static int ActiveEmote(FirstPersonMover* robot) { return robot->GetState()->ActiveEmoteIndex(); }
  // The state's change reaches the robot when the server next sends; the
  // emote voices that started meanwhile are heard.
  void settle() {
    step(3);
    // Goes through all world sounds and notes those that are in use and whose clip name starts
    // with the emote prefix. A line is counted only during its first quarter second, so one that
    // is still playing from an earlier emote is not heard twice.
    for (const WorldAudioSource* sound : engine::FindObjectsOfType<WorldAudioSource>()) {
      const engine::AudioSource* source = sound->IsInUse() ? sound->GetAudioSource() : nullptr;
      if (source != nullptr && source->clip() && source->clip()->name().rfind("PlayerEmote_Voice", 0) == 0 &&
          source->time() < 0.25f)
        heard.push_back(source->clip()->name());
    }
  }
  int voices() const { return static_cast<int>(heard.size()); }
  std::vector<std::string> heard;

  // The base class takes down the scene first, while the module is still registered; only then is
  // the module unregistered and freed.
  void TearDown() override {
    HumanoidFixture::TearDown();
    engine.UnregisterModule(*_audioModule);
    _audioModule.reset();
  }

  EmoteManager* emotes = nullptr;
  SpeechAudioManager* speech = nullptr;

 private:
  std::unique_ptr<engine::AudioModule> _audioModule;
};

TEST_F(FirstPersonMoverEmoteTest, TheServerShowsAnEmoteAndAFallingRobotAsksForNone) {
  FirstPersonMover* robot = Spawn({0, 0, 0});
  // This asks through the robot, which may refuse. Other tests write to the state directly and so
  // skip the robot's own checks.
  robot->SetActiveEmoteIndex(1);
  settle();
  EXPECT_EQ(ActiveEmote(robot), 1);
  EXPECT_TRUE(robot->IsEmoting());
  ASSERT_NE(robot->GetEmotePlaying(), nullptr);
  EXPECT_EQ(robot->GetEmotePlaying()->EmoteID, "Wave");

  // Back to none, so that the -1 expected at the end can only mean that the request for emote 2
  // was refused.
  robot->GetState()->SetActiveEmoteIndex(-1);
  settle();
  EXPECT_FALSE(robot->IsEmoting());
  robot->SetFallingBools(true);
  robot->SetActiveEmoteIndex(2);
  settle();
  EXPECT_EQ(ActiveEmote(robot), -1) << "a falling robot cannot emote";
}

TEST_F(FirstPersonMoverEmoteTest, QuickRunsOfEmotesSpeakOnlyAfterALongGap) {
  // Gives Dance a line too. Otherwise the second emote would be silent for lack of a recording,
  // and the count would say nothing about the gaps.
  speech->AddSheet("PlayerEmote_Voice1_Dance\tPlayerEmote1\tBeep!\t0\n", "dance sheet");
  FirstPersonMover* robot = Spawn({0, 0, 0});
  // The quiet time makes the gap before the first emote a long one.
  stepSeconds(2.0);
  const int expected[] = {1, 2, 2};  // the second speaks because the gap before the first was long
  for (int i = 0; i < 3; ++i) {
    // Alternates Wave, Dance, Wave, so that each write is a real change of the state. The first
    // two speak and the third does not, hence the counts 1, 2, 2.
    robot->GetState()->SetActiveEmoteIndex(i % 2 == 0 ? 1 : 2);
    settle();
    EXPECT_EQ(voices(), expected[i]) << "emote " << i + 1;
    // Half a second is short enough to count as a quick run, yet longer than the quarter second in
    // which settle counts a line as new.
    stepSeconds(0.5);
  }
  EXPECT_EQ(heard.front(), "PlayerEmote_Voice1_Wave0") << "voice 1 without settings";
}

TEST_F(FirstPersonMoverEmoteTest, AnEmoteWithoutLegsEndsTheLegsOfTheOneBefore) {
  FirstPersonMover* robot = Spawn({0, 0, 0});
  // Starts with Dance, which uses the legs; without that first check the later false would prove
  // nothing.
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
  // Played straight on the model, past the robot's emote code, so the robot has to notice by
  // itself that its emote was replaced and clear the index in the state.
  robot->GetCharacterModel()->PlayUpper("StrikeRight");
  settle();
  EXPECT_FALSE(robot->IsEmoting());
  EXPECT_EQ(ActiveEmote(robot), -1);
}

TEST_F(FirstPersonMoverEmoteTest, TheBlockListDecidesWhoseEmotesAreShownInMultiplayer) {
  FirstPersonMover* robot = Spawn({0, 0, 0});
  struct Case {
    const char* name;
    GameMode mode;
    const char* owner;
    bool hasBlockList;
    const char* blocked;
    bool shown;
    const char* log;
  };
  // An empty log text means that no message is checked for that case. With a block list present,
  // an owner without a usable id counts as blocked, while a missing list blocks nobody.
  for (const Case& c : {
           Case{"outside multiplayer", GameMode::Endless, "", false, "", true, ""},
           Case{"no owner id", GameMode::MultiplayerDuel, "", true, "", false,
                "User [null] is blocked by the local user"},
           Case{"blank owner id", GameMode::MultiplayerDuel, "  ", true, "", false, "is blocked by the local user"},
           Case{"no block list", GameMode::MultiplayerDuel, "P1", false, "", true, "Block list is null."},
           Case{"blocked owner", GameMode::MultiplayerDuel, "P1", true, "P1", false,
                "User P1 is blocked by the local user"},
           Case{"someone else blocked", GameMode::MultiplayerDuel, "P1", true, "P2", true, ""},
       }) {
    flow->SetCurrentGameMode(c.mode);
    robot->GetState()->SetPlayFabID(c.owner);
    // The list is static and shared by the whole program, so each case starts from null and the
    // test clears it again at the end.
    MultiplayerLoginManager::_blockList = nullptr;
    if (c.hasBlockList) {
      MultiplayerLoginManager::_blockList = std::make_shared<BlockListData>();
      MultiplayerLoginManager::_blockList->blockList.push_back(BlockListEntry{c.blocked, "", 0});
    }
    // Made anew in each round and before the emote starts, so a message from an earlier case
    // cannot satisfy this one.
    engine::LogCapture log(true);
    robot->GetState()->SetActiveEmoteIndex(1);
    settle();
    EXPECT_EQ(robot->IsEmoting(), c.shown) << c.name;
    if (*c.log != 0) EXPECT_TRUE(log.Contains(c.log)) << c.name;
    // Ends the emote before the next round; setting 1 again on a state that already holds 1 would
    // be no change and would start nothing.
    robot->GetState()->SetActiveEmoteIndex(-1);
    settle();
  }
  MultiplayerLoginManager::_blockList = nullptr;
  flow->SetCurrentGameMode(GameMode::Endless);
}

// The voice is the one the robot's player picked: the local player's from the
// settings (none here: the first voice), another player's from that player's
// record while it is on the network.
TEST_F(FirstPersonMoverEmoteTest, AnotherPlayersRobotSpeaksWithTheVoiceOfThatPlayersRecord) {
  engine::GameObject* holder = engine::GameObject::Create("Record");
  // This record is attached to the network session, while the offline one below is a plain local
  // object. Both are registered in the same way, so the only thing that sets them apart is being
  // on the network.
  engine::net::NetEntity* entity = engine::net::AttachObject(network.session(), NetTemplates::PlayerInfoState, *holder);
  ASSERT_NE(entity, nullptr);
  auto* online = dynamic_cast<PlayerInfoState*>(entity->state());
  ASSERT_NE(online, nullptr);
  online->SetPlayFabID("P3");
  online->SetEmoteVoiceID(3);
  // An adjustment is added to the normal pitch: 1 + 0.25 gives the 1.25 expected in the first
  // case.
  online->SetEmoteVoicePitchAdjustment(0.25f);
  PlayerInfoState offline(PlayerInfoState_Meta::Instance());
  offline.SetPlayFabID("P4");
  offline.SetEmoteVoiceID(2);
  MultiplayerPlayerInfoManager::AddPlayerInfoState(online);
  // The manager is given the address of a local variable, so Clear has to run at the end of the
  // test, while the object still exists.
  MultiplayerPlayerInfoManager::AddPlayerInfoState(&offline);
  struct Case {
    const char* name;
    const char* owner;
    bool localControl;
    const char* sequence;
    float pitch;
  };
  for (const Case& c : {
           Case{"another player's robot", "P3", false, "PlayerEmote_Voice3_Wave", 1.25f},
           Case{"a record not on the network", "P4", false, "PlayerEmote_Voice1_Wave", 1.0f},
           Case{"no record", "P9", false, "PlayerEmote_Voice1_Wave", 1.0f},
           Case{"the local player's robot, whatever its record", "P3", true, "PlayerEmote_Voice1_Wave", 1.0f},
       }) {
    FirstPersonMover* robot = Spawn({0, 0, 0});
    // A spawned robot is under local control; giving that up makes it count as another player's.
    // In the last case control is kept, and the local settings win although P3 has a record.
    if (!c.localControl) robot->entity()->RevokeControl();
    robot->GetState()->SetPlayFabID(c.owner);
    // Drops the lines of earlier cases, so that exactly one entry is expected.
    heard.clear();
    robot->GetState()->SetActiveEmoteIndex(1);
    settle();
    ASSERT_EQ(heard.size(), 1u) << c.name;
    EXPECT_EQ(heard.front(), std::string(c.sequence) + "0") << c.name;
    int voices = 0;
    // Looks at the sources themselves because heard keeps only names and not the pitch. The count
    // afterwards makes sure that one source was really compared, since a loop that finds none
    // would pass unnoticed.
    for (const WorldAudioSource* sound : engine::FindObjectsOfType<WorldAudioSource>()) {
      const engine::AudioSource* source = sound->IsInUse() ? sound->GetAudioSource() : nullptr;
      if (source == nullptr || !source->clip() || source->clip()->name().find("Wave") == std::string::npos) continue;
      ++voices;
      EXPECT_FLOAT_EQ(source->pitch(), c.pitch) << c.name;
    }
    EXPECT_EQ(voices, 1) << c.name;
    robot->Kill(nullptr, DamageSourceType::ScriptedKill, 1);
    // The wait also keeps a sound of this case from being found by the next one's search.
    stepSeconds(3.0);  // the line ends and its sound goes back to the pool
  }
  MultiplayerPlayerInfoManager::Clear();
}

TEST_F(FirstPersonMoverEmoteTest, ASpokenEmoteShowsItsSubtitleUntilTheLineIsOver) {
  auto* subtitles = engine::GameObject::Create("Subtitles")->AddComponent<RealtimeSpeechManager>();
  // The length is asked from the speech manager, so the test follows the real clip and needs no
  // fixed time.
  const float length = speech->GetPlayTimeOfSentence("PlayerEmote_Voice1_Wave", 0);
  ASSERT_GT(length, 0.0f);
  FirstPersonMover* robot = Spawn({0, 0, 0});
  // A long gap before the emote, so that it is allowed to speak; a quick one would be silent and
  // have no subtitle.
  stepSeconds(2.0);
  robot->GetState()->SetActiveEmoteIndex(1);
  settle();
  const std::vector<RealtimeSubtitleLabel*> shown = subtitles->GetShownLabels();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown.front()->Label->text(), "Hello there!");
  const auto* follow = shown.front()->GetComponent<FollowWorldTransform>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->TargetTransform(), robot->transform()) << "floats where the robot's name tag would";
  // The tenth of a second is a margin for the steps between the end of the line and the label's
  // return.
  stepSeconds(static_cast<double>(length) + 0.1);
  EXPECT_TRUE(subtitles->GetShownLabels().empty()) << "back in the pool when the line is over";
  // A dance has no recorded line: it speaks nothing and shows no subtitle.
  robot->GetState()->SetActiveEmoteIndex(2);
  settle();
  EXPECT_TRUE(subtitles->GetShownLabels().empty());
}

TEST_F(FirstPersonMoverEmoteTest, TheHeldEmoteKeyOpensTheWheelAndLettingGoPlaysThePick) {
  // Two emotes split the wheel into an upper and a lower half, which keeps the pick easy to
  // predict.
  emotes->MaxNumActiveEmotes = 2;  // Wave straight up, Dance straight down
  engine::RectTransform* canvas = engine::RectTransform::Create("Canvas");
  canvas->gameObject()->AddComponent<engine::Canvas>();
  GameUIRoot* ui = engine::GameObject::Create("UI")->AddComponent<GameUIRoot>();
  ui->EmoteSelectionUI = EmoteSelectionUI::Create(canvas);
  FirstPersonMover* robot = Spawn({0, 0, 0});
  // The wheel belongs to the main player, so the robot has to be registered as such before its
  // emote key is held.
  CharacterTracker::Instance()->SetPlayer(robot);
  EmoteSelectionUI* selection = ui->EmoteSelectionUI.get();
  robot->SetEmoteKeyHeld(true);
  step(2);
  ASSERT_TRUE(selection->IsActive());
  // Letting go is what plays the pick; settle then gives the new index time to reach the robot.
  robot->SetEmoteKeyHeld(false);
  settle();
  EXPECT_FALSE(selection->IsActive());
  EXPECT_EQ(ActiveEmote(robot), 1) << "without cursor movement the tie goes to the first icon, Wave";

  // Knocked over while holding the key: the wheel closes and plays nothing.
  robot->GetState()->SetActiveEmoteIndex(-1);
  // Clears the Wave from the first half, so that the -1 at the end can be told from a played pick,
  // which would be 1 again.
  settle();
  robot->SetEmoteKeyHeld(true);
  step(2);
  ASSERT_TRUE(selection->IsActive());
  robot->SendFalling({0, 0, 1}, 1.0f, 1.0f, 0.0f, nullptr);
  // The key is held anew for each step, so the wheel cannot be closing because the key was let go;
  // being knocked over is the only reason left.
  for (int i = 0; i < 30; ++i) {
    robot->SetEmoteKeyHeld(true);
    step();
  }
  EXPECT_FALSE(selection->IsActive()) << "a busy robot closes the wheel";
  EXPECT_EQ(ActiveEmote(robot), -1) << "and plays no emote";
}

}  // namespace
