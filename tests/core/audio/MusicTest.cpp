// The music voice of the audio manager: requests, override and restore,
// delayed start and fades.
#include <gtest/gtest.h>

#include "AudioFixture.h"

namespace {

class MusicTest : public AudioFixture {
 protected:
  // Fetches the manager's own source on each call, so the checks see its current clip, time and
  // volume.
  engine::AudioSource& music() { return *manager->MusicAudioSource; }
};

// Stopping mutes the source, and that is what separates the two repeated requests: the same clip
// is left alone while audible and restarted once muted.
TEST_F(MusicTest, RequestForThePlayingMusicChangesNothingButRestartsAfterStop) {
  const AudioClipDefinition theme = Tone(60.0f, "theme");
  manager->PlayMusicClip(theme);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FALSE(music().mute());
  EXPECT_TRUE(music().loop());
  stepSeconds(1.0);
  manager->PlayMusicClip(theme);
  EXPECT_GT(music().time(), 0.9f) << "no restart";
  manager->StopMusic();
  EXPECT_TRUE(music().mute());
  manager->PlayMusicClip(theme);
  EXPECT_FALSE(music().mute());
  EXPECT_LT(music().time(), 0.05f) << "restarted from the beginning";
  manager->PlayMusicClip(AudioClipDefinition{});
  EXPECT_EQ(music().clip(), theme.Clip) << "a missing clip changes nothing";
}

TEST_F(MusicTest, OverrideAndRestoreResumeTheInterruptedMusic) {
  const AudioClipDefinition theme = Tone(60.0f, "theme");
  const AudioClipDefinition photo = Tone(20.0f, "photo");
  manager->PlayMusicClip(theme);
  stepSeconds(42.5);
  // Taken right before the override, as the position the music must return to.
  const float at = music().time();
  manager->OverrideMusicClip(photo);
  EXPECT_EQ(music().clip(), photo.Clip);
  stepSeconds(3.0);
  manager->RestoreMusic();
  EXPECT_EQ(music().clip(), theme.Clip);
  EXPECT_NEAR(music().time(), at, 0.05f);
  EXPECT_TRUE(music().isPlaying());
  // Nothing remembered now: a second restore mutes.
  manager->RestoreMusic();
  EXPECT_TRUE(music().mute());
}

// The override comes at 2.5 s of a 3 s clip. Resuming is capped at one second before the end, 3 -
// 1 = 2.0, so the music does not run out at once.
TEST_F(MusicTest, RestoreStopsOneSecondBeforeTheEndOfAShortClip) {
  const AudioClipDefinition shortTheme = Tone(3.0f, "short");
  manager->PlayMusicClip(shortTheme, true, true);
  stepSeconds(2.5);
  manager->OverrideMusicClip(Tone(10.0f, "photo"));
  manager->RestoreMusic();
  EXPECT_NEAR(music().time(), 2.0f, 0.05f);
}

// The music source is still muted here, so there is nothing to come back to and restoring mutes it
// again.
TEST_F(MusicTest, OverrideWhileMutedRemembersNothing) {
  manager->OverrideMusicClip(Tone(10.0f, "photo"));
  EXPECT_FALSE(music().mute());
  manager->RestoreMusic();
  EXPECT_TRUE(music().mute());
}

TEST_F(MusicTest, FadesScaleTheMusicSettingAndLeaveTheMusicPlaying) {
  settings->SetMusicVolume(0.8f);
  manager->PlayMusicClip(Tone(60.0f, "theme"));
  EXPECT_FLOAT_EQ(music().volume(), 0.8f);
  manager->FadeOutMusic(2.0f);
  // Halfway through a 2 s fade from the setting of 0.8 the volume is 0.4; the next step of 1.1 s
  // passes the end.
  stepSeconds(1.0);
  EXPECT_NEAR(music().volume(), 0.4f, 0.02f);
  stepSeconds(1.1);
  EXPECT_EQ(music().volume(), 0.0f);
  // A finished fade leaves the source running silently, so a later fade-in can bring the same
  // music back without a restart.
  EXPECT_TRUE(music().isPlaying());
  EXPECT_FALSE(music().mute());

  manager->FadeInMusic(0.0f);
  // Two steps give a wrongly started fade the chance to change the volume before it is checked.
  step(2);
  EXPECT_EQ(music().volume(), 0.0f) << "a fade of no length is ignored";
  manager->FadeInMusic(1.0f);
  stepSeconds(0.5);
  EXPECT_NEAR(music().volume(), 0.4f, 0.03f);
  // If the fade-in kept running alongside, it would pull the volume up again and the final zero
  // would not hold.
  manager->FadeOutMusic(1.0f);  // cancels the fade-in
  stepSeconds(1.1);
  EXPECT_EQ(music().volume(), 0.0f);
  manager->PlayMusicClip(Tone(30.0f, "other"));
  EXPECT_FLOAT_EQ(music().volume(), 0.8f) << "new music restores the volume";
}

// Looks at 0.9 s and again at 1.1 s, on either side of the 1 s delay.
TEST_F(MusicTest, WaitThenPlayMusicWaitsInGameTime) {
  const AudioClipDefinition theme = Tone(60.0f, "theme");
  manager->WaitThenPlayMusic(theme, 1.0f);
  stepSeconds(0.9);
  EXPECT_NE(music().clip(), theme.Clip);
  stepSeconds(0.2);
  EXPECT_EQ(music().clip(), theme.Clip);
  EXPECT_FALSE(music().mute());
}

}  // namespace
