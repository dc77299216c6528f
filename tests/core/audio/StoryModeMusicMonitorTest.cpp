// Chapter 3 of the story switches between combat and calm music as enemies
// become active.
#include "core/audio/StoryModeMusicMonitor.h"

#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "ai/controllers/AIController.h"
#include "core/audio/AudioLibrary.h"
#include "flow/GameFlowManager.h"
#include "flow/GameModeManager.h"
#include "flow/progression/MetagameProgressManager.h"
#include "robots/Character.h"
#include "robots/CharacterTracker.h"
#include "story/cutscenes/CutSceneManager.h"

namespace {

class StoryModeMusicMonitorTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    library = engine::GameObject::Create("Library")->AddComponent<AudioLibrary>();
    library->Chapter3CombatMusic = Tone(30.0f, "chapter3-combat");
    library->Chapter3NonCombatMusic = Tone(30.0f, "chapter3-calm");
    library->CombatMusic = {Tone(30.0f, "combat")};
    engine::GameObject::Create("Flow")->AddComponent<GameFlowManager>()->SetCurrentGameMode(GameMode::Story);
    progress = engine::GameObject::Create("Progress")->AddComponent<MetagameProgressManager>();
    progress->SetProgress(MetagameProgress::P5_DestroyedAlphaCentauri);  // chapter 3
    tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    engine::GameObject::Create("Monitor")->AddComponent<StoryModeMusicMonitor>();
    step();
  }
  void TearDown() override {
    CutSceneManager::SetIsInCutscene(false);
    AudioFixture::TearDown();
  }
  std::string playing() const {
    const auto clip = manager->MusicAudioSource->clip();
    return clip ? clip->name() : "";
  }
  // A robot of neither the player's team nor neutral, with its AI switched on.
  void MakeEnemy() {
    engine::GameObject* object = engine::GameObject::Create("Enemy");
    object->AddComponent<AIController>();
    tracker->TrackLivingCharacter(object->AddComponent<Character>());
  }
  AudioLibrary* library = nullptr;
  CharacterTracker* tracker = nullptr;
  MetagameProgressManager* progress = nullptr;
};

TEST_F(StoryModeMusicMonitorTest, ActiveEnemiesBringCombatMusicAndNoneTheCalmMusic) {
  bus->Dispatch(GlobalEvents::AIControllerEnabled);
  EXPECT_EQ(playing(), "chapter3-calm");

  MakeEnemy();
  bus->Dispatch(GlobalEvents::AIControllerEnabled);
  EXPECT_EQ(playing(), "chapter3-combat");
}

TEST_F(StoryModeMusicMonitorTest, NothingChangesDuringACutsceneOrOutsideChapterThree) {
  // Switching the enemy's AI on announces itself already.
  CutSceneManager::SetIsInCutscene(true);
  MakeEnemy();
  bus->Dispatch(GlobalEvents::AIControllerEnabled);
  EXPECT_EQ(playing(), "");
  CutSceneManager::SetIsInCutscene(false);
  progress->SetProgress(MetagameProgress::P3_ReachedAlphaCentauri);  // chapter 2
  bus->Dispatch(GlobalEvents::AIControllerEnabled);
  EXPECT_EQ(playing(), "");
  // Outside chapter 3 the combat music is the ordinary one.
  manager->PlayCombatMusic();
  EXPECT_EQ(playing(), "combat");
}

}  // namespace
