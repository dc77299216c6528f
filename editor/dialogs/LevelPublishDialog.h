#pragma once
// The dialog in which a level's author gives an arena or last-bot-standing
// level its title, description and dialogue tag, checks that it is ready and
// sends it to the workshop. An arena level is published only once every one
// of its difficulty configurations was beaten in a playtest since it last
// changed; until then the dialog offers a playtest of each unbeaten one. A
// last-bot-standing level shows the checklist of the mode's required objects
// instead. Our edition has no workshop service: creating, updating and
// removing an item show their progress text and go no further.

#include <map>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Dropdown;
class InputField;
class RectTransform;
class Text;
class Toggle;
}  // namespace engine

class LevelEditorLevelData;
class WebLinkButton;

class LevelPublishDialog : public engine::Behaviour {
 public:
  engine::Ref<engine::InputField> TitleInput;
  engine::Ref<engine::InputField> DescriptionInput;
  engine::Ref<engine::GameObject> PublishButton;
  engine::Ref<engine::GameObject> RemoveButton;
  engine::Ref<engine::GameObject> DialoguePanel;
  engine::Ref<engine::Text> DialogueLabel;
  engine::Ref<engine::Text> PublishingToWorkshopDisplay;
  engine::Ref<engine::Text> UploadResponseLabel;
  engine::Ref<engine::GameObject> BeatDifficultiesPanel;
  engine::Ref<engine::Dropdown> UnbeatenDifficultiesDropdown;
  engine::Ref<WebLinkButton> OpenInWorkshopButton;
  engine::Ref<engine::GameObject> RequiredTitle;
  engine::Ref<engine::GameObject> RequiredDescription;
  engine::Ref<engine::GameObject> RequiredDialogue;
  engine::Ref<engine::GameObject> SteamSubscriberErrorDialog;
  engine::Ref<engine::GameObject> LastBotStandingChecklistHolder;
  engine::Ref<engine::GameObject> LastBotStandingChecklistErrorLabel;
  engine::Ref<engine::Toggle> SpawnTargetsToggle;
  engine::Ref<engine::Toggle> WaitingRoomToggle;
  engine::Ref<engine::Toggle> UpgradeDropsToggle;
  engine::Ref<engine::Toggle> FinalAreaToggle;

  static LevelPublishDialog* Create(engine::RectTransform* parent);

  // Saves the level without raising its configurations' versions, then shows
  // the dialog with every field filled from it.
  void Show();
  void Hide();
  void OnExitClicked() { Hide(); }
  bool IsOpen() const;

  // A level that is not last bot standing; else one with a spawn target and a waiting room.
  static bool HasEnoughLastBotStandingElementsToPlaytest();
  // A last-bot-standing level, or every configuration beaten (none counts as all).
  static bool AllRequiredDifficultyConfigurationsBeat();
  bool HasCreatedWorkshopItem() const;

  void OnTitleInputChanged();
  void OnDescriptionInputChanged();
  void OnDialogueSelectButtonClicked();
  void OnDialogueTagselected(const std::string& tag);
  void OnPublishToWorkshopPressed();
  void OnRemoveFromWorkshopPressed();
  // Exports the level and reloads the scene for a playtest of the unbeaten
  // configuration the dropdown shows.
  void PlaytestLevelClicked();
  void HideWorkshopAgreementDialog();

 protected:
  void OnDestroy() override;

 private:
  void PopulateFields();
  void refreshUnbeatenDropdown();
  void refreshPublishOrBeatPanel();
  void refreshWorkshopButtons();
  void refreshChecklist();
  void onUpdateCallReturned();
  void onUploadFailedFromSubscriberAgreement();
  static LevelEditorLevelData* currentLevel();

  std::map<int, int> _unbeatenDropdownIndexToDifficultyIndex;
  bool _initializingValues = false;
  bool _hasAddedEventListeners = false;
};
