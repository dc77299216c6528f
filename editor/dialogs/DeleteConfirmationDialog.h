#pragma once
// Asks before level objects, animation tracks or level files are deleted:
// shows the question, keeps the action to run on yes until the dialog hides,
// and announces its opening and closing so the tools stop dragging and the
// editor's keys wait. Names in a question show as written: markup in a name
// never changes the question's look.
//
//   DeleteConfirmationDialog::Current()->Show(selectedObjects, Action::Bind(this, &Editor::deleteThem));

#include <string>
#include <vector>

#include "editor/files/LevelFileEntry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

class AnimatedPropertyTrack;
class ObjectPlacedInLevel;

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class DeleteConfirmationDialog : public engine::Behaviour {
 public:
  using Action = engine::Delegate<void()>;

  // Shows the question.
  engine::Ref<engine::Text> ActionDescription;

  // The dialog with its question and its two buttons, hidden, under the parent.
  static DeleteConfirmationDialog* Create(engine::RectTransform* parent);
  // The dialog of the editor's screen, or null.
  static DeleteConfirmationDialog* Current();

  void Show(const std::string& actionText, const Action& onConfirmDeleteCallback);
  // The question for deleting the objects: by name for one, by count for several.
  void Show(const std::vector<ObjectPlacedInLevel*>& selectedSceneObjects, const Action& onConfirmDeleteCallback);
  // The question for deleting animation tracks: by count for several; a
  // folder by its name; a track by its object's name and what it animates.
  void Show(const std::vector<AnimatedPropertyTrack*>& selectedTracks, const Action& onConfirmDeleteCallback);
  // The question for deleting level files and folders: by kind and name for
  // one, by count for several, warning when the open level is among them.
  void Show(const std::vector<LevelFileEntryPtr>& levelFileEntries, const Action& onConfirmDeleteCallback);
  void Hide();
  void OnYesDeleteClicked();
  void OnCancelDeletionClicked() { Hide(); }
  bool IsOpen() const;
  // The question shown now (the last one asked).
  const std::string& Question() const { return _question; }

  static std::string QuestionFor(const std::vector<ObjectPlacedInLevel*>& selectedSceneObjects);
  static std::string QuestionForTracks(const std::vector<AnimatedPropertyTrack*>& selectedTracks);
  static std::string QuestionForFiles(const std::vector<LevelFileEntryPtr>& levelFileEntries);

 private:
  Action _onConfirmation;
  std::string _question;
};
