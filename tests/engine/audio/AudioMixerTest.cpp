/*
 * Checks how mixer groups combine their volumes and how exposed names reach them. Volumes are set
 * in decibels, turned into linear gains and multiplied from the master group down.
 */
#include "engine/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(AudioMixerTest, GroupGainsMultiplyDownTheTree) {
  auto mixer = AudioMixer::Create("Main");
  auto sfx = mixer->AddGroup("SFX");
  auto weapons = mixer->AddGroup("Weapons", sfx);
  EXPECT_EQ(weapons->path(), "Master/SFX/Weapons");
  EXPECT_FLOAT_EQ(weapons->effectiveGain(), 1.0f);
  // -6.0206 dB is a gain of 10^(-6.0206 / 20) = 0.5, so two such groups in a row give 0.25.
  sfx->SetVolume(-6.0206f);
  weapons->SetVolume(-6.0206f);
  EXPECT_NEAR(weapons->effectiveGain(), 0.25f, 1e-4f);
  // -80 dB counts as full silence: the gain is 0, not the 0.0001 the formula would give.
  mixer->masterGroup()->SetVolume(-80.0f);
  EXPECT_FLOAT_EQ(weapons->effectiveGain(), 0.0f);
  // Finds the group itself and its child, whose path also contains the name.
  EXPECT_EQ(mixer->FindMatchingGroups("SFX").size(), 2u);
}

TEST(AudioMixerTest, ExposedParametersSetAndReadVolumes) {
  auto mixer = AudioMixer::Create("Main");
  auto music = mixer->AddGroup("Music");
  EXPECT_TRUE(mixer->ExposeVolume("MusicVolume", music));
  EXPECT_FALSE(mixer->ExposeVolume("MusicVolume", music)) << "names are unique";
  float value = 1;
  EXPECT_TRUE(mixer->SetFloat("MusicVolume", -12.0f));
  EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
  EXPECT_FLOAT_EQ(value, -12.0f);
  EXPECT_NEAR(music->effectiveGain(), std::pow(10.0f, -0.6f), 1e-5f);
  // Too low a value is accepted but raised to the silent floor, whereas NaN is refused.
  EXPECT_TRUE(mixer->SetFloat("MusicVolume", -500.0f));
  EXPECT_TRUE(mixer->GetFloat("MusicVolume", value));
  EXPECT_FLOAT_EQ(value, AudioMixerGroup::kSilentDb);
  EXPECT_FALSE(mixer->SetFloat("MusicVolume", std::nanf("")));
  EXPECT_FALSE(mixer->SetFloat("Nope", 0.0f));
  // A marker value, to show that a failed read leaves the caller's variable alone.
  value = 7;
  EXPECT_FALSE(mixer->GetFloat("Nope", value));
  EXPECT_FLOAT_EQ(value, 7.0f);
  EXPECT_TRUE(mixer->ClearFloat("MusicVolume"));
  EXPECT_FLOAT_EQ(music->volume(), 0.0f);

  auto other = AudioMixer::Create("Other");
  EXPECT_FALSE(mixer->ExposeVolume("Foreign", other->masterGroup())) << "a group of another mixer";
}

TEST(AudioMixerTest, DecibelConversionsRoundTrip) {
  for (const float db : {-60.0f, -20.0f, -6.0f, 0.0f, 6.0f, 20.0f}) {
    EXPECT_NEAR(AudioMixerGroup::LinearToDecibels(AudioMixerGroup::DecibelsToLinear(db)), db, 1e-4f);
  }
  // The logarithm of zero is minus infinity, so zero gain maps to the floor.
  EXPECT_FLOAT_EQ(AudioMixerGroup::LinearToDecibels(0.0f), AudioMixerGroup::kSilentDb);
}

}  // namespace
}  // namespace engine
