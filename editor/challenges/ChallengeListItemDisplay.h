#pragma once
// One challenge in the challenge window's list: its title ("<no name>"
// without one), highlighted while it is the window's selected challenge; a
// click selects it.

#include "core/persistence/records/ChallengeEditorData.h"
#include "editor/LevelEditorEventListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine
class ChallengeConfigUI;

class ChallengeListItemDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Name;
  engine::Ref<engine::Image> HighlightImage;
  // The window whose selection the row shows and changes.
  engine::Ref<ChallengeConfigUI> Owner;

  // A row, its look from data/ui/challenge_list_item.json.
  static ChallengeListItemDisplay* Create(engine::RectTransform* parent);

  void Populate(const LevelEditorChallengeDataPtr& challenge);
  void OnSelectionChanged();
  void OnClick();
  const LevelEditorChallengeDataPtr& GetChallenge() const { return _challengeItem; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  LevelEditorChallengeDataPtr _challengeItem;
  LevelEditorEventListener _selectionChanged;
};
