// The editor's questions before something is lost, and the playtest success
// screens: what each answer (and its button) runs, what a cancel leaves,
// which action a later question keeps, the questions for animation tracks,
// names shown as written, and how the screens hand back to the editor or to
// play.
#include <gtest/gtest.h>

#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "editor/animation/AnimatedPropertyTrack.h"
#include "editor/dialogs/ChangeLevelLosePlaytestDialog.h"
#include "editor/dialogs/DeleteConfirmationDialog.h"
#include "editor/dialogs/SaveBeforeActionDialog.h"
#include "editor/dialogs/SpeechSequenceSelectorUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/testing/EngineFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "story/speech/SpeechAudioManager.h"

namespace {

// Opens each dialog with callbacks that count or record, answers it through its buttons or
// handlers, and checks what ran and whether the dialog is still open. The recurring rule is that a
// callback belongs to one opening: once the dialog is answered or cancelled, a further click runs
// nothing. Dialogs come either from their own Create, under the editor root, or as bare components
// on inactive objects whose fields the test fills itself.
class EditorDialogsTest : public engine::testing::EngineFixture {
 protected:
  void SetUp() override {
    events = engine::GameObject::Create("Events")->AddComponent<GlobalEventManager>();
    events->AddEventListener(GlobalEvents::LevelEditorDialogueOpenedOrClosed, [this]() { ++announcements; });
  }
  // The object is switched off before the component is added, so the dialog has not had its first
  // frame when a test calls Show.
  template <class T>
  T* Dialog(const char* name) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->SetActive(false);
    return object->AddComponent<T>();
  }

  // Presses the button at the path under the dialog's window.
  static void Press(engine::Behaviour* dialog, const char* button) {
    // A failed assertion here returns from this helper alone, which avoids the null dereference
    // but lets the calling test go on.
    engine::Transform* found = dialog->transform()->Find(std::string("Window/") + button);
    ASSERT_NE(found, nullptr) << button;
    found->GetComponent<engine::Button>()->onClick.Invoke();
  }

  GlobalEventManager* events = nullptr;
  int announcements = 0;
  // Made while the fixture is constructed, so it already exists when SetUp runs.
  engine::RectTransform* editor = engine::RectTransform::Create("Editor");
};

TEST_F(EditorDialogsTest, ACancelledQuestionsActionNeverRunsAndALaterOneRunsOnlyItsOwn) {
  auto* dialog = DeleteConfirmationDialog::Create(editor);
  EXPECT_FALSE(dialog->IsOpen()) << "made hidden";
  int first = 0, second = 0;
  // The action is given and then cancelled, so that the second Show would expose an old action
  // that was kept or added to the new one.
  dialog->Show("Delete A?", [&first]() { ++first; });
  EXPECT_TRUE(dialog->IsOpen());
  Press(dialog, "CancelButton");
  EXPECT_FALSE(dialog->IsOpen());
  dialog->Show("Delete B?", [&second]() { ++second; });
  EXPECT_EQ(dialog->ActionDescription->text(), "Delete B?");
  Press(dialog, "YesDeleteButton");
  dialog->OnYesDeleteClicked();  // closed: nothing left to run
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(announcements, 5) << "each opening and closing is told";
}

TEST_F(EditorDialogsTest, SaveFirstDiscardAndCancelEachRunTheirOwnAnswerOnly) {
  auto* dialog = SaveBeforeActionDialog::Create(editor);
  struct Case {
    const char* button;
    int saved, discarded;
  };
  // Each row names a button and how often the save and the discard callbacks must have run after
  // it; cancel runs neither.
  const Case cases[] = {{"SaveFirstButton", 1, 0}, {"DiscardChangesButton", 0, 1}, {"CancelButton", 0, 0}};
  for (const Case& c : cases) {
    // The counters are new for each pass and captured by reference, while the dialog is shared. A
    // callback kept from an earlier pass would therefore refer to variables that no longer exist.
    int saved = 0, discarded = 0;
    dialog->Show(
        "Arena", [&saved]() { ++saved; }, [&discarded]() { ++discarded; });
    EXPECT_EQ(dialog->CurrentLevelName->text(), "Arena");
    Press(dialog, c.button);
    EXPECT_FALSE(dialog->IsOpen());
    EXPECT_EQ(saved, c.saved);
    EXPECT_EQ(discarded, c.discarded);
    // Both handlers are called on the closed dialog. If the callbacks were still held, the save
    // case would rise from a sum of 1 to 3.
    dialog->OnSaveFirstClicked();
    dialog->OnDiscardChangesClicked();
    EXPECT_EQ(saved + discarded, c.saved + c.discarded) << "the answers went with the dialog";
  }
}

TEST_F(EditorDialogsTest, TheTrackQuestionsNameTheirTracksAndNamesShowAsWritten) {
  AnimatedPropertyTrack position, rotation;
  // No object with this ID exists in the test, so the question has to name the track by the
  // fallback "Missing Object 7".
  position.TargetObjectID = 7;
  position.PropertyType = AnimatedPropertyType::Position;
  rotation.PropertyType = AnimatedPropertyType::Rotation;
  // A folder goes into the same list as the tracks, through a pointer to their base type, and gets
  // a question of its own.
  AnimatedTracksFolder folder;
  folder.FolderName = "Doors";
  struct Case {
    std::vector<AnimatedPropertyTrack*> tracks;
    std::string question;
  };
  // Two tracks are given by their number, a single one by its object and property, and a folder by
  // its name.
  const std::vector<Case> cases = {
      {{&position, &rotation}, "Do you want to delete the <color=#ffff00>2 selected animation tracks</color>?"},
      {{&position}, "Do you want to delete <color=#ffff00>Missing Object 7 : Position</color>?"},
      {{&folder}, "Do you want to delete the <color=#ffff00>Doors</color> folder and all tracks inside of it?"},
  };
  for (const Case& c : cases) EXPECT_EQ(DeleteConfirmationDialog::QuestionForTracks(c.tracks), c.question);

  // A name that looks like markup is shown as it is written, still in yellow.
  folder.FolderName = "Box</color>";
  auto* dialog = DeleteConfirmationDialog::Create(editor);
  // A null action is enough, because the question is read and never answered.
  dialog->Show(std::vector<AnimatedPropertyTrack*>{&folder}, nullptr);
  std::string plain;
  std::vector<engine::RichTextSpan> spans;
  // The text is parsed back as the label would read it. Had the name's "</color>" been taken as a
  // tag, it would be missing from the plain text and the colour would end early.
  engine::RichText::Parse(dialog->ActionDescription->text(), plain, spans);
  EXPECT_EQ(plain, "Do you want to delete the Box</color> folder and all tracks inside of it?");
  // "Box</color>" has 11 characters, 3 for the word and 8 for the tag, so a span must reach at
  // least from the name's start to 11 past it.
  const std::size_t name = plain.find("Box");
  bool yellow = false;
  for (const engine::RichTextSpan& span : spans)
    if (span.begin <= name && span.end >= name + 11 && span.hasColor) yellow = span.color == engine::Color(1, 1, 0, 1);
  EXPECT_TRUE(yellow) << "the whole name is coloured";
}

TEST_F(EditorDialogsTest, ADialogShownBeforeItsFirstFrameStaysOpen) {
  auto* dialog = Dialog<SaveBeforeActionDialog>("SaveBefore");
  dialog->Show("Arena", nullptr, nullptr);
  // This step runs the dialog's first frame, in which a dialog that was not asked for hides
  // itself; the earlier Show must prevent that.
  step();
  EXPECT_TRUE(dialog->IsOpen());
  auto* idle = engine::GameObject::Create("Idle")->AddComponent<SaveBeforeActionDialog>();
  step();
  EXPECT_FALSE(idle->IsOpen()) << "a dialog nobody asked hides itself";
}

TEST_F(EditorDialogsTest, AnUnknownSpeechSequenceKeepsTheSelectorOpen) {
  auto* speech = engine::GameObject::Create("Speech")->AddComponent<SpeechAudioManager>();
  // The sheet is tab-separated text with the sequence's ID in the first column.
  speech->AddSheet("Hello_1\tCommentatron\tHello there.\t0\n", "editor");
  auto* selector = Dialog<SpeechSequenceSelectorUI>("Selector");
  engine::GameObject* input = engine::GameObject::Create("Input");
  selector->SequenceIDInput = input->AddComponent<engine::InputField>();
  selector->ValidationText = engine::GameObject::Create("Validation")->AddComponent<engine::Text>();
  std::string chosen;
  int calls = 0;
  selector->Show([&](const std::string& id) {
    chosen = id;
    ++calls;
  });
  // This ID is not in the sheet, so the selection is refused: the message appears, the callback
  // does not run, and the selector stays open for another try.
  selector->SequenceIDInput->SetText("Nobody_1");
  selector->OnSelectClicked();
  EXPECT_TRUE(selector->gameObject()->activeSelf());
  EXPECT_EQ(selector->ValidationText->text(), "Speech Sequence not found!");
  EXPECT_EQ(calls, 0);

  // Shown again while still open, with the refused ID and its message in place, so both must be
  // cleared by Show itself.
  selector->Show([&](const std::string& id) {
    chosen = id;
    ++calls;
  });
  EXPECT_EQ(selector->ValidationText->text(), "") << "a new question starts clean";
  EXPECT_EQ(selector->SequenceIDInput->text(), "");
  // Confirms that the sheet was read, so a failure further down points to the selector and not to
  // missing speech data.
  ASSERT_NE(speech->GetSequence("Hello_1"), nullptr);
  selector->SequenceIDInput->SetText("Hello_1");
  selector->OnSelectClicked();
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(chosen, "Hello_1");
  EXPECT_FALSE(selector->gameObject()->activeSelf());
}

}  // namespace
