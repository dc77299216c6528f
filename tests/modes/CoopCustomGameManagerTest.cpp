// The host's co-op choice kept with the save data (a record file on desktops,
// the save container's member on phones and consoles; a copy of the defaults
// for a new host), and the tier's trip through the customise request as its
// place in the endless tier list.
#include "modes/CoopCustomGameManager.h"

#include <gtest/gtest.h>

#include "engine/Files.h"
#include "flow/progression/EndlessModeManager.h"
#include "tests/core/persistence/PersistenceFixture.h"

namespace {

// Starts from a fresh record and sets its three fields. ExpectSame compares the same three, so a
// field added to the settings has to be added to both helpers or the tests will not notice it.
CoopCustomGameSettings Settings(DifficultyTier tier, bool friendlyFire, int startSkillPoints) {
  CoopCustomGameSettings settings;
  settings.StartingTier = tier;
  settings.FriendlyFire = friendlyFire;
  settings.StartSkillPoints = startSkillPoints;
  return settings;
}

// Compares field by field, so a failure names the field that differs. The failure is reported at a
// line in here, which is why callers that use it several times set a SCOPED_TRACE.
void ExpectSame(const CoopCustomGameSettings& actual, const CoopCustomGameSettings& expected) {
  EXPECT_EQ(actual.StartingTier, expected.StartingTier);
  EXPECT_EQ(actual.FriendlyFire, expected.FriendlyFire);
  EXPECT_EQ(actual.StartSkillPoints, expected.StartSkillPoints);
}

// Fixture for a host's settings over several scene starts. A test that needs saved data makes its
// repository first, false for record files and true for the save container, and then calls Start,
// which can be repeated to play the next scene start on the same data.
class CoopCustomGameManagerTest : public PersistenceFixture {
 protected:
  // A scene start: a new manager with the scene's defaults, initialised.
  CoopCustomGameManager* Start() {
    // The old manager goes before the new one is made, so whatever the new one knows must come
    // from the saved data.
    if (manager != nullptr) engine::DestroyImmediate(manager->gameObject());
    manager = engine::GameObject::Create("CoopSettings")->AddComponent<CoopCustomGameManager>();
    // The defaults must be in place before Initialize, which already saves them for a new host.
    manager->DefaultSettings = defaults;
    manager->Initialize();
    return manager;
  }
  // Reads through the repository, past the manager's own copy. If the load fails, the test is
  // marked failed and the record is returned as it stands; ASSERT cannot be used in a function
  // that returns a value.
  CoopCustomGameSettings SavedFile() const {
    CoopCustomGameSettings saved;
    EXPECT_TRUE(repository->TryLoad(CoopCustomGameManager::SaveKey, saved));
    return saved;
  }

  // The tier is Silver where a fresh record has None, so a test can tell the scene's defaults from
  // an untouched record.
  const CoopCustomGameSettings defaults = Settings(DifficultyTier::Silver, true, 2);
  DataRepository* repository = nullptr;
  CoopCustomGameManager* manager = nullptr;
};

TEST_F(CoopCustomGameManagerTest, ANewHostStartsFromTheDefaultsSavedAtOnceAndKeepsHisChoiceAcrossStarts) {
  repository = MakeRepository(false);
  ExpectSame(Start()->GetSavedHostSettings(), defaults);
  ExpectSame(SavedFile(), defaults);

  // Differs from the defaults in all three fields, so a field that was not saved or not read back
  // shows up.
  const CoopCustomGameSettings choice = Settings(DifficultyTier::Gold, false, 4);
  manager->SaveHostSettings(choice);
  ExpectSame(SavedFile(), choice);
  {
    SCOPED_TRACE("the next start reads the host's choice, not the defaults");
    ExpectSame(Start()->GetSavedHostSettings(), choice);
  }
  SCOPED_TRACE("a public game plays the defaults");
  ExpectSame(manager->GetServerSettings(), defaults);
}

TEST_F(CoopCustomGameManagerTest, AnUnreadableChoiceGivesTheDefaultsAndIsKeptUntilTheResetOfferIsAnswered) {
  repository = MakeRepository(false);
  const std::string path = PathOf(CoopCustomGameManager::SaveKey);
  // The JSON breaks off, so the file exists but cannot be read. That is a different case from a
  // missing file, over which the defaults are saved at once.
  Write(path, "{\"StartingTier\": 3,");
  ExpectSame(Start()->GetSavedHostSettings(), defaults);
  EXPECT_EQ(Read(path), "{\"StartingTier\": 3,") << "nothing is written over it before the player answers";
  // Once the offer has been answered, the save below is expected to reach the file again.
  repository->OnSaveDataResetAnswered(true);
  manager->SaveHostSettings(Settings(DifficultyTier::Bronze, true, 1));
  ExpectSame(SavedFile(), Settings(DifficultyTier::Bronze, true, 1));
}

TEST_F(CoopCustomGameManagerTest, OnPhonesAndConsolesTheChoiceIsTheSaveContainersAndSurvivesItsWrite) {
  repository = MakeRepository(true);
  {
    SCOPED_TRACE("a new container already holds a fresh record, which is taken over the defaults");
    ExpectSame(Start()->GetSavedHostSettings(), CoopCustomGameSettings{});
  }
  step(2);
  const CoopCustomGameSettings choice = Settings(DifficultyTier::Diamond, true, 5);
  manager->SaveHostSettings(choice);
  ExpectSame(repository->saveDataContainer->GetCoopCustomGameSettings(), choice);
  ASSERT_TRUE(repository->SaveDataContainer());
  EXPECT_FALSE(engine::Files::Exists(PathOf(CoopCustomGameManager::SaveKey))) << "no record file of its own";

  // The repository is made anew as well as the manager, so the choice has to come from what was
  // written and not from the old container object.
  engine::DestroyImmediate(repository->gameObject());
  repository = MakeRepository(true);
  ExpectSame(Start()->GetSavedHostSettings(), choice);
}

// The tier travels as its place in the endless tier list; a tier the list
// lacks goes as -1 and, like any place outside the list, comes back as None.
TEST_F(CoopCustomGameManagerTest, TheRequestCarriesTheTierAsItsPlaceInTheTierList) {
  auto* tiers = engine::GameObject::Create("Tiers")->AddComponent<EndlessModeManager>();
  tiers->TierDescriptions = {{DifficultyTier::Bronze, "TierBronze", {}, 3, ""},
                             {DifficultyTier::Silver, "TierSilver", {}, 3, ""},
                             {DifficultyTier::Gold, "TierGold", {}, -1, ""}};
  struct Case {
    DifficultyTier tier;
    int index;
    DifficultyTier readBack;
  };
  // The list has three entries, so Gold travels as 2 and returns as Gold. Insanium is a real tier
  // that this list lacks: it is sent as -1, just like None, and the receiver cannot tell the two
  // apart.
  for (const Case& c :
       {Case{DifficultyTier::Bronze, 0, DifficultyTier::Bronze}, Case{DifficultyTier::Gold, 2, DifficultyTier::Gold},
        Case{DifficultyTier::None, -1, DifficultyTier::None},
        Case{DifficultyTier::Insanium, -1, DifficultyTier::None}}) {
    SCOPED_TRACE(static_cast<int>(c.tier));
    ClientCustomizeCoopGameEvent request{ClientCustomizeCoopGameEvent_Meta::Instance()};
    const CoopCustomGameSettings sent = Settings(c.tier, true, 7);
    // The settings record does not look into the tier list itself. The caller turns the tier into
    // its place here, and turns the place back into a tier for the constructor that reads the
    // request.
    sent.WriteValuesTo(request, CoopCustomGameManager::GetDifficultyTierIndex(c.tier));
    EXPECT_EQ(request.DifficultyTierIndex(), c.index);
    ExpectSame(
        CoopCustomGameSettings(request, CoopCustomGameManager::GetDifficultyTierAt(request.DifficultyTierIndex())),
        Settings(c.readBack, true, 7));
  }
  EXPECT_EQ(CoopCustomGameManager::GetDifficultyTierAt(3), DifficultyTier::None) << "past the end of the list";
}

}  // namespace
