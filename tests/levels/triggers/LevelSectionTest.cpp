// Level sections: the start-of-level showing with its give-way rule,
// membership, triggers, names and ids, deletion and the grow and shrink
// animations.

#include "levels/triggers/LevelSection.h"

#include <gtest/gtest.h>

#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "levels/triggers/LevelEditorBaseTrigger.h"
#include "levels/triggers/LevelSectionManager.h"
#include "levels/triggers/SectionMember.h"
#include "tests/levels/LevelsFixture.h"
#include "tests/levels/TestLevelObjects.h"

namespace {

// The manager keeps track of which sections show, by guid, and members follow it by switching
// their objects on and off. Sections and members are created under levelRoot, as parts of the
// level.
class LevelSectionTest : public LevelsFixture {
 protected:
  void SetUp() override {
    LevelsFixture::SetUp();
    leveltests::RegisterTestTemplates();
    sections = engine::GameObject::Create("Sections")->AddComponent<LevelSectionManager>();
  }
  // The guid doubles as the name, so checks on either can use the same short text. Every section
  // gets a selector; an empty givesWayTo means it yields to none.
  LevelSection* Section(const std::string& guid, bool onStart, const std::string& givesWayTo = "") {
    engine::GameObject* object = engine::GameObject::Create("Section " + guid, levelRoot);
    auto* section = object->AddComponent<LevelSection>();
    section->SectionGuid = guid;
    section->SectionName = guid;
    section->EnabledOnLevelStart = onStart;
    object->AddComponent<SectionDisableSelector>()->DisableOnStartIfOtherEnabled = givesWayTo;
    return section;
  }
  // The parameter hides the field of the same name: here sections is a comma-separated list of
  // guids, not the manager.
  SectionMember* Member(const std::string& sections) {
    engine::GameObject* object = engine::GameObject::Create("Member", levelRoot);
    auto* member = object->AddComponent<SectionMember>();
    member->Sections = sections;
    return member;
  }
  LevelSectionManager* sections = nullptr;
};

TEST_F(LevelSectionTest, OnALevelSpawnStartSectionsShowAndASectionGivesWayToAShowingOne) {
  Section("A", true);
  Section("B", true, "A");
  // The pass takes the sections in turn. A shows, B yields because A shows, and C would yield to
  // B, but B is already hidden by then, so C shows. Judged by the start flags alone, C would be
  // hidden too.
  Section("C", true, "B");
  events->Dispatch(GlobalEvents::LevelSpawned);
  EXPECT_TRUE(sections->IsShown("A"));
  EXPECT_FALSE(sections->IsShown("B"));
  EXPECT_TRUE(sections->IsShown("C")) << "B hidden earlier in the same pass no longer counts as showing";
}

TEST_F(LevelSectionTest, ASectionShowsOnItsLevelStartAtMostOnceInItsLife) {
  Section("A", true);
  events->Dispatch(GlobalEvents::LevelSpawned);
  EXPECT_TRUE(sections->IsShown("A"));
  // The second spawn hides the section again, and it has already used its one start, so it stays
  // hidden.
  events->Dispatch(GlobalEvents::LevelSpawned);
  EXPECT_FALSE(sections->IsShown("A"));
}

TEST_F(LevelSectionTest, MembersShowWhileTheirListIsEmptyOrAnyListedSectionShows) {
  Section("A", true);
  Section("B", true);
  SectionMember* always = Member("");
  SectionMember* both = Member("A,B");
  SectionMember* onlyA = Member("A");
  // Lets the members start before the spawn event, so they are ready to follow the changes.
  step(2);
  events->Dispatch(GlobalEvents::LevelSpawned);
  // A is now hidden while B still shows. The member of both stays visible through B, and the
  // member of A alone disappears.
  sections->SetShowing(std::string("A"), false);
  EXPECT_TRUE(always->gameObject()->activeSelf());
  EXPECT_TRUE(both->gameObject()->activeSelf());
  EXPECT_FALSE(onlyA->gameObject()->activeSelf());
  sections->SetShowing(std::string("A"), true);
  EXPECT_TRUE(onlyA->gameObject()->activeSelf());
}

TEST_F(LevelSectionTest, AZoneListedToShowAndToHideASectionHidesIt) {
  StartSinglePlayer();
  LevelSection* section = Section("A", false);
  section->EnableOnTriggers = "z1,z2";
  // z2 is in both lists. z1 is fired first so that the section is showing when z2 fires; otherwise
  // the hiding could not be told from nothing happening.
  section->DisableOnTriggers = "z2";
  auto* z1 = engine::GameObject::Create("Z1")->AddComponent<LevelEditorBaseTrigger>();
  z1->ZoneID = "z1";
  auto* z2 = engine::GameObject::Create("Z2")->AddComponent<LevelEditorBaseTrigger>();
  z2->ZoneID = "z2";
  step();
  z1->triggerAllReceiversAndEnemies(false);
  EXPECT_TRUE(sections->IsShown("A"));
  EXPECT_EQ(sections->GetLastSectionNameShown(), "A");
  z2->triggerAllReceiversAndEnemies(false);
  EXPECT_FALSE(sections->IsShown("A"));
}

TEST_F(LevelSectionTest, NewSectionsGetTheLowestFreeNameAndAnIdWhileLoadedOnesKeepTheirs) {
  SetMode(GameMode::LevelEditor);
  std::vector<LevelSection*> made;
  // All three are placed before a single frame runs. Names are given out during that frame in the
  // order of placing, so the loop index i ends up as Section i+1.
  for (int i = 0; i < 3; ++i)
    made.push_back(Place("Prefabs/LevelObjects/Sections/LevelSection")->GetComponent<LevelSection>());
  step();
  EXPECT_EQ(made[0]->SectionName, "Section1");
  EXPECT_EQ(made[2]->SectionName, "Section3");
  EXPECT_EQ(made[1]->SectionGuid.size(), 36u);
  EXPECT_EQ(made[1]->GetComponent<ObjectPlacedInLevel>()->GetDisplayName(), "Section2");
  // Frees Section2 while Section1 and Section3 remain. The next section fills the gap and does not
  // become Section4.
  engine::DestroyImmediate(made[1]->gameObject());
  ObjectPlacedInLevel* fourth = Place("Prefabs/LevelObjects/Sections/LevelSection");
  step();
  EXPECT_EQ(fourth->GetComponent<LevelSection>()->SectionName, "Section2");

  ObjectPlacedInLevel* loaded = Place("Prefabs/LevelObjects/Sections/LevelSection");
  // Set before the first frame, when new sections get their id and name. Without it, "kept" and
  // "Cellar" would not be kept.
  loaded->SetLoadedFromSaveFile(true);
  loaded->GetComponent<LevelSection>()->SectionGuid = "kept";
  loaded->GetComponent<LevelSection>()->SectionName = "Cellar";
  step();
  EXPECT_EQ(loaded->GetComponent<LevelSection>()->SectionGuid, "kept");
  EXPECT_EQ(loaded->GetComponent<LevelSection>()->SectionName, "Cellar");
}

TEST_F(LevelSectionTest, ANewObjectJoinsTheOneShowingSectionAndDeletingASectionLeavesItsMembers) {
  Section("A", false);
  Section("B", false);
  step();  // started outside the editor: they keep their ids
  SetMode(GameMode::LevelEditor);
  // Exactly one of the two sections shows now, which is the condition for a new object to join it
  // by itself.
  sections->SetShowing(std::string("A"), true);
  ObjectPlacedInLevel* crate = Place("Tests/Crate");
  step();
  SectionMember* member = crate->GetComponent<SectionMember>();
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->Sections, "A");
  member->AddSectionMembership("B");
  EXPECT_EQ(member->Sections, "A,B");
  // The event carries the guid of the section. The member drops that entry from its list, so "A,B"
  // becomes "B", and the object itself remains.
  events->Dispatch<std::string>(GlobalEvents::SectionAboutToBeDeleted, "A");
  EXPECT_EQ(member->Sections, "B");

  sections->SetAllShowing(true);
  ObjectPlacedInLevel* other = Place("Tests/Crate");
  step();
  EXPECT_EQ(other->GetComponent<SectionMember>()->Sections, "") << "all sections show: it joins none";
}

TEST_F(LevelSectionTest, HidingAfterTheFirstRefreshShrinksTheMemberAwayAndShowingGrowsItBack) {
  sections->DisableAnimationHash.TimeToTravel = 0.1f;
  sections->EnableAnimationHash.TimeToTravel = 0.1f;
  LevelSection* a = Section("A", true);
  a->HasDisableAnimation = true;
  a->HasEnableAnimation = true;
  SectionMember* member = Member("A");
  // A scale other than 1 shows that growing back returns to the member's own size and not to a
  // default.
  member->transform()->SetLocalScale(engine::Vector3{2, 2, 2});
  events->Dispatch(GlobalEvents::LevelSpawned);
  step(3);  // the member's start and its first refresh (no animation)
  ASSERT_TRUE(member->gameObject()->activeSelf());
  // This change comes after the first refresh, so it is animated, and the object must stay active
  // until the shrinking ends.
  sections->SetShowing(std::string("A"), false);
  EXPECT_TRUE(member->gameObject()->activeSelf()) << "it shrinks first";
  // Three times the travel time of 0.1 seconds, so the animation has surely ended.
  stepSeconds(0.3);
  EXPECT_FALSE(member->gameObject()->activeSelf());
  // Shrinking stops at a scale of 0.05, not at zero, and the object is then switched off.
  EXPECT_NEAR(member->transform()->localScale().x, 0.05f, 1e-4f);
  sections->SetShowing(std::string("A"), true);
  EXPECT_TRUE(member->gameObject()->activeSelf());
  stepSeconds(0.3);
  EXPECT_NEAR(member->transform()->localScale().x, 2.0f, 1e-4f);
}

TEST_F(LevelSectionTest, TheDefaultGuidIsTheOneShowingSectionOnly) {
  Section("A", false);
  Section("B", false);
  // Empty while no section shows, B's guid while B alone shows, and empty again once both do: the
  // default exists only when the choice is unambiguous.
  EXPECT_EQ(sections->GetDefaultSectionGuid(), "");
  sections->SetShowing(std::string("B"), true);
  EXPECT_EQ(sections->GetDefaultSectionGuid(), "B");
  sections->SetShowing(std::string("A"), true);
  EXPECT_EQ(sections->GetDefaultSectionGuid(), "") << "all show";
}

}  // namespace
