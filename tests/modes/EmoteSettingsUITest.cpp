// The emote settings screen: the ring shows the wheel's emotes, the library
// the others in pages of EmotesPerPage (two pages at most); swapping two ring
// slots exchanges their own entries of the saved list, even when a hidden
// exclusive emote sits between them; a library emote replaces its slot's
// entry; the voice and pitch are saved each time, with one preview per half
// second and none for the screen's own filling.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "modes/EmoteManager.h"
#include "modes/EmoteSelectionUIItem.h"
#include "modes/EmoteSettingsUI.h"
#include "tests/ui/text/TextFixture.h"

namespace {

class EmoteSettingsUITest : public TextFixture {
 protected:
  void SetUp() override {
    TextFixture::SetUp();
    emotes = engine::GameObject::Create("Emotes")->AddComponent<EmoteManager>();
    emotes->Emotes = {EmoteDefinition{}};
    for (const char* id : {"A", "X", "B", "C"}) emotes->Emotes.push_back(EmoteDefinition{id});
    emotes->Emotes[2].LockedByExclusivePlayerAssignment = true;  // X: not assigned to this player
    emotes->NumVoiceAlternatives = 4;
    emotes->PitchLimits = {-0.2f, 0.2f};
    settings->SetSelectedEmoteIDs({"A", "X", "B", "C"});
    canvas = engine::RectTransform::Create("Canvas");
    canvas->gameObject()->AddComponent<engine::Canvas>();
    screen = EmoteSettingsUI::Create(canvas);
  }
  std::vector<std::string> Ring() const {
    std::vector<std::string> ids;
    for (const auto& icon : screen->RingIcons()) ids.push_back(icon->GetEmoteDefinition()->EmoteID);
    return ids;
  }
  int VisibleLibraryIcons() const {
    int shown = 0;
    for (const auto& icon : screen->LibraryIcons()) shown += icon->gameObject()->activeSelf() ? 1 : 0;
    return shown;
  }

  EmoteManager* emotes = nullptr;
  engine::RectTransform* canvas = nullptr;
  EmoteSettingsUI* screen = nullptr;
};

TEST_F(EmoteSettingsUITest, SwappingRingSlotsExchangesTheirOwnEntriesPastAHiddenEmote) {
  screen->Show();
  ASSERT_EQ(Ring(), (std::vector<std::string>{"A", "B", "C"}));
  screen->OnActiveEmoteButtonClicked(screen->RingIcons()[0].get());
  EXPECT_TRUE(screen->IsLibraryOpen());
  screen->OnActiveEmoteButtonClicked(screen->RingIcons()[1].get());
  EXPECT_FALSE(screen->IsLibraryOpen());
  EXPECT_EQ(*settings->GetSelectedEmoteIDs(), (std::vector<std::string>{"B", "X", "A", "C"}));
  EXPECT_EQ(Ring(), (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_EQ(screen->SelectedRingIcon(), nullptr);

  // Clicking the selected slot again closes the library and changes nothing.
  screen->OnActiveEmoteButtonClicked(screen->RingIcons()[2].get());
  screen->OnActiveEmoteButtonClicked(screen->RingIcons()[2].get());
  EXPECT_EQ(*settings->GetSelectedEmoteIDs(), (std::vector<std::string>{"B", "X", "A", "C"}));
}

TEST_F(EmoteSettingsUITest, ALibraryEmoteTakesTheSlotsEntryAndTheSlotsEmoteGoesToTheLibrary) {
  emotes->Emotes.push_back(EmoteDefinition{"D"});
  screen->Show();
  ASSERT_EQ(screen->LibraryIcons().size(), 1u);
  screen->OnLibraryEmoteButtonClicked(screen->LibraryIcons()[0].get());  // no slot chosen: ignored
  EXPECT_EQ(*settings->GetSelectedEmoteIDs(), (std::vector<std::string>{"A", "X", "B", "C"}));
  screen->OnActiveEmoteButtonClicked(screen->RingIcons()[2].get());
  screen->OnLibraryEmoteButtonClicked(screen->LibraryIcons()[0].get());
  EXPECT_EQ(*settings->GetSelectedEmoteIDs(), (std::vector<std::string>{"A", "X", "B", "D"}));
  EXPECT_EQ(Ring(), (std::vector<std::string>{"A", "B", "D"}));
  EXPECT_EQ(screen->LibraryIcons()[0]->GetEmoteDefinition()->EmoteID, "C");
  EXPECT_FALSE(screen->IsLibraryOpen());
}

TEST_F(EmoteSettingsUITest, TheLibraryShowsTwoPagesAtMost) {
  struct Case {
    int libraryEmotes;
    bool tabs;
    int page1, page2;
  };
  for (const Case& c : {Case{40, true, 32, 8}, Case{70, true, 32, 32}, Case{20, false, 20, 0}}) {
    emotes->Emotes.resize(5);
    for (int i = 0; i < c.libraryEmotes; ++i) emotes->Emotes.push_back(EmoteDefinition{"L" + std::to_string(100 + i)});
    screen->Show();
    EXPECT_EQ(screen->tabButton1->gameObject()->activeSelf(), c.tabs) << c.libraryEmotes;
    EXPECT_EQ(VisibleLibraryIcons(), c.page1) << c.libraryEmotes;
    screen->OnTabButtonPressed(2);
    EXPECT_EQ(VisibleLibraryIcons(), c.page2) << c.libraryEmotes;
    screen->OnTabButtonPressed(3);  // ignored
    EXPECT_EQ(VisibleLibraryIcons(), c.page2) << c.libraryEmotes;
  }
}

TEST_F(EmoteSettingsUITest, VoiceAndPitchAreSavedEachTimeAndTheScreensFillingSavesNothing) {
  settings->SetEmoteVoiceID(2);
  settings->SetEmotePitchAdjustment(0.1f);
  screen->Show();
  EXPECT_EQ(screen->VoiceDropdown->value(), 1);
  EXPECT_FLOAT_EQ(screen->PitchAdjustmentSlider->value(), 0.1f);
  EXPECT_EQ(settings->GetEmoteVoiceID(), 2);
  screen->VoiceDropdown->SetValue(2);
  EXPECT_EQ(settings->GetEmoteVoiceID(), 3);
  screen->VoiceDropdown->SetValue(0);
  EXPECT_EQ(settings->GetEmoteVoiceID(), 1);
  screen->PitchAdjustmentSlider->SetValue(-0.15f);
  EXPECT_FLOAT_EQ(settings->GetEmotePitchAdjustment(), -0.15f);
  EXPECT_EQ(screen->PreviewsPlayed(), 0) << "no speech library, no camera: nothing plays";
}

}  // namespace
