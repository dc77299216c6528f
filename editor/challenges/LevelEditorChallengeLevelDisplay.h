#pragma once
// One level of the selected challenge in the challenge window: its name, the
// difficulty configuration it is played at with that configuration's enemies,
// its dialogue tag (the challenge's override or the level's own), and the
// delete and move buttons. A level whose file is gone shows "Could not find
// level" with its path instead; its buttons still work.

#include <optional>
#include <string>

#include "core/persistence/records/LevelEditorLevelData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Dropdown;
class RectTransform;
class Text;
}  // namespace engine

class LevelEditorChallengeLevelDisplay : public engine::Behaviour {
 public:
  using Action = engine::Delegate<void()>;
  using IndexAction = engine::Delegate<void(int)>;
  using TagAction = engine::Delegate<void(std::string)>;

  engine::Ref<engine::Button> DeleteButton;
  engine::Ref<engine::Button> MoveUpButton;
  engine::Ref<engine::Button> MoveDownButton;
  engine::Ref<engine::Text> LevelName;
  engine::Ref<engine::Dropdown> DifficultiesDropdown;
  engine::Ref<engine::Text> EnemiesListLabel;
  engine::Ref<engine::GameObject> LevelInfoBox;
  engine::Ref<engine::GameObject> LevelNotFoundBox;
  engine::Ref<engine::Text> LevelNotFoundMessage;
  engine::Ref<engine::Text> DialogueTagLabel;

  // A row, its look from data/ui/challenge_level_row.json.
  static LevelEditorChallengeLevelDisplay* Create(engine::RectTransform* parent);

  void Populate(const std::string& pathUnderLevelsFolder, int difficultyIndex, const std::string& dialogueTagOverride,
                const Action& onDelete, const Action& onMoveUp, const Action& onMoveDown,
                const IndexAction& onDifficultyIndexChanged, const TagAction& onDialogueTagSelected);
  void ShowUpDown(bool up, bool down);
  void OnSelectedDiffiultyChanged();
  void OnDialogueButtonClicked();
  std::string GetSelectedTag() const;
  int GetDifficultyIndex() const { return _difficultyIndex; }
  bool HasLevelData() const { return _levelData.has_value(); }

 private:
  void onLevelTagSelectorReturnedTag(const std::string& tag);
  void showEnemiesOf(int index);

  std::optional<LevelEditorLevelData> _levelData;
  IndexAction _onDifficultyIndexChanged;
  TagAction _onDialogueTagSelected;
  int _difficultyIndex = 0;
};
