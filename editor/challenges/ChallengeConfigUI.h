#pragma once
// The editor's window of custom challenges: the challenges of one kind
// (arena or adventure) listed on one side, the selected one's editor on the
// other (title, description, its levels with their difficulty and dialogue
// tag, upgrade rules, gameplay modifiers, playtest and workshop buttons).
// Every edit is saved at once through the challenge data manager; edits that
// change how the challenge plays raise its version, so a beaten challenge
// must be beaten again.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/persistence/records/ChallengeEditorData.h"
#include "editor/LevelEditorEventListener.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Dropdown;
class InputField;
class RectTransform;
class Slider;
class Text;
class Toggle;
}  // namespace engine
class ChallengeListItemDisplay;
class LevelEditorChallengeLevelDisplay;
class LevelFileEntry;
class WebLinkButton;

class ChallengeConfigUI : public engine::Behaviour {
 public:
  using ListItemTemplate = std::function<ChallengeListItemDisplay*(engine::RectTransform* parent)>;
  using LevelRowTemplate = std::function<LevelEditorChallengeLevelDisplay*(engine::RectTransform* parent)>;

  engine::Ref<engine::Dropdown> ModeSelectDropdown;
  engine::Ref<engine::RectTransform> ChallengeListContainer;
  ListItemTemplate ChallengeListItemDisplayTemplate;
  engine::Ref<engine::GameObject> NoChallengesHintArea;
  engine::Ref<engine::GameObject> ChallengeEditorWindow;
  engine::Ref<engine::InputField> EditChallengeTitle;
  engine::Ref<engine::InputField> EditChallengeDescription;
  engine::Ref<engine::RectTransform> ChallengeLevelsContainer;
  LevelRowTemplate LevelEditorChallengeLevelDisplayTemplate;
  engine::Ref<engine::GameObject> PlaytestChallengeButton;
  engine::Ref<engine::GameObject> ChallengeExportErrorArea;
  engine::Ref<engine::Text> ChallengeExportErrorText;
  engine::Ref<engine::GameObject> MustBeatChallengeUI;
  engine::Ref<engine::Button> PublishToWorkshopButton;
  engine::Ref<engine::GameObject> RemoveWorkshopButton;
  engine::Ref<WebLinkButton> OpenInWorkshopButton;
  engine::Ref<engine::Text> PublishingToWorkshopStatus;
  engine::Ref<engine::GameObject> GameModifierSelectionScreen;
  engine::Ref<engine::Toggle> GameModifierRandomUpgradeToggle;
  engine::Ref<engine::Toggle> GameModifierGreatswordToggle;
  engine::Ref<engine::Toggle> GameModifierArmorToggle;
  engine::Ref<engine::Toggle> GameModifierMindTransferToggle;
  engine::Ref<engine::GameObject> MindTransferSliderRoot;
  engine::Ref<engine::Slider> GameModifierMindTransferSlider;
  engine::Ref<engine::Text> GameModifierMindTransferLabel;

  // The window with its rows, its look from data/ui/challenge_config.json (hidden).
  static ChallengeConfigUI* Create(engine::RectTransform* parent);

  void Show();
  void Hide();
  void OnExitButtonClicked() { Hide(); }
  bool IsOpen() const;

  void OnModeSelectDropdownChanged();
  void CreateAndEditNewChallenge();
  void OnDeleteChallengePressed();
  void SaveChallengeData();
  void BumpSavedVersionNumber();
  void OnConfigureUpgradesClicked();
  void OnAddLevelButtonPressed();
  void AddLevelFileEntry(const LevelFileEntry& entry);
  void PlaytestCurrentChallenge();
  void OnPublishToWorkshopPressed();
  void UpdateChallengeWorkshopItem();
  void OnRemoveFromWorkshopButtonClicked() {}
  void CreateAndUpdateWorkshopItem();

  void RefreshSelectedChallengeFromSaveData();
  void PopulateChallengeList();
  void PopulateWithChallenge(const LevelEditorChallengeDataPtr& challenge);
  void RefreshButtonsBasedOnChallengeBeaten();
  void UpdateWorkshopItemURL();
  void RefreshLevelsList();

  // Edits of the level list; i is the row's position.
  void RemoveItemAtIndex(int i);
  void MoveItemAtIndexUp(int i);
  void MoveItemAtIndexDown(int i);
  void SetItemDifficulty(int i, int index);
  void SetItemDialogueTagOverride(int i, const std::string& tag);

  // The gameplay-modifier dialog.
  void ShowGameModifierDisplay();
  void OnGameModifierUIElementsUpdated();
  void OnCloseGameModifierDialogClicked();

  const LevelEditorChallengeDataPtr& GetCurrentlyEditedChallenge() const { return _currentChallengeData; }
  bool HasCreatedWorkshopItem() const { return _currentChallengeData && _currentChallengeData->WorkshopUploadID != 0; }
  // True when a validation message is shown.
  bool ValidateChallengeAndDisplayError();
  bool IsAdventureMode() const { return _isAdventureMode; }
  const std::vector<engine::Ref<LevelEditorChallengeLevelDisplay>>& GetLevelDisplays() const { return _levelDisplays; }

  // The item's page on the store's community site.
  static std::string WorkshopItemURL(std::uint64_t workshopUploadID);
  // Exchanges the two elements when both indices lie within the list; true when it did.
  template <class T>
  static bool SwapIndices(std::vector<T>& list, int first, int second) {
    const int size = static_cast<int>(list.size());
    if (first < 0 || second < 0 || first >= size || second >= size) return false;
    std::swap(list[static_cast<std::size_t>(first)], list[static_cast<std::size_t>(second)]);
    return true;
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onChallengeListChanged() { PopulateChallengeList(); }
  void swapAndSave(int first, int second);
  std::vector<LevelEditorChallengeDataPtr> challengesOfMode() const;

  LevelEditorChallengeDataPtr _currentChallengeData;
  std::vector<engine::Ref<LevelEditorChallengeLevelDisplay>> _levelDisplays;
  bool _isPopulatingGameModifierToggles = false;
  bool _isAdventureMode = false;
  LevelEditorEventListener _listChanged;
};
