// The sound, effect and performance objects: a triggered effect's once-only
// and spacing rules and its editor behaviour, the speech-pause marker, the
// sound player's dropdown, the performance panel's colours and labels, and
// the placed cinematic and preview cameras as the catalogue knows them.

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "arena/cameras/ArenaCameraTarget.h"
#include "arena/cameras/LevelEditorCinematicCamera.h"
#include "arena/cameras/LevelEditorPreviewCamera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "levels/data/LevelObjectTemplates.h"
#include "levels/objects/ArenaObjects.h"
#include "levels/objects/LevelEditorPerformanceStatsPanel.h"
#include "levels/objects/LevelEditorPlaySound.h"
#include "levels/objects/TriggeredVFX.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"
#include "story/speech/SpeechAudioManager.h"
#include "tests/levels/LevelsFixture.h"

namespace {

// Places objects from the full set of level templates in a single-player game and checks what they
// do when zones fire, time passes or the editor asks. A zone and an effect are tied together by
// text alone: the zone's ZoneID has to equal the effect's ActivationTriggers. Tests about editor
// behaviour switch the mode first, before they place anything. Steps advance the game between
// setting fields and checking results, so their position in a test matters.
class PresentationObjectsTest : public LevelsFixture {
 protected:
  void SetUp() override {
    LevelsFixture::SetUp();
    LevelObjectTemplates::RegisterAll();
    StartSinglePlayer();
  }
  void TearDown() override { LevelsFixture::TearDown(); }
  // Creates a bare zone that the tests fire by hand; the id is what effects name in
  // ActivationTriggers.
  LevelEditorBaseTrigger* ZoneWith(const std::string& id) {
    auto* zone = engine::GameObject::Create("Zone " + id)->AddComponent<LevelEditorBaseTrigger>();
    zone->ZoneID = id;
    return zone;
  }
  static int Plays(const TriggeredVFX* effect) { return effect->ParticleSystem->isPlaying() ? 1 : 0; }
};

TEST_F(PresentationObjectsTest, ATriggeredEffectStartsOnceOrNoSoonerThanItsWait) {
  struct Case {
    const char* name;
    bool onlyOnce;
    float wait;
    double secondFiringAfter;
    bool secondStarts;
  };
  // The once-only case has no wait and fires again after 5 seconds, so only the flag can hold it
  // back. The other two share a wait of 2 seconds and fall on either side of it, at 1.5 and 2.5.
  const Case cases[] = {
      {"once only", true, 0.0f, 5.0, false},
      {"too soon", false, 2.0f, 1.5, false},
      {"after the wait", false, 2.0f, 2.5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case has its own zone id, so effects left over from earlier cases do not answer this
    // zone.
    LevelEditorBaseTrigger* zone = ZoneWith(c.name);
    auto* effect = Place(LevelObjectTemplates::TriggeredEffect)->GetComponent<TriggeredVFX>();
    effect->ActivationTriggers = c.name;
    effect->OnlyTriggerOnce = c.onlyOnce;
    effect->WaitBetweenActivations = c.wait;
    step();
    stepSeconds(0.5);  // the once-only test needs a start time above 0
    zone->triggerAllReceiversAndEnemies(false);
    EXPECT_TRUE(effect->ParticleSystem->isPlaying());
    const float first = effect->LastTimeTriggered();
    // Stopped by hand, so that playing after the second firing can only mean a second start.
    effect->StopParticleSystem();
    EXPECT_FALSE(effect->ParticleSystem->isPlaying());
    stepSeconds(c.secondFiringAfter);
    zone->triggerAllReceiversAndEnemies(false);
    EXPECT_EQ(effect->ParticleSystem->isPlaying(), c.secondStarts);
    // The recorded time moves only when the effect really starts. A refused firing leaves it alone
    // and so does not lengthen the wait.
    EXPECT_EQ(effect->LastTimeTriggered() != first, c.secondStarts);
  }
}

TEST_F(PresentationObjectsTest, InTheEditorAnEffectIgnoresZonesButItsButtonPlaysIt) {
  SetMode(GameMode::LevelEditor);
  LevelEditorBaseTrigger* zone = ZoneWith("z");
  ObjectPlacedInLevel* placed = Place(LevelObjectTemplates::TriggeredEffect);
  auto* effect = placed->GetComponent<TriggeredVFX>();
  effect->ActivationTriggers = "z";
  step();
  // The id matches and the zone does fire; the editor mode alone keeps the effect still.
  zone->triggerAllReceiversAndEnemies(false);
  EXPECT_FALSE(effect->ParticleSystem->isPlaying());
  // The method is looked up in the class's static table of marked methods and called on the
  // instance, with no zone involved.
  const auto& methods = TriggeredVFX::LevelEditorFields().Methods;
  const auto test =
      std::find_if(methods.begin(), methods.end(), [](const auto& m) { return std::string(m.Name) == "Test"; });
  // Stops the test if the name is not found, since the end iterator must not be dereferenced
  // below.
  ASSERT_NE(test, methods.end());
  EXPECT_TRUE(test->InspectorButton.has_value());
  test->Call(*effect);
  EXPECT_TRUE(effect->ParticleSystem->isPlaying());
  // An option counts as selected when it matches the field's present value, here "z".
  EXPECT_TRUE(effect->IsOptionSelected("z", "ActivationTriggers"));
  EXPECT_FALSE(effect->IsOptionSelected("y", "ActivationTriggers"));
}

TEST_F(PresentationObjectsTest, TheSpeechPauseMarkerHoldsTheFlagWhileEnabled) {
  // The manager is created before the marker, whose flag is expected on it right after placing,
  // without a step in between.
  auto* speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
  auto* marker = Place(LevelObjectTemplates::IgnoreSpeechPauses)->GetComponent<LevelEditorIgnoreSpeechPauses>();
  EXPECT_TRUE(speech->GetIgnoreSpeechPauses());
  // Disabling the component is enough to release the flag; the object itself need not be
  // destroyed.
  marker->SetEnabled(false);
  EXPECT_FALSE(speech->GetIgnoreSpeechPauses());
}

TEST_F(PresentationObjectsTest, TheSoundDropdownBelongsToTheClipNameAndShowsOnlyWhileAnimating) {
  auto* sound = Place(LevelObjectTemplates::PlaySound)->GetComponent<LevelEditorPlaySound>();
  EXPECT_FALSE(sound->ShouldShowDropdownOptions("AudioClipName")) << "no animation selected";
  // The options can be read even while the dropdown is not to be shown; the two questions are
  // independent.
  const DropdownOptionList options = sound->GetDropdownOptions("AudioClipName");
  ASSERT_FALSE(options.empty());
  EXPECT_EQ(options[0]->text, "") << "an empty entry first";
  // Written out by hand because the message is checked as well as the exception type. Reaching
  // ADD_FAILURE means nothing was thrown.
  try {
    sound->GetDropdownOptions("Pitch");
    ADD_FAILURE() << "no error for another field";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "Unknown fieldName: Pitch");
  }
  // A name with no matching clip must not be recorded as the latest sound, which leaves the stop
  // call below with a null to cope with.
  sound->PlaySound("NoSuchSound", 0.0f);
  EXPECT_EQ(sound->GetLatestSoundPlayed(), nullptr);
  sound->StopLastSoundPlayed();  // nothing to stop
}

TEST_F(PresentationObjectsTest, CountsTakeTheColourOfTheFirstLimitAboveThem) {
  const engine::Color green{0, 1, 0, 1};
  const engine::Color yellow{1, 1, 0, 1};
  const engine::Color red{1, 0, 0, 1};
  // Limits are listed in ascending order, as the search takes the first one that is greater than
  // the count.
  const std::vector<LevelEditorPerformanceStatsLimit> limits = {{100, green}, {500, yellow}, {1000, red}};
  // A count equal to a limit has already passed it: 99 is green but 100 is yellow. 999 is still
  // under 1000 and takes red, and 1200, above every limit, keeps the last colour.
  const struct {
    int count;
    engine::Color expected;
  } cases[] = {{0, green}, {99, green}, {100, yellow}, {999, red}, {1200, red}};
  for (const auto& c : cases)
    EXPECT_EQ(LevelEditorPerformanceStatsPanel::GetColorForLimits(limits, c.count), c.expected) << c.count;
  // With no limits at all the colour is opaque black.
  EXPECT_EQ(LevelEditorPerformanceStatsPanel::GetColorForLimits({}, 5), (engine::Color{0, 0, 0, 1}));
}

TEST_F(PresentationObjectsTest, ThePanelCountsPlacedObjectsAndColoursVerticesAsTriangles) {
  SetMode(GameMode::LevelEditor);
  // Gives the placement manager the root of the level before any platform is placed or counted.
  placement->SetLevelRoot(levelRoot);
  auto* panel = engine::GameObject::Create("Panel")->AddComponent<LevelEditorPerformanceStatsPanel>();
  panel->ObjectCountLabel = engine::GameObject::Create("Objects")->AddComponent<engine::Text>();
  panel->TrisCountLabel = engine::GameObject::Create("Tris")->AddComponent<engine::Text>();
  panel->VertsCountLabel = engine::GameObject::Create("Verts")->AddComponent<engine::Text>();
  const engine::Color low{0, 1, 0, 1};
  const engine::Color high{1, 0, 0, 1};
  // Two platforms against a first limit of 2 are not below it, so the count takes the second
  // colour.
  panel->ObjectCountLimits = {{2, low}, {10, high}};
  // With a first limit of 1, even a single triangle is enough for the high colour, so the test
  // need not know how many a platform has.
  panel->TrisLimits = {{1, low}, {1000000, high}};
  for (int i = 0; i < 2; ++i) Place(LevelObjectTemplates::Platform);
  // Lets the platforms run a step before the panel is initialised; the second step, after
  // Initialize, comes before the labels are read.
  step();
  panel->Initialize();
  step();
  EXPECT_EQ(panel->ObjectCountLabel->text(), "2");
  EXPECT_EQ(panel->ObjectCountLabel->color(), high);
  EXPECT_NE(panel->TrisCountLabel->text(), "0") << "the platforms built meshes";
  // No limits are set for vertices here: their label follows the colour chosen for the triangle
  // count.
  EXPECT_EQ(panel->VertsCountLabel->color(), panel->TrisCountLabel->color());
  EXPECT_EQ(panel->TrisCountLabel->color(), high);
}

TEST_F(PresentationObjectsTest, PlacedCamerasComeWithTheirHoldersAndHiddenPreviews) {
  auto* cinematic = Place(LevelObjectTemplates::CinematicCamera)->GetComponent<LevelEditorCinematicCamera>();
  ASSERT_NE(cinematic, nullptr);
  ASSERT_TRUE(cinematic->InnerCameraHolder);
  // The holder has to hang under the placed camera, so that it moves along with it.
  EXPECT_EQ(cinematic->InnerCameraHolder->parent(), cinematic->transform());
  ASSERT_TRUE(cinematic->PreviewCamera);
  EXPECT_FALSE(cinematic->PreviewCamera->gameObject()->activeSelf()) << "shown only when the editor asks";

  auto* viewpoint = Place(LevelObjectTemplates::PreviewCamera)->GetComponent<LevelEditorPreviewCamera>();
  ASSERT_NE(viewpoint, nullptr);
  // All three references must already be set by placing alone, since the next line follows two of
  // them.
  ASSERT_TRUE(viewpoint->CameraTarget && viewpoint->OptionsTweaker && viewpoint->PreviewCamera);
  // The tweaker has to act on this object's own preview camera, so the addresses are compared.
  EXPECT_EQ(viewpoint->OptionsTweaker->TargetCamera.get(), viewpoint->PreviewCamera.get());

  // The entry is filled with nothing but a path, which shows that the path alone decides the
  // answer.
  LevelObjectEntry entry;
  entry.PathUnderResources = LevelObjectTemplates::PreviewCamera;
  EXPECT_TRUE(entry.IsPreviewCamera()) << "the arena camera finds it by its path";
  entry.PathUnderResources = LevelObjectTemplates::CinematicCamera;
  EXPECT_FALSE(entry.IsPreviewCamera());
}

}  // namespace
