#pragma once
// The full-screen upgrade menu: the catalogue drawn as a radial tree of icons,
// each joined by a line to the upgrade it requires, with the player's skill
// points in a box and an exit button. It opens in the normal form (the
// station, online modes), the story-cutscene form (choosing for the escaped
// humans), the configuration form (the challenge editor) and the
// random-selection form (the menu picks the upgrades itself). Held by the UI
// root as one of its screens; built in code, its look from
// data/ui/upgrade_menu.json and its tree's angles, radii and random-selection
// timings from data/ui/upgrade_menu_tree.json.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Animator;
class Image;
class RectTransform;
class Text;
class UILayout;
}  // namespace engine

class UpgradeDescription;
class UpgradeUIIcon;
class UpgradeUITooltip;

class UpgradeUI : public engine::Behaviour, public engine::ICancelHandler {
 public:
  // Layout, degrees.
  float RotationOffset = 90.0f;
  float StoryTreeAngleOffset = 0.0f;
  float HackyHammerHiddenCompensationAngle = 0.0f;
  float HackySpearHiddenCompensationAngle = 0.0f;
  float ChildAngle = 30.0f;
  float ConsumablesChildAngle = 30.0f;
  float Consumables3PlusChildAngle = 25.0f;
  // Layout, UI units.
  float FirstCircleRadius = 150.0f;
  float Chapter3RadiusDelta = 0.0f;
  float UpgradeLevelRadius = 95.0f;
  float ConsumablesBranchRadius = 150.0f;
  float Consumables3PlusChildRadius = 110.0f;
  // The burst shown on a purchase: seconds before it goes.
  float UpgradeVFXLifetime = 1.0f;
  engine::Ref<engine::RectTransform> CenterContainer;
  engine::Ref<engine::RectTransform> IconContainer;
  engine::Ref<UpgradeUITooltip> UpgradeTooltip;
  engine::Ref<engine::Text> AvailableUpgradesLabel;
  engine::Ref<engine::Animator> AvailableBoxAnimator;
  engine::Ref<engine::GameObject> ExitButton;
  engine::Ref<engine::Text> ExitText;
  engine::Ref<engine::Text> TitleText;
  engine::Ref<engine::Image> UpgradeUIBackground;
  engine::Vector2 NormalOffset{0.0f, 0.0f};
  engine::Vector2 StoryCutsceneOffset{0.0f, 0.0f};
  engine::Ref<engine::GameObject> StoryCutsceneBG;
  engine::Ref<engine::RectTransform> StoryCutsceneAvailableBoxLocation;
  engine::Ref<engine::Text> StoryModeHumanLabel;
  engine::Ref<engine::GameObject> StoryBackButton;
  engine::Ref<engine::Text> StoryConfirmButtonLabel;
  // Random selection.
  float WaitBeforeRandomSelection = 1.0f;
  float WaitBetweenRandomDisplays = 0.1f;
  float WaitAfterRandomDisplays = 1.0f;
  int NumRandomUpgradesToConsider = 12;
  float ChanceToRandomlySelectClone = 0.3f;
  float ChanceToRandomlySelectTeamRevive = 0.3f;
  // The icon that a first touch selected.
  engine::Ref<UpgradeUIIcon> FocusedUpgradeIcon;

  // Builds the menu (hidden) under the parent, from the game's layout files.
  static UpgradeUI* Create(engine::RectTransform* parent);

  void Show(bool challengeUpgradeConfigMode = false, bool isStoryCutsceneMode = false,
            bool isMultiplayerSelection = false);
  void Hide();
  void OnExitButtonClicked();
  void OnCancelButtonClicked() { Hide(); }
  void OnCancel(engine::BaseEventData& eventData) override;
  // The UI root's cancel chain: acts as the exit button while it is shown.
  void HideIfExitButtonActive();
  void OnResetButtonClicked();
  void OnConfirmButtonClicked();
  void OnStoryBackButtonClicked();
  void ShowToolip(UpgradeUIIcon* icon);
  void HideTooltip();
  void CreateUpgradedVFX(const engine::Vector2& anchoredPosition);

  bool IsVisible() const;
  bool IsInRandomSelectionMode() const { return _isInRandomSelectionMode; }
  bool IsInCutSceneMode() const { return _isInStoryCutsceneMode; }
  bool IsAuthoringChallengeUpgrades() const { return _authoringChallengeUpgrades; }
  bool IsExitButtonShown() const;
  float GetScreenFractionVisible() const;
  const std::vector<engine::Ref<UpgradeUIIcon>>& GetIcons() const { return _icons; }
  UpgradeUIIcon* GetIcon(const UpgradeDescription* upgrade) const;
  // Lays the tree out again (at every Show).
  void PopulateIcons();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void createChildIcons(UpgradeDescription* root, const engine::Vector2& position, float angle, float angleIncrement,
                        int level);
  engine::Image* createLine(const engine::Vector2& from, float angleRadians, float length);
  UpgradeUIIcon* createIcon(const engine::Vector2& position);
  void refreshLabel();
  void onAvailableSkillPointsChanged();
  void onAwaitingConfirmationChanged();
  void onUpgradeConfirmationChanged();
  void closeAfterCoopRandomDelay();
  bool anyIconBuyableNow() const;
  void buyableIcons(std::vector<UpgradeUIIcon*>& into) const;
  int localPoints() const;
  void playBox(const char* state);
  engine::Routine randomSelection();

  std::vector<engine::Ref<UpgradeUIIcon>> _icons;
  // Icons and lines of earlier rebuilds, hidden, for the next one to take up
  // again (making them anew is most of the cost of opening the menu).
  std::vector<engine::Ref<UpgradeUIIcon>> _iconPool;
  std::vector<engine::Ref<UpgradeUIIcon>> _configIconPool;
  std::vector<engine::Ref<engine::Image>> _linePool;
  std::vector<engine::Ref<engine::Image>> _lines;
  bool _isInRandomSelectionMode = false;
  bool _authoringChallengeUpgrades = false;
  bool _isInStoryCutsceneMode = false;
  engine::Ref<engine::GameObject> _placeholderObject;
  engine::Ref<UpgradeDescription> _emptyUpgradeDescriptionForConsumablesBranch;
  engine::Vector2 _availableBoxOriginalPosition;
  engine::Ref<engine::RectTransform> _availableBox;
  engine::Ref<engine::GameObject> _resetButton;
  engine::RoutineHandle _randomRoutine;
  bool _hasSubscribed = false;
  // Kept across rebuilds so that opening the menu reads no file.
  std::vector<UpgradeDescription*> _children;
  std::shared_ptr<const engine::UILayout> _iconLayout;
  std::shared_ptr<const engine::UILayout> _configIconLayout;
  std::shared_ptr<const engine::UILayout> _lineLayout;
};

// The HUD label that reminds the player of unspent points before a round.
class UpgradeAvailableText : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> Label;

  void Refresh();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onLiftStartedUp();
  bool _hasSubscribed = false;

 public:
  // The label (hidden) under the HUD's parent, from data/ui/upgrade_available_text.json.
  static UpgradeAvailableText* Create(engine::RectTransform* parent);
};
