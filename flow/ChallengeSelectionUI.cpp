/*
 * Builds the challenge list screen and runs it in three forms: single-player, public co-op and
 * private co-op. Create makes the widget tree once and hands its parts to the component. Show then
 * stores the form in two flags, rebuilds the entries from the challenge manager and switches on
 * the matching menu. The exit handler reads the co-op flag again to choose which title screen
 * buttons come back, so the flags have to stay as Show left them while the screen is open.
 */
#include "flow/ChallengeSelectionUI.h"

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "flow/ChallengeDisplay.h"
#include "flow/progression/ChallengeManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"
#include "ui/title/TitleScreenUI.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Takes an unset reference without complaint, so a screen with some parts left out still works.
void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

// The text is passed through the translation lookup before it becomes the label, so callers give
// the lookup text and not a finished label.
engine::Button* button(const char* name, engine::RectTransform* parent, const char* text) {
  return UIFactory::MakeButton(name, parent, LocalizationManager::GetTranslatedString(text));
}

}  // namespace

// The whole tree exists before the layout is applied, and the component exists before the
// listeners, because each listener binds to it.
ChallengeSelectionUI* ChallengeSelectionUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("ChallengeSelectionUI", parent);
  UIFactory::Panel("Background", root);
  engine::Button* tab = button("ChallengesTab", root, "Challenges");
  engine::RectTransform* holderRoot = UIFactory::Rect("DisplayHolderRoot", root);
  engine::RectTransform* holder = UIFactory::Rect("DisplayHolder", holderRoot);
  holder->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  engine::RectTransform* single = UIFactory::Rect("SingleplayerMenu", root);
  engine::RectTransform* publicCoop = UIFactory::Rect("PublicCoopMenu", root);
  engine::RectTransform* privateCoop = UIFactory::Rect("PrivateCoopMenu", root);
  engine::Button* joinAny = button("JoinAnyButton", publicCoop, "Join any challenge");
  // Nested in the public co-op menu, so hiding that menu hides this one too, whatever its own
  // active state is.
  engine::RectTransform* undefeated = UIFactory::Rect("JoinUndefeatedChallengeMenu", publicCoop);
  engine::Button* joinUndefeated = button("JoinUndefeatedButton", undefeated, "Join an undefeated challenge");
  std::vector<engine::Button*> exits = {button("ExitButton", single, "Back"), button("ExitButton", publicCoop, "Back"),
                                        button("ExitButton", privateCoop, "Back")};
  UIFactory::ApplyLayout(*root, "challenge_selection");
  ChallengeSelectionUI* screen = UIFactory::Make<ChallengeSelectionUI>(root, [&](ChallengeSelectionUI& s) {
    s.SingleplayerMenu = single->gameObject();
    s.PublicCoopMenu = publicCoop->gameObject();
    s.PrivateCoopMenu = privateCoop->gameObject();
    s.JoinUndefeatedChallengeMenu = undefeated->gameObject();
    s.DisplayHolderRoot = holderRoot->gameObject();
    s.DisplayHolder = holder;
    s.ChallengesTab = tab;
    // Captures nothing, unlike the enclosing lambda, because it is kept and called long after the
    // locals of Create are gone.
    s.DisplayTemplate = [](engine::RectTransform* parent) { return ChallengeDisplay::Create(parent); };
  });
  using Click = engine::Delegate<void()>;
  for (engine::Button* exit : exits)
    exit->onClick.AddListener(Click::Bind(screen, &ChallengeSelectionUI::OnExitButtonClicked));
  joinAny->onClick.AddListener(Click::Bind(screen, &ChallengeSelectionUI::OnJoinAnyCoopGameClicked));
  joinUndefeated->onClick.AddListener(Click::Bind(screen, &ChallengeSelectionUI::OnJoinUndefeatedCoopGameClicked));
  return screen;
}

// The flags are stored first because populateList reads them. Exactly one menu ends up active:
// private co-op wins whenever isPrivateCoop is set, so (true, true) shows only the private menu
// and (true, false) only the public one.
void ChallengeSelectionUI::Show(bool isCoop, bool isPrivateCoop) {
  _isCoop = isCoop;
  _isPrivateCoop = isPrivateCoop;
  gameObject()->SetActive(true);
  populateList();
  setActive(SingleplayerMenu, !isCoop && !isPrivateCoop);
  setActive(PublicCoopMenu, isCoop && !isPrivateCoop);
  setActive(PrivateCoopMenu, isPrivateCoop);
  if (isCoop && !isPrivateCoop) {
    const ChallengeManager* challenges = ChallengeManager::Instance();
    // Without a manager nothing is known about completion, and the undefeated option stays on
    // offer.
    setActive(JoinUndefeatedChallengeMenu, challenges == nullptr || !challenges->HasCompletedAllCoopChallenges());
  }
}

void ChallengeSelectionUI::populateList() {
  setActive(DisplayHolderRoot, true);
  if (ChallengesTab) ChallengesTab->SetInteractable(false);
  if (!DisplayHolder) return;
  // The old entries go at the end of the frame: out of the layout already now.
  const std::vector<engine::Transform*> old = DisplayHolder->children();
  // Walks a copy of the child list, so the loop does not depend on how the holder's own list
  // changes meanwhile.
  for (engine::Transform* child : old) {
    child->gameObject()->SetActive(false);
    engine::Destroy(child->gameObject());
  }
  const ChallengeManager* challenges = ChallengeManager::Instance();
  if (challenges == nullptr || !DisplayTemplate) return;
  ChallengeDisplay* first = nullptr;
  for (const ChallengeDefinition& definition : challenges->GetChallenges(_isCoop)) {
    if (definition.IsHidden) continue;
    ChallengeDisplay* display = DisplayTemplate(DisplayHolder.get());
    if (display == nullptr) continue;
    display->Populate(definition, _isCoop, _isPrivateCoop);
    // Remembers the first entry really made, not the first definition: if definition 0 is hidden,
    // the entry of definition 1 receives the selection below.
    if (first == nullptr) first = display;
  }
  engine::EventSystem* events = engine::EventSystem::current();
  if (first != nullptr && first->PlayButton && events != nullptr)
    events->SetSelectedGameObject(first->PlayButton->gameObject());
}

// Hides before looking for the title screen, so the list closes even if there is none to return
// to. Only the co-op flag decides the way back, so a private co-op screen must be opened with
// isCoop true as well to reach the multiplayer buttons.
void ChallengeSelectionUI::OnExitButtonClicked() {
  Hide();
  GameUIRoot* root = GameUIRoot::Instance();
  if (root == nullptr || !root->TitleScreenUI) return;
  if (_isCoop) {
    root->TitleScreenUI->SetMultiplayerPlayerModeSelectButtonsVisibile(true);
  } else {
    root->TitleScreenUI->SetSinglePlayerModeSelectButtonsVisibile(true);
  }
}

void ChallengeSelectionUI::OnJoinAnyCoopGameClicked() {
  if (const ChallengeManager* challenges = ChallengeManager::Instance())
    challenges->JoinRandomPublicCoopChallenge(false);
}

// Differs from the join-any handler only in the flag passed on.
void ChallengeSelectionUI::OnJoinUndefeatedCoopGameClicked() {
  if (const ChallengeManager* challenges = ChallengeManager::Instance())
    challenges->JoinRandomPublicCoopChallenge(true);
}
