/*
 * Runs the menu from which a multiplayer match is started at random, created as a private one or
 * joined by code. The mode flags given to Create pick the request type, so one class serves duel,
 * last bot standing, co-op and challenge co-op. It has two pages, the choice of match and the code
 * entry, of which one is active at a time. A code lookup is answered later through callbacks, and
 * two counters tell them whether it was called off: going starts a new number, while leaving or
 * cancelling marks the current number as ignored.
 */
#include "ui/title/DuelInviteMenu.h"

#include <algorithm>
#include <cctype>

#include "core/persistence/ExperimentalBranchManager.h"
#include "flow/ChallengeSelectionUI.h"
#include "input/InputManager.h"
#include "online/CustomMatchmakerClientAPI.h"
#include "online/GameRequest.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"
#include "ui/text/LocalizedStrings.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/title/GameModeSelectScreen.h"
#include "ui/title/TitleScreenUI.h"
#include "ui/widgets/UIFactory.h"

namespace {

using Click = engine::Delegate<void()>;
// The go button's resting text. Show and matchErrorThenGo restore it after the button has been
// used for status messages.
constexpr const char* kGo = "Go!";

// The key becomes both the first text and the localization ID. The go button isn't made this way,
// because this menu writes its text itself.
engine::Button* localizedButton(const std::string& name, engine::RectTransform* parent, const std::string& key) {
  engine::Button* button = UIFactory::MakeButton(name, parent, key);
  UIFactory::FindLabel(button->gameObject())->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = key;
  return button;
}

// Null when there is no UI root or the root has no title screen, so callers test a single pointer.
TitleScreenUI* titleScreen() {
  GameUIRoot* root = GameUIRoot::Instance();
  return root != nullptr ? root->TitleScreenUI.get() : nullptr;
}

// Brings a typed code into one form: " ab12 " becomes "AB12", and a text of nothing but white
// space becomes empty.
std::string upperTrimmed(std::string code) {
  // The character is taken as unsigned because std::toupper is undefined for negative values,
  // which a plain char can hold.
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  const auto first = code.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = code.find_last_not_of(" \t\r\n");
  return code.substr(first, last - first + 1);
}

}  // namespace

DuelInviteMenu* DuelInviteMenu::Create(const char* name, engine::RectTransform* parent, bool lastBotStanding, bool coop,
                                       bool challengeCoop) {
  engine::RectTransform* root = UIFactory::Screen(name, parent);
  UIFactory::Panel("Background", root);
  engine::RectTransform* first = UIFactory::Rect("JoinOrInviteMenu", root);
  engine::Button* random = localizedButton("JoinRandomButton", first, "Quick match");
  engine::Button* privateGame = localizedButton("PrivateGameButton", first, "Private match");
  engine::RectTransform* privateRoot = UIFactory::Rect("PrivateGameRoot", first);
  engine::Button* create = localizedButton("CreateMatchButton", privateRoot, "Create match");
  engine::Button* join = localizedButton("JoinMatchButton", privateRoot, "Join with code");
  engine::Button* exit = localizedButton("ExitButton", first, "Back");
  engine::RectTransform* codePage = UIFactory::Rect("JoinCodeMenu", root);
  engine::RectTransform* fieldRect = UIFactory::Panel("InviteCodeField", codePage)->rectTransform();
  engine::Text* fieldText = UIFactory::Label("Text", fieldRect);
  fieldText->SetSupportRichText(false);
  auto* field = fieldRect->gameObject()->AddComponent<engine::InputField>();
  field->SetTextComponent(fieldText);
  // Counts the characters as typed, before upperTrimmed removes any spaces.
  field->SetCharacterLimit(12);
  engine::Button* go = UIFactory::MakeButton("GoButton", codePage, kGo);
  engine::Button* cancel = localizedButton("CancelCodeEntryButton", codePage, "Cancel");
  UIFactory::ApplyLayout(*root, "match_menu");
  // The menu keeps the objects it later switches or focuses; the mode flags are stored here and
  // read when a request is made.
  DuelInviteMenu* menu = UIFactory::Make<DuelInviteMenu>(root, [&](DuelInviteMenu& m) {
    m.DuelInviteCodeField = field;
    // In challenge co-op the reference stays null, though the button itself exists and is bound
    // below. Show then gives the first focus to the create button.
    m.JoinRandomButton = challengeCoop ? nullptr : random->gameObject();
    m.CreateMatchButton = create->gameObject();
    m.CancelCodeEntryButton = cancel->gameObject();
    m.JoinMatchButton = join->gameObject();
    m.JoinOrInviteMenu = first->gameObject();
    m.JoinCodeMenu = codePage->gameObject();
    m.GoButton = go;
    m.GoButtonText = UIFactory::FindLabel(go->gameObject());
    m.PrivateGameButton = privateGame->gameObject();
    m.PrivateGameRoot = privateRoot->gameObject();
    m.IsLastBotStanding = lastBotStanding;
    m.IsCoop = coop;
    m.IsChallengeCoop = challengeCoop;
  });
  random->onClick.AddListener(Click::Bind(menu, &DuelInviteMenu::OnPlayRandom1v1Clicked));
  privateGame->onClick.AddListener(Click::Bind(menu, &DuelInviteMenu::OnPrivateGameClicked));
  create->onClick.AddListener(Click::Bind(menu, &DuelInviteMenu::OnCreateInvite1v1Clicked));
  join->onClick.AddListener(Click::Bind(menu, &DuelInviteMenu::OnJoin1v1Clicked));
  exit->onClick.AddListener(Click::Bind(menu, &DuelInviteMenu::OnExitButtonClicked));
  go->onClick.AddListener(Click::Bind(menu, &DuelInviteMenu::OnGoInvite1v1Clicked));
  cancel->onClick.AddListener(Click::Bind(menu, &DuelInviteMenu::OnCancelInvite1v1Clicked));
  return menu;
}

// Accepts a null target and a missing input manager, so callers can pass their references
// unchecked.
void DuelInviteMenu::focus(engine::GameObject* target) const {
  if (InputManager* input = InputManager::Instance(); input != nullptr && target != nullptr)
    input->SetControllerSelectTarget(target);
}

// Puts the menu back to its first page with a usable go button, whatever state the previous visit
// ended in.
void DuelInviteMenu::Show() {
  gameObject()->SetActive(true);
  if (GoButton) GoButton->SetInteractable(true);
  focus(JoinRandomButton ? JoinRandomButton.get() : CreateMatchButton.get());
  if (DuelInviteCodeField) DuelInviteCodeField->SetContentType(engine::InputField::ContentType::Alphanumeric);
  // The private-match button and the group it opens stand in for each other. A private-only menu
  // starts with the group open; otherwise the button is shown and the group waits for
  // OnPrivateGameClicked.
  if (IsPrivateOnly) {
    if (PrivateGameRoot) PrivateGameRoot->SetActive(true);
  } else if (PrivateGameButton) {
    PrivateGameButton->SetActive(true);
    if (PrivateGameRoot) PrivateGameRoot->SetActive(false);
  }
  if (JoinOrInviteMenu) JoinOrInviteMenu->SetActive(true);
  if (JoinCodeMenu) JoinCodeMenu->SetActive(false);
  if (GoButtonText) GoButtonText->SetText(kGo);
}

void DuelInviteMenu::Hide() {
  gameObject()->SetActive(false);
  if (GoButton) GoButton->SetInteractable(true);
  // Ends a running private search, so it doesn't go on behind a closed menu. openChallengeList
  // gets the same effect by calling Hide.
  MultiplayerMatchmakingManager::matchmaking20Private.StopSearching(false);
}

void DuelInviteMenu::OnExitButtonClicked() {
  // Calls off a pending lookup: if its number is 1, the ignored number goes from 0 to 1, and the
  // callbacks' test "ignored < current" no longer holds.
  _ignoreCallbackID = _currentCallbackID;
  Hide();
  if (TitleScreenUI* title = titleScreen(); title != nullptr && title->MultiplayerModeSelectScreen)
    title->MultiplayerModeSelectScreen->SetMainScreenVisible(true);
}

// Cancel on the code page goes back one step to the first page. In any other case, including a
// pause press on the code page without cancel, the whole menu is left.
void DuelInviteMenu::HandleEscPauseOrCancel(bool uiCancelDown) {
  if (JoinCodeMenu && JoinCodeMenu->activeInHierarchy() && uiCancelDown)
    OnCancelInvite1v1Clicked();
  else
    OnExitButtonClicked();
}

void DuelInviteMenu::OnPrivateGameClicked() {
  if (PrivateGameButton) PrivateGameButton->SetActive(false);
  if (PrivateGameRoot) PrivateGameRoot->SetActive(true);
  // The button that had been pressed is now hidden, so controller selection moves to one that is
  // visible.
  focus(CreateMatchButton.get());
}

void DuelInviteMenu::OnJoin1v1Clicked() {
  if (JoinOrInviteMenu) JoinOrInviteMenu->SetActive(false);
  if (JoinCodeMenu) JoinCodeMenu->SetActive(true);
  // Focus goes to the cancel button, which gives a controller a way back from the code page.
  focus(CancelCodeEntryButton.get());
}

void DuelInviteMenu::OnPlayInvite1v1Clicked() {
  if (JoinOrInviteMenu) JoinOrInviteMenu->SetActive(true);
  if (JoinCodeMenu) JoinCodeMenu->SetActive(false);
  focus(CancelCodeEntryButton.get());
}

void DuelInviteMenu::OnCancelInvite1v1Clicked() {
  // The number is marked before the search is stopped, so a late answer to the lookup doesn't join
  // a match after the player has backed out.
  _ignoreCallbackID = _currentCallbackID;
  if (JoinOrInviteMenu) JoinOrInviteMenu->SetActive(true);
  if (JoinCodeMenu) JoinCodeMenu->SetActive(false);
  // Makes sure the go button can be pressed when the code page is opened again.
  if (GoButton) GoButton->SetInteractable(true);
  MultiplayerMatchmakingManager::matchmaking20Private.StopSearching(true);
  // Returns to the button that opened the code page, which is visible again by now.
  focus(JoinMatchButton.get());
}

void DuelInviteMenu::ShowInviteText() {
  // Standard accepts more than the alphanumeric type that Show sets; the next Show puts that type
  // back.
  if (DuelInviteCodeField) DuelInviteCodeField->SetContentType(engine::InputField::ContentType::Standard);
}

void DuelInviteMenu::HideInviteText() {
  // The password type masks the characters on screen, while the field's text is still what the go
  // button reads.
  if (DuelInviteCodeField) DuelInviteCodeField->SetContentType(engine::InputField::ContentType::Password);
}

// Challenge co-op has no case here or in createRequest, since both click handlers send it to the
// challenge list before a request is built.
GameRequestType DuelInviteMenu::randomRequest() const {
  if (IsLastBotStanding) return GameRequestType::RandomBattleRoyale;
  if (IsCoop) return GameRequestType::RandomEndlessCoop;
  return GameRequestType::RandomDuel;
}

GameRequestType DuelInviteMenu::createRequest() const {
  if (IsLastBotStanding) return GameRequestType::BattleRoyaleInviteCodeCreate;
  if (IsCoop) return GameRequestType::CoopInviteCodeCreate;
  return GameRequestType::DuelInviteCodeCreate;
}

// Joining by code doesn't pass through the challenge list, so challenge co-op needs its own type
// here. It is tested first, so it wins even where the co-op flag is set as well.
GameRequestType DuelInviteMenu::joinRequest() const {
  if (IsChallengeCoop) return GameRequestType::CoopChallengeInviteJoin;
  if (IsCoop) return GameRequestType::CoopInviteCodeJoin;
  if (IsLastBotStanding) return GameRequestType::BattleRoyaleInviteCodeJoin;
  return GameRequestType::DuelInviteCodeJoin;
}

// The list opens before this menu closes, and the menu closes even if there is no list to show.
// The flag tells the list whether the match is to be private.
void DuelInviteMenu::openChallengeList(bool privateCoop) {
  TitleScreenUI* title = titleScreen();
  if (title != nullptr && title->ChallengeSeclectionUI) title->ChallengeSeclectionUI->Show(true, privateCoop);
  Hide();
}

void DuelInviteMenu::OnPlayRandom1v1Clicked() {
  if (IsChallengeCoop) {
    openChallengeList(false);
    return;
  }
  const ExperimentalBranchManager* branch = ExperimentalBranchManager::Instance();
  // With this branch setting on, a private search still running is stopped before the public one
  // begins.
  if (branch != nullptr && branch->UseGameye) MultiplayerMatchmakingManager::matchmaking20Private.StopSearching(false);
  GameRequest request;
  request.GameType = randomRequest();
  MultiplayerMatchmakingManager::FindAndJoinMatch(request);
}

void DuelInviteMenu::OnCreateInvite1v1Clicked() {
  if (IsChallengeCoop) {
    openChallengeList(true);
    return;
  }
  GameRequest request;
  request.GameType = createRequest();
  MultiplayerMatchmakingManager::FindAndJoinMatch(request);
}

// Looks a code up first and connects when the answer arrives, unlike the random and create
// buttons, which hand their request straight to the matchmaking manager.
void DuelInviteMenu::OnGoInvite1v1Clicked() {
  // An empty field or a missing login ends the click before the text, the counter or the
  // matchmaking state has been touched.
  if (!DuelInviteCodeField || DuelInviteCodeField->text().empty() || !MultiplayerLoginManager::_isLoggedinToPlayfab)
    return;
  if (GoButtonText) GoButtonText->SetText(LocalizationManager::GetTranslatedString("Checking..."));
  const std::string code = upperTrimmed(DuelInviteCodeField->text());
  // Raised before the lookup is sent, so its answer counts as wanted: after a cancel has left both
  // numbers at 1, the next go makes it 1 < 2.
  ++_currentCallbackID;
  GameRequest request;
  request.InviteCodeToJoin = code;
  request.GameType = joinRequest();
  request.Exclusivity = MultiplayerMatchmakingManager::GetExclusivePlatformAsync();
  MultiplayerMatchmakingManager::ResetMatchmakingStartTime();
  CustomMatchmakeRequest lookup;
  lookup.Request = request;
  // The answer may come after the menu has been destroyed. The callbacks hold this reference and
  // test it for null, where a captured this would dangle.
  const engine::Ref<DuelInviteMenu> self(this);
  CustomMatchmakerClientAPI::FindMatch(
      lookup,
      [self, request](const CustomMatchmakeResult& result) {
        // Needs the counters but not the menu, so a match that was found is still joined if the
        // menu object is gone by then.
        if (_ignoreCallbackID < _currentCallbackID) {
          MultiplayerMatchmakingManager::ConnectToExternalMatchmakeResult(result, request);
          return;
        }
        if (DuelInviteMenu* menu = self.get(); menu != nullptr && menu->GoButtonText)
          menu->GoButtonText->SetText(LocalizationManager::GetTranslatedString("Found!"));
      },
      [self](const CustomMatchmakerError& error) {
        DuelInviteMenu* menu = self.get();
        // An error has nowhere to appear without the menu, and one from a lookup that was called
        // off is of no interest any more.
        if (menu == nullptr || _ignoreCallbackID >= _currentCallbackID) return;
        switch (error.Type) {
          case CustomMatchmakerErrorType::InviteCodeNotFound: menu->ShowNotFoundOnInviteButton(); break;
          case CustomMatchmakerErrorType::InviteMatchFull: menu->ShowFullOnInviteButton(); break;
          // Every other error type shares one general message.
          default: menu->showOnGoButton(LocalizedStrings::MATCH_ERROR()); break;
        }
      });
}

void DuelInviteMenu::ShowFullOnInviteButton() { showOnGoButton(LocalizedStrings::FULL()); }

void DuelInviteMenu::ShowNotFoundOnInviteButton() { showOnGoButton(LocalizedStrings::NOT_FOUND()); }

void DuelInviteMenu::showOnGoButton(const std::string& text) {
  // Restarts the display time for the new message. If one message appears at 0 seconds and another
  // at 2, the first routine would otherwise reset the text at 3, after the second had been up for
  // just one second.
  if (_inviteFullRoutine != engine::RoutineHandle{}) StopRoutine(_inviteFullRoutine);
  if (GoButtonText) GoButtonText->SetText(text);
  _inviteFullRoutine = StartRoutine(matchErrorThenGo());
}

engine::Routine DuelInviteMenu::matchErrorThenGo() {
  // Three seconds of real time, so the message doesn't depend on the game's time scale.
  co_await engine::Wait::RealSeconds(3.0f);
  if (GoButtonText) GoButtonText->SetText(kGo);
  // An empty handle tells showOnGoButton that no routine is waiting, so it doesn't try to stop one
  // that has ended.
  _inviteFullRoutine = engine::RoutineHandle{};
}
