/*
 * Hands contacts directly to a loose robot part and watches whether the number of playing sounds
 * rises. An impact needs the right tag on the object hit, a player nearby, enough time and
 * distance since the last impact, and room in the low-priority budget.
 */
#include "core/audio/PlaySoundOnHitGround.h"

#include <gtest/gtest.h>

#include "AudioFixture.h"
#include "robots/CharacterTracker.h"

namespace {

class PlaySoundOnHitGroundTest : public AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    auto* tracker = engine::GameObject::Create("Tracker")->AddComponent<CharacterTracker>();
    // The player stays at the origin, so a contact's x is also its distance from the player.
    tracker->SetPlayer(engine::GameObject::Create("Player")->AddComponent<Character>());
    floor = engine::GameObject::Create("Floor");
    floor->SetTag("Environment");
    piece = engine::GameObject::Create("Arm")->AddComponent<PlaySoundOnHitGround>();
    piece->SetClip(&clips);
    step();
  }
  // At 10 s the clip outlasts the test's steps, so no ending sound disturbs the before and after
  // counts.
  const std::vector<AudioClipDefinition> clips{Tone(10.0f, "thud")};
  engine::GameObject* floor = nullptr;
  PlaySoundOnHitGround* piece = nullptr;
};

TEST_F(PlaySoundOnHitGroundTest, OneImpactPerLandingNearThePlayer) {
  // Whether a contact at `x` with `other` plays an impact.
  const auto lands = [this](float x, const engine::GameObject& other) {
    piece->transform()->SetPosition({x, 0, 0});
    const int before = manager->GetNumSoundsPlaying();
    piece->HandleContact(other);
    return manager->GetNumSoundsPlaying() > before;
  };
  stepSeconds(1.0);
  EXPECT_TRUE(lands(0, *floor));
  stepSeconds(0.2);
  EXPECT_FALSE(lands(2, *floor)) << "within 0.33 s";
  stepSeconds(0.3);
  // The last impact was 0.5 s ago at x = 0, so time no longer forbids a sound; only the short move
  // of 0.2 does.
  EXPECT_FALSE(lands(0.2f, *floor)) << "bounced in place: silent";
  EXPECT_TRUE(lands(4, *floor));
  stepSeconds(0.5);
  EXPECT_FALSE(lands(6, *engine::GameObject::Create("Robot"))) << "only the environment sounds";
  // Of the two last positions, 13 lies beyond the player's range and 11 within it.
  EXPECT_FALSE(lands(13, *floor)) << "too far from the player";
  EXPECT_TRUE(lands(11, *floor));
}

TEST_F(PlaySoundOnHitGroundTest, LowPriorityBudgetSilencesImpacts) {
  // Fifteen sounds exhaust the low-priority budget, so a contact at the player's position adds
  // nothing.
  Fill(15);
  stepSeconds(1.0);
  piece->HandleContact(*floor);
  EXPECT_EQ(manager->GetNumSoundsPlaying(), 15);
}

}  // namespace
