#pragma once
// Asks before the editor leaves a level with unsaved changes: save first,
// discard the changes, or stay. Both answers' actions live only while the
// dialog is open; it announces its opening and closing so the tools stop
// dragging and the editor's keys wait.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class SaveBeforeActionDialog : public engine::Behaviour {
 public:
  using Action = engine::Delegate<void()>;

  // Shows the name of the level being left.
  engine::Ref<engine::Text> CurrentLevelName;

  // The dialog with the level's name and its three answers, under the parent;
  // it hides itself on its first frame unless asked before.
  static SaveBeforeActionDialog* Create(engine::RectTransform* parent);

  void Show(const std::string& levelName, const Action& onSaveFirstClicked, const Action& onDiscardChangesClicked);
  void Hide();
  void OnSaveFirstClicked();
  void OnDiscardChangesClicked();
  void OnCancelClicked() { Hide(); }
  bool IsOpen() const;

 protected:
  void Start() override;

 private:
  Action _onSaveFirstClicked;
  Action _onDiscardChangesClicked;
  bool _wasShown = false;
};
