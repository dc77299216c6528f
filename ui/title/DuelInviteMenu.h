#pragma once
// The match menu of one online mode (duel, last bot standing, endless co-op
// or co-op challenges, chosen by its flags): a random match, creating a
// private match, or joining one by its invite code. Code lookups answer only
// while no later exit or cancel of any of the four menus has passed them.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/GameRequestType.h"

class DuelInviteMenu : public engine::Behaviour {
 public:
  engine::Ref<engine::InputField> DuelInviteCodeField;
  engine::Ref<engine::GameObject> JoinRandomButton;
  engine::Ref<engine::GameObject> CreateMatchButton;
  engine::Ref<engine::GameObject> CancelCodeEntryButton;
  engine::Ref<engine::GameObject> JoinMatchButton;
  engine::Ref<engine::GameObject> JoinOrInviteMenu;
  engine::Ref<engine::GameObject> JoinCodeMenu;
  engine::Ref<engine::Button> GoButton;
  engine::Ref<engine::Text> GoButtonText;
  engine::Ref<engine::GameObject> PrivateGameButton;
  engine::Ref<engine::GameObject> PrivateGameRoot;
  bool IsLastBotStanding = false;
  bool IsCoop = false;
  bool IsPrivateOnly = false;
  bool IsChallengeCoop = false;

  // Shared by the four menus: a lookup answers only while the ignored id is
  // below the current one.
  static inline int _currentCallbackID = 0;
  static inline int _ignoreCallbackID = -1;

  // One menu with both pages, laid out by data/ui/match_menu.json.
  static DuelInviteMenu* Create(const char* name, engine::RectTransform* parent, bool lastBotStanding, bool coop,
                                bool challengeCoop);

  void Show();
  void Hide();
  void OnExitButtonClicked();
  void HandleEscPauseOrCancel(bool uiCancelDown);
  void OnPrivateGameClicked();
  void OnPlayRandom1v1Clicked();
  void OnCreateInvite1v1Clicked();
  void OnJoin1v1Clicked();
  void OnPlayInvite1v1Clicked();
  void OnCancelInvite1v1Clicked();
  void OnGoInvite1v1Clicked();
  void ShowInviteText();
  void HideInviteText();
  void ShowFullOnInviteButton();
  void ShowNotFoundOnInviteButton();

 private:
  GameRequestType randomRequest() const;
  GameRequestType createRequest() const;
  GameRequestType joinRequest() const;
  void openChallengeList(bool privateCoop);
  void showOnGoButton(const std::string& text);
  engine::Routine matchErrorThenGo();
  void focus(engine::GameObject* target) const;

  engine::RoutineHandle _inviteFullRoutine;
};
