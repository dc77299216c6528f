// A typed sentence spoken by a level's robot in a played level: any living
// character with a voice speaks it, a dead one does not, and a humanoid robot
// cut off from the game's network keeps quiet.
#include "editor/animation/PlayRealtimeSpeech.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "robots/Character.h"
#include "robots/FirstPersonMover.h"
#include "robots/ICharacterReference.h"
#include "story/speech/RealtimeSpeechManager.h"
#include "tests/story/speech/SpeechFixture.h"
#include "voxels/bodyparts/DamageSourceType.h"

namespace {

// Points the voice at the character on its own object.
class SpeakerReference : public engine::Behaviour, public ICharacterReference {
 public:
  Character* GetCharacter() const override { return GetComponent<Character>(); }
  FirstPersonMover* GetFirstPersonMover() const override { return GetComponent<FirstPersonMover>(); }
};

class PlayRealtimeSpeechTest : public SpeechFixture {
 protected:
  void SetUp() override {
    SpeechFixture::SetUp();
    realtime = engine::GameObject::Create("Realtime")->AddComponent<RealtimeSpeechManager>();
  }
  template <typename T>
  PlayRealtimeSpeech* Speaker(T*& character) {
    engine::GameObject* object = engine::GameObject::Create("Speaker");
    character = object->AddComponent<T>();
    object->AddComponent<SpeakerReference>();
    PlayRealtimeSpeech* voice = object->AddComponent<PlayRealtimeSpeech>();
    step(1);
    return voice;
  }
  RealtimeSpeechManager* realtime = nullptr;
};

TEST_F(PlayRealtimeSpeechTest, AWalkerOffTheNetworkSpeaksUntilItDies) {
  Character* walker = nullptr;
  PlayRealtimeSpeech* voice = Speaker(walker);
  ASSERT_TRUE(walker->IsDetached());
  voice->Speak("Intruder.");
  EXPECT_TRUE(walker->IsSpeaking());
  EXPECT_EQ(realtime->GetInstantiatedControllers().size(), 1u);

  Character* dead = nullptr;
  PlayRealtimeSpeech* silent = Speaker(dead);
  dead->Kill(nullptr, DamageSourceType::None, 0);
  silent->Speak("Nothing.");
  EXPECT_FALSE(dead->IsSpeaking());
  EXPECT_EQ(realtime->GetInstantiatedControllers().size(), 1u);
}

TEST_F(PlayRealtimeSpeechTest, AHumanoidRobotOffTheNetworkKeepsQuiet) {
  FirstPersonMover* robot = nullptr;
  PlayRealtimeSpeech* voice = Speaker(robot);
  voice->Speak("Hello.");
  EXPECT_FALSE(robot->IsSpeaking());
  EXPECT_TRUE(realtime->GetInstantiatedControllers().empty());
}

}  // namespace
