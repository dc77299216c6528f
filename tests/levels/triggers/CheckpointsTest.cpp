// Checkpoints: saving by the zones they listen to, the sections they
// remember, what a respawn there restores, the zone fired after the respawn,
// and the computer that only plays its takeover once it was hidden.

#include "levels/triggers/Checkpoints.h"

#include <gtest/gtest.h>

#include "core/GlobalEvents.h"
#include "core/persistence/GameDataManager.h"
#include "core/persistence/records/UpgradeType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "levels/triggers/LevelSection.h"
#include "levels/triggers/LevelSectionManager.h"
#include "levels/triggers/SectionMember.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/levels/TestLevelObjects.h"
#include "ui/root/GameUIRoot.h"

using leveltests::Receiver;

namespace {

// Builds zones, checkpoints and sections by hand and reads what a save or a respawn leaves in the
// game data. SetUp starts a single-player game first, then adds the data manager that keeps the
// checkpoint ID and section list, and the manager of the level's sections. A fired zone reaches
// the receivers whose ActivationTriggers name its ZoneID, and a checkpoint is both such a receiver
// and a zone with an ID of its own. The tests call step between building these objects and firing
// a zone.
class CheckpointsTest : public LevelsFixture {
 protected:
  void SetUp() override {
    LevelsFixture::SetUp();
    StartSinglePlayer();
    data = engine::GameObject::Create("GameData")->AddComponent<GameDataManager>();
    sections = engine::GameObject::Create("Sections")->AddComponent<LevelSectionManager>();
  }
  LevelEditorBaseTrigger* Zone(const std::string& id) {
    auto* zone = engine::GameObject::Create("Zone " + id)->AddComponent<LevelEditorBaseTrigger>();
    zone->ZoneID = id;
    return zone;
  }
  // Builds a checkpoint with the zone ID "zone-" plus its own ID, so "here" fires "zone-here". Its
  // own sections are not a field of the checkpoint: they come from a SectionMember on the same
  // object. Both listensTo and ownSections may hold several names separated by commas.
  AdventureCheckPoint* CheckPoint(const std::string& id, const std::string& listensTo,
                                  const std::string& ownSections = "") {
    engine::GameObject* object = engine::GameObject::Create("CheckPoint " + id);
    auto* checkpoint = object->AddComponent<AdventureCheckPoint>();
    checkpoint->CheckPointID = id;
    checkpoint->ZoneID = "zone-" + id;
    checkpoint->ActivationTriggers = listensTo;
    object->AddComponent<SectionMember>()->Sections = ownSections;
    return checkpoint;
  }
  // The section is placed under levelRoot, and onStart decides whether it is visible once the
  // level has been spawned.
  void Section(const std::string& guid, bool onStart) {
    auto* section = engine::GameObject::Create("Section " + guid, levelRoot)->AddComponent<LevelSection>();
    section->SectionGuid = guid;
    section->EnabledOnLevelStart = onStart;
  }
  static void Fire(LevelEditorBaseTrigger* zone) { zone->triggerAllReceiversAndEnemies(false); }

  GameDataManager* data = nullptr;
  LevelSectionManager* sections = nullptr;
};

TEST_F(CheckpointsTest, ZonesSaveTheirCheckpointAndTheLastSaveWins) {
  LevelEditorBaseTrigger* first = Zone("first");
  LevelEditorBaseTrigger* second = Zone("second");
  CheckPoint("A", "first");
  CheckPoint("B", "second,first");
  step();
  // Only B lists "second", so this firing must leave A's ID out of the data.
  Fire(second);
  EXPECT_EQ(data->GetAdventureCheckpointID(), "B");
  Fire(first);  // A registered first, B second: B saves last
  EXPECT_EQ(data->GetAdventureCheckpointID(), "B");
  // C is created before the zone it listens to, the reverse of A and B, so the link must not
  // depend on which of the two exists first.
  CheckPoint("C", "third");
  LevelEditorBaseTrigger* third = Zone("third");
  step();
  Fire(third);
  // Firing the same zone again must leave C stored; a repeated save does no harm.
  Fire(third);
  EXPECT_EQ(data->GetAdventureCheckpointID(), "C");
}

TEST_F(CheckpointsTest, TheSectionFlagsChooseWhatIsRememberedAndNeitherKeepsTheEarlierList) {
  Section("s1", true);
  Section("s2", false);
  AdventureCheckPoint* current = CheckPoint("current", "");
  current->RespawnToCurrentSections = true;
  AdventureCheckPoint* own = CheckPoint("own", "", "s2,s3");
  own->RespawnToCheckpointsSections = true;
  AdventureCheckPoint* neither = CheckPoint("neither", "");
  // The event is sent after the sections exist, so that their start setting applies: s1 becomes
  // visible and s2 stays hidden.
  events->Dispatch(GlobalEvents::LevelSpawned);
  step();

  current->SaveCheckPointData();
  EXPECT_EQ(data->getCurrentGameData().CurrentLevelSectionsVisible, std::vector<std::string>{"s1"});
  own->SaveCheckPointData();
  // The list is taken from the checkpoint's own SectionMember as written. No section s3 exists in
  // this test, yet it is remembered all the same.
  EXPECT_EQ(data->getCurrentGameData().CurrentLevelSectionsVisible, (std::vector<std::string>{"s2", "s3"}));
  neither->SaveCheckPointData();
  // With neither flag set the list saved by the checkpoint before stays as it was, while the
  // checkpoint ID is still replaced.
  EXPECT_EQ(data->getCurrentGameData().CurrentLevelSectionsVisible, (std::vector<std::string>{"s2", "s3"}));
  EXPECT_EQ(data->GetAdventureCheckpointID(), "neither");
}

TEST_F(CheckpointsTest, ARespawnRestoresTheModelAndColourAndResetsUpgradesOnlyFromTheStart) {
  struct Case {
    const char* name;
    const char* storedID;
    int color;
    bool ignoresFavourite;
    int favouriteIndex;
    bool upgradesReset;
  };
  // Color 0 means the default: the favourite is ignored and its index stays 5. A higher value
  // counts from one, so 3 is stored as favourite index 2.
  const Case cases[] = {
      {"from the start, default colour", "", 0, true, 5, true},
      {"at a stored checkpoint, colour 3", "here", 3, false, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data->SetAdventureCheckPointID(c.storedID);
    // Each pass gets new facts with favourite 5 and the Jetpack level 3 again, because a pass may
    // change both and the next one must not start from its leftovers.
    auto facts = std::make_shared<HumanFactSet>();
    facts->FavouriteColorIndex = 5;
    data->SetHumanFacts(facts);
    data->SetAvailableSkillPoints(0);
    data->GetPlayerUpgradeDictionary()[UpgradeType::Jetpack] = 3;
    AdventureCheckPoint* checkpoint = CheckPoint("here", "");
    checkpoint->OverrideCharacterModel = true;
    checkpoint->CharacterModel = 2;
    checkpoint->Color = c.color;
    checkpoint->OnPlayerAboutToSpawn();
    EXPECT_EQ(data->GetAdventureCharacterModelOverride(), 2);
    EXPECT_EQ(data->ShouldIgnoreFavouriteColor(), c.ignoresFavourite);
    EXPECT_EQ(data->GetHumanFacts()->FavouriteColorIndex, c.favouriteIndex);
    // Upgrades count as reset when the Jetpack entry is gone or no longer 3. The count is tested
    // first, since operator[] would insert a missing key.
    EXPECT_EQ(data->GetPlayerUpgradeDictionary().count(UpgradeType::Jetpack) == 0 ||
                  data->GetPlayerUpgradeDictionary()[UpgradeType::Jetpack] != 3,
              c.upgradesReset);
  }
}

TEST_F(CheckpointsTest, AfterTheRespawnTheCheckpointFiresItsOwnZoneAtTheEndOfTheFrame) {
  AdventureCheckPoint* checkpoint = CheckPoint("here", "");
  auto* receiver = engine::GameObject::Create("Receiver")->AddComponent<Receiver>();
  // The receiver listens to the ID that CheckPoint derives from "here", so it hears the
  // checkpoint's own zone and nothing else in this test.
  receiver->ActivationTriggers = "zone-here";
  step();
  checkpoint->OnPlayerSpawned();
  // Nothing may have fired when OnPlayerSpawned returns; the firing belongs to the step that
  // follows.
  EXPECT_EQ(receiver->Activations, 0);
  step();
  EXPECT_EQ(receiver->Activations, 1);
}

TEST_F(CheckpointsTest, TheComputerTakesOverOnlyAfterItWasHidden) {
  auto* ui = engine::GameObject::Create("UIRoot")->AddComponent<GameUIRoot>();
  // Spawned interface objects are placed under this transform, so its number of children tells how
  // many takeovers were shown.
  ui->InstantiatedUIObject = engine::GameObject::Create("Spawned")->transform();
  const engine::Template effect("Tests/TakeOver", [](engine::GameObject&, const engine::TemplateValues&) {});
  auto* computer = engine::GameObject::Create("Computer")->AddComponent<CheckpointComputer>();
  // The computer keeps a pointer to the local template, which therefore has to live until after
  // the last firing.
  computer->UITemplate = &effect;
  computer->ActivationTriggers = "hack";
  LevelEditorBaseTrigger* zone = Zone("hack");
  step();
  Fire(zone);
  EXPECT_TRUE(ui->InstantiatedUIObject->children().empty()) << "visible from the start: no takeover";
  computer->gameObject()->SetActive(false);
  computer->gameObject()->SetActive(true);
  // The mark has to survive the object being switched on again, because the takeover is decided
  // later, when the zone fires.
  EXPECT_TRUE(computer->HasBeenDisabled());
  Fire(zone);
  EXPECT_EQ(ui->InstantiatedUIObject->children().size(), 1u);
}

}  // namespace
