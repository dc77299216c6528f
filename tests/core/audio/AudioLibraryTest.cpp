/*
 * Builds the audio library by adding it to a new game object, then reads it back by entry name, by
 * member and by its lists of names. A lookup hands out a pointer to the library's own entry, so
 * several checks compare addresses rather than contents. Sounds and music are held apart: a music
 * array answers only the single-clip lookup, through its first element. Two tests change a library
 * after it is built, one by emptying an array and calling BuildLookups, the other by feeding
 * LoadTable a table with bad rows. Each test makes its own library, so no change reaches another
 * test.
 */
#include "core/audio/AudioLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"

namespace {

class AudioLibraryTest : public engine::testing::EngineFixture {
 protected:
  // The tests read entries straight after this call, with no engine step between, so the table
  // must be loaded by the time AddComponent returns.
  AudioLibrary* Make() { return engine::GameObject::Create("Library")->AddComponent<AudioLibrary>(); }
};

// Runs on the table the library loads by itself, so it fails when a row or a clip goes missing.
// The two totals are exact: adding or removing an entry means changing them here too.
TEST_F(AudioLibraryTest, ShippedTableFillsEveryEntryWithAClip) {
  // The capture has to exist before Make, because the table is loaded while the component is being
  // added; one opened later would miss the messages. Any captured entry counts as a failure and is
  // printed with its own text.
  engine::LogCapture capture(true);
  AudioLibrary* library = Make();
  for (const auto& entry : capture.entries()) ADD_FAILURE() << entry.message;
  EXPECT_EQ(library->GetMusicClipNames().size(), 36u);
  EXPECT_EQ(library->GetAudioClipNames().size(), 158u);
  for (const std::string& name : library->GetAudioClipNames()) {
    const AudioClipDefinition* single = library->GetAudioClip(name);
    const AudioLibrary::Clips* array = library->GetAudioClips(name);
    // Each comparison adds 0 or 1, so the sum is 0 only when neither lookup knows a name that the
    // library itself listed.
    ASSERT_NE((single != nullptr) + (array != nullptr), 0) << name;
    if (single != nullptr) {
      EXPECT_NE(single->Clip, nullptr) << name;
    }
    if (array != nullptr) {
      // An empty array would let the loop below pass without checking a single clip, so it has to
      // fail here.
      ASSERT_FALSE(array->empty()) << name;
      for (const auto& definition : *array) EXPECT_NE(definition.Clip, nullptr) << name;
    }
  }
  // Code reaches entries by member; the odd spellings are the entry names.
  EXPECT_EQ(library->GetAudioClip("JumpPadAcivate"), &library->JumpPadAcivate);
  EXPECT_EQ(library->GetAudioClip("HackingSucess"), &library->HackingSucess);
  EXPECT_EQ(library->GetAudioClips("FootstepRobot"), &library->FootstepRobot);
  EXPECT_EQ(library->FootstepRobot.size(), 3u);
  EXPECT_NE(library->FootstepRobot.front().Clip->name().find("foot"), std::string::npos)
      << "footsteps stay inaudible to the stealth AI by their clip names";
  EXPECT_GT(library->CombatMusic.front().Clip->length(), 4.0f);
}

// What a fight, the arena and its menus play is heard: none of these clips is
// the silent placeholder.
TEST_F(AudioLibraryTest, ThePlayedEntriesHaveAudibleClips) {
  AudioLibrary* library = Make();
  // Loudness is judged by the largest absolute sample: a clip whose samples stay between -0.05 and
  // 0.05 counts as silent, while a lone -0.2 gives a peak of 0.2 and passes. An entry without a
  // clip is reported as not audible instead of being dereferenced.
  const auto audible = [](const AudioClipDefinition& definition) {
    if (!definition.Clip) return false;
    float peak = 0.0f;
    for (const float sample : definition.Clip->data()) peak = std::max(peak, std::abs(sample));
    return peak > 0.05f;
  };
  for (const char* name : {"AnnounceRepairComplete",
                           "AntiArrowLaser",
                           "AutoLaserTargeting",
                           "BRUpgradeDropCountdown1",
                           "BRUpgradeDropCountdown2",
                           "BRUpgradeDropCountdown3",
                           "BRUpgradeDropCountdown4",
                           "BRUpgradeDropCountdown5",
                           "BeginFireSwordSwing",
                           "C5_CreditsMusic",
                           "DifficultyShiftHorn",
                           "DogSlideIn",
                           "DogVoteDown",
                           "DogVoteUp",
                           "DogVoteUpZap",
                           "DoorClose",
                           "DoorOpen",
                           "DualWieldingSmashExplosion",
                           "EmperorExplosion",
                           "EmperorLand",
                           "EmperorSparks",
                           "FireBowGroundImpacts",
                           "FireBowLaunch",
                           "FireBowWhooshes",
                           "FireFlameBreath",
                           "FireSwordEnvironmentImpacts",
                           "FireSwordImpacts",
                           "FireSwordImpactsCrunch",
                           "FireSwordSwingCleave",
                           "FireTrapIgnition",
                           "ForcefieldOverload",
                           "ForcefieldRepulse",
                           "HackingIntro",
                           "HackingSucess",
                           "HammerHitEnvironment_Emperor",
                           "HammerSpikeSlamImpact",
                           "JetpackDisengage",
                           "LaserFlyBy",
                           "LaserTurnOn",
                           "LaserWarmupBeep",
                           "LiftArrived",
                           "LiftStarted",
                           "LiftTravel",
                           "MagBootsStep",
                           "MindSpaceBulletHit",
                           "MindSpaceEnvironmentSwordImpact",
                           "MindSpaceHammerHitEnvironment",
                           "MindSpaceSwordImpact",
                           "MortarExplosion",
                           "MortarFireShort",
                           "MortarProjectileLand",
                           "OverseerHighJump",
                           "OverseerJumpPrep",
                           "PhotoClipMusic",
                           "PushEnergy",
                           "RandomUpgradeSelection",
                           "SoundVolumeTest",
                           "StealthActivated",
                           "StealthDeactivated",
                           "StealthInvestigating",
                           "StealthMaybeSawSomething",
                           "SummonAllyStart",
                           "SwordBlockFallOver",
                           "SwordEnvironmentImpacts_Emperor",
                           "TutorialButtonAppears",
                           "VornakIntro",
                           "VornakRiser",
                           "Welding",
                           "SwordImpacts",
                           "SwordBlocks",
                           "BeginSwordSwings",
                           "KickImpact",
                           "KickSwoosh",
                           "JetpackActivate"}) {
    // The list mixes single entries and arrays, so both lookups are asked for each name and
    // whichever answers is checked.
    const AudioClipDefinition* single = library->GetAudioClip(name);
    const AudioLibrary::Clips* array = library->GetAudioClips(name);
    // Without this line a misspelt or removed name would yield two nulls, skip both checks below
    // and pass unnoticed.
    ASSERT_TRUE(single != nullptr || array != nullptr) << name;
    if (single != nullptr) EXPECT_TRUE(audible(*single)) << name;
    // Each variant is checked, so one silent clip in an array fails the whole entry.
    if (array != nullptr)
      for (const AudioClipDefinition& definition : *array) EXPECT_TRUE(audible(definition)) << name;
  }
}

// Pins down which lookup answers for which kind of entry, the order of both name lists, and what a
// rebuild does with an array that has become empty.
TEST_F(AudioLibraryTest, LookupsSeparateSoundsFromMusic) {
  AudioLibrary* library = Make();
  EXPECT_EQ(library->GetAudioClip("CombatMusic"), &library->CombatMusic.front())
      << "a music array is found by its first element";
  EXPECT_EQ(library->GetAudioClips("CombatMusic"), nullptr) << "music arrays are not sound arrays";
  EXPECT_EQ(library->GetAudioClip("PhotoClipMusic"), &library->PhotoClipMusic);
  EXPECT_EQ(library->GetAudioClip("laseronidle"), nullptr) << "names are case-sensitive";
  EXPECT_EQ(library->GetAudioClip("NoSuchSound"), nullptr);
  EXPECT_EQ(library->GetAudioClips("LaserOnIdle"), nullptr) << "a single entry is not an array";

  const auto& music = library->GetMusicClipNames();
  // Guards the four indexed reads below. Only the first four names and the last one are fixed; the
  // order in between is not checked.
  ASSERT_GE(music.size(), 4u);
  EXPECT_EQ(music[0], "CombatMusic");
  EXPECT_EQ(music[1], "VictoryMusic");
  EXPECT_EQ(music[2], "UpgradeRoomMusic");
  EXPECT_EQ(music[3], "EmperorSpeechMusic");
  EXPECT_EQ(music.back(), "C5_CreditsMusic");

  const auto& sounds = library->GetAudioClipNames();
  // The cast to unsigned char matters: tolower is undefined for negative values, which a plain
  // char can hold.
  const auto lower = [](std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
  };
  // Names are sorted without regard to case. "BeginFireSwordSwing" must come before
  // "BRUpgradeDropCountdown1", since e sorts before r; a plain byte comparison would put the
  // capital R first. Neighbours that are equal in lower case are allowed.
  for (std::size_t i = 1; i < sounds.size(); ++i) EXPECT_LE(lower(sounds[i - 1]), lower(sounds[i])) << sounds[i];
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "CombatMusic"), 0);

  // The names are fetched again from the library after the rebuild, because the references taken
  // above belong to the lists as they were before it.
  library->VictoryMusic.clear();
  library->BuildLookups();
  EXPECT_EQ(library->GetAudioClip("VictoryMusic"), nullptr) << "an empty music array is left out";
  EXPECT_EQ(std::count(library->GetMusicClipNames().begin(), library->GetMusicClipNames().end(), "VictoryMusic"), 0);
}

TEST_F(AudioLibraryTest, BadTableRowsAreReportedAndSkipped) {
  AudioLibrary* library = Make();
  // Kept from the shipped table, to show that four refused rows for this entry leave its clip in
  // place.
  const auto before = library->LaserOnIdle.Clip;
  engine::LogCapture capture(true);
  const int applied = library->LoadTable(
      "entry\tclip\tpitch_variation\n"
      "NotAnEntry\tsilence.wav\t0\n"
      "LaserOnIdle\tmissing.wav\t0\n"
      "LaserOnIdle\t../../secret.wav\t0\n"
      "LaserOnIdle\tsilence.wav\tlots\n"
      "LaserOnIdle\n"
      "FootstepRobot\tsilence.wav\t0.25\n",
      "audio/AudioLibrary.tsv");
  // The result counts applied rows, not rows read: five are refused and one is taken.
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(library->LaserOnIdle.Clip, before) << "a bad row loses nothing";
  EXPECT_TRUE(capture.Contains(engine::LogType::Warning,
                               "audio/AudioLibrary.tsv:2: no audio library entry is named NotAnEntry"));
  EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "audio/AudioLibrary.tsv:3: clip file not found"));
  // A path that climbs out of the clip folder gets its own message, distinct from the one for a
  // missing file.
  EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "audio/AudioLibrary.tsv:4: clip file must lie inside"));
  // This row names a usable clip, yet the bad number refuses the row as a whole, so the clip is
  // not taken over either.
  EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "audio/AudioLibrary.tsv:5: pitch variation is not a number"));
  EXPECT_TRUE(capture.Contains(engine::LogType::Warning, "audio/AudioLibrary.tsv:6: expected an entry name"));
  // The shipped table gives this array three clips; after one row from the new table it holds one,
  // not four.
  ASSERT_EQ(library->FootstepRobot.size(), 1u) << "an array's rows replace what it held";
  EXPECT_FLOAT_EQ(library->FootstepRobot.front().PitchVariation, 0.25f);
  EXPECT_TRUE(library->FootstepRobot.front().HasPitchVariation());
}

}  // namespace
