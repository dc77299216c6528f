#pragma once
// The in-match panel of a private match while it waits for players: the
// match's invite code (hidden until the player asks to see it, from the first
// showing on), copying it with a short confirmation on the copy buttons, the
// mode's custom-game settings panel and its own pause button for when the
// touch controls show none. It hides itself once the match leaves its
// waiting stage.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class Multiplayer1v1CustomGameSettingsPanel;
class BattleRoyaleCustomGameSettingsPanel;
class MultiplayerCoopCustomGameSettingsPanel;
class CoopChallengesCustomGameSettingsPanel;

class MultiplayerInviteCodeUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> ShowInviteCodeButton;
  engine::Ref<engine::Button> DuelCopyCodeButton;
  engine::Ref<engine::Text> CopyButtonText;
  engine::Ref<engine::Button> BattleRoyalCopyCodeButton;
  engine::Ref<engine::Text> BattleRoyalCopyButtonText;
  engine::Ref<engine::Text> InviteCodeText;
  engine::Ref<engine::Text> InviteCodeTextBR;
  float TimeToSayCopiedFor = 2.0f;
  engine::Ref<engine::Button> EscMenuButton;
  engine::Ref<Multiplayer1v1CustomGameSettingsPanel> SettingsPanel;
  engine::Ref<BattleRoyaleCustomGameSettingsPanel> BattleRoyaleSettingsPanel;
  engine::Ref<MultiplayerCoopCustomGameSettingsPanel> CoopSettingsPanel;
  engine::Ref<CoopChallengesCustomGameSettingsPanel> CoopChallengeSettingsPanel;
  engine::Ref<engine::GameObject> BattleRoyalePanel;
  engine::Ref<engine::GameObject> BattleRoyaleCopyCodeButton;
  engine::Ref<engine::GameObject> DuelPanel;
  engine::Ref<engine::CanvasGroup> InteractionCanvasGroup;

  // The panel with both layouts and the four settings panels, from
  // data/ui/invite_code_panel.json.
  static MultiplayerInviteCodeUI* Create(engine::RectTransform* parent);

  void ShowWithCode(const std::string& inviteCode, bool showSettings);
  void Hide();
  void ResetSelectedButton();
  bool ShouldEnableMouseCursor() const;
  void OnShowInviteCodeClicked();
  void CopyInviteCodeClicked();
  void EscMenuButton_OnClick();
  void OnEscMenuStateChange(bool open);

  bool HasAddedEventListeners() const { return _hasAddedEventListeners; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void resetCopyButtonLabels();
  void setCopyButtonLabels(const std::string& text);
  void refreshUIVisibility();
  void refreshCopyButtonVisibility();
  engine::Routine sayCopied();
  engine::Routine enableCopyButtonsAtEndOfFrame();

  bool _hasAddedEventListeners = false;
};
