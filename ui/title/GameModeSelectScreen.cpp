/*
 * Builds the mode cards from GameModeData on each Show and moves controller focus between the
 * title, the cards and the sub-screens they open. A click marks its card and runs the card's
 * callback; when SetMainScreenVisible is then called, it remembers the marked card and clears the
 * mark. Showing the box again focuses that card, or the first one if none is remembered. Hide
 * gives focus back to the title item that held it before the cards appeared.
 */
#include "ui/title/GameModeSelectScreen.h"

#include <algorithm>
#include <cctype>

#include "core/GameVersionManager.h"
#include "engine/animation/Animator.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "input/InputManager.h"
#include "online/MultiplayerMatchmakingManager.h"
#include "platform/AnalyticsManager.h"
#include "streaming/TwitchManager.h"
#include "ui/text/LocalizationManager.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/UIColorSwapper.h"

namespace {

// Matches in any letter case and anywhere in the name. The cast to unsigned char matters because
// std::tolower is undefined for negative char values.
bool namesTwitch(const std::string& name) {
  std::string lower = name;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower.find("twitch") != std::string::npos;
}

void selectTarget(engine::GameObject* target) {
  if (InputManager* input = InputManager::Instance()) input->SetControllerSelectTarget(target);
}

}  // namespace

void GameModeCardButton::Awake() {
  if (DescriptionRoot) DescriptionRoot->SetActive(false);
  _animator = GetComponent<engine::Animator>();
}

void GameModeCardButton::Initialize(const GameModeCardData& data) {
  _gameModeData = data;
  if (ButtonLabel) ButtonLabel->SetText(LocalizationManager::GetTranslatedString(data.NameOfMode));
  if (DescriptionLabel) {
    const auto* field = DescriptionLabel->gameObject()->GetComponent<LocalizedTextField>();
    // The description label's own LocalizedTextField, if it has one, supplies the line-break
    // limit; otherwise -1 is passed.
    const int limit = field != nullptr ? field->MaxCharactersPerJapaneseLineBreak : -1;
    DescriptionLabel->SetText(LocalizationManager::GetTranslatedString(data.Description, limit));
  }
  _clickedCallBack = data.ClickedCallback;
  if (data.ThumbnailSprite && ThumbnailImage) ThumbnailImage->SetSprite(data.ThumbnailSprite);
  PlayIdleAnimation();
}

// Also clears the click mark, even when the animator is missing or inactive. SetMainScreenVisible
// must therefore read WasClicked before calling this.
void GameModeCardButton::PlayIdleAnimation() {
  if (_animator && _animator->gameObject()->activeInHierarchy()) _animator->Play("Idle");
  _wasClicked = false;
}

// Serves both pointer hover and controller focus, since OnSelect forwards here. OnPointerExit has
// to undo each change made here: colour index, scale, description and animator flag.
void GameModeCardButton::OnPointerEnter() {
  for (const engine::Ref<UIColorSwapper>& swapper : MouseOverColorSwappers)
    if (swapper) swapper->SetColorIndex(1);
  transform()->SetLocalScale({MouseOverScale, MouseOverScale, MouseOverScale});
  if (DescriptionRoot) DescriptionRoot->SetActive(true);
  if (_animator) _animator->SetBool("IsMouseOverButton", true);
}

void GameModeCardButton::OnPointerExit() {
  for (const engine::Ref<UIColorSwapper>& swapper : MouseOverColorSwappers)
    if (swapper) swapper->SetColorIndex(0);
  transform()->SetLocalScale({1, 1, 1});
  if (DescriptionRoot) DescriptionRoot->SetActive(false);
  if (_animator) _animator->SetBool("IsMouseOverButton", false);
}

void GameModeCardButton::OnPointerDown() {
  // Set before the callback runs, because the callback may hide the card box, and that is when the
  // mark is read.
  _wasClicked = true;
  OnPointerExit();
  // A card without a callback still drops its hover look but neither cancels a quick join nor
  // reports a mode.
  if (!_clickedCallBack) return;
  MultiplayerMatchmakingManager::CancelQuickJoinMatch();
  AnalyticsManager::OnGameModeEnter(_gameModeData.NameOfMode);
  // The callback may start a game that rebuilds this screen: keep a copy.
  const std::function<void()> callback = _clickedCallBack;
  callback();
}

void GameModeSelectScreen::Show() {
  gameObject()->SetActive(true);
  _buttons.clear();
  if (ButtonContainer) {
    // Works on a copy of the child list, because destroying a child immediately changes the
    // container's own list.
    const std::vector<engine::Transform*> children = ButtonContainer->children();
    for (engine::Transform* child : children) engine::DestroyImmediate(child->gameObject());
  }
  // The streamer card shows wherever streamer mode is available (the desktop edition, and phones' PC
  // edition) and its chat manager exists; the other cards follow the console rule.
  if (TwitchManager::Instance() == nullptr || !GameVersionManager::IsStreamerModeAvailable()) {
    // The entries are removed from GameModeData itself, not just skipped for this showing, so they
    // stay out of later showings unless the list is filled again.
    std::erase_if(GameModeData, [](const GameModeCardData& card) { return namesTwitch(card.NameOfMode); });
  }
  for (const GameModeCardData& card : GameModeData) {
    if (GameVersionManager::IsConsoleOrMobileBuild() && card.DisableOnConsoles && !namesTwitch(card.NameOfMode))
      continue;
    if (!ButtonTemplate || !ButtonContainer) break;
    engine::GameObject* copy = engine::Instantiate(*ButtonTemplate->gameObject(), ButtonContainer.get());
    copy->transform()->SetLocalPosition(ButtonTemplate->transform()->localPosition());
    copy->transform()->SetLocalScale({1, 1, 1});
    // The copy has to be active before Initialize, since the idle animation plays only on an
    // object active in the hierarchy.
    copy->SetActive(true);
    auto* button = copy->GetComponent<GameModeCardButton>();
    if (button == nullptr) continue;
    button->Initialize(card);
    _buttons.emplace_back(button);
  }
  SelectDefaultOrLastButton();
}

void GameModeSelectScreen::SelectDefaultOrLastButton() {
  // Records where focus was before it moves to a card. An item already held is kept, so coming
  // back from a sub-screen does not replace the title item with whatever is focused then.
  if (!_previouslySelectedTitleScreenItem) {
    if (const InputManager* input = InputManager::Instance())
      _previouslySelectedTitleScreenItem = input->GetCurrentControllerTarget();
  }
  if (_buttons.empty()) return;
  GameModeCardButton* target = nullptr;
  // A remembered card counts only while it is active and enabled; otherwise the first card takes
  // the focus.
  if (_previouslySelectedMenuItem && _previouslySelectedMenuItem->isActiveAndEnabled()) {
    target = _previouslySelectedMenuItem.get();
  } else {
    target = _buttons.front().get();
  }
  if (target != nullptr) selectTarget(target->gameObject());
  // The remembered card is used once; the next click has to set it again.
  _previouslySelectedMenuItem = nullptr;
}

void GameModeSelectScreen::Hide() {
  gameObject()->SetActive(false);
  _buttons.clear();
  _previouslySelectedMenuItem = nullptr;
  // If the title item is not active now, focus stays where it is and the item is kept for a later
  // Hide.
  if (_previouslySelectedTitleScreenItem && _previouslySelectedTitleScreenItem->activeInHierarchy()) {
    selectTarget(_previouslySelectedTitleScreenItem.get());
    _previouslySelectedTitleScreenItem = nullptr;
  }
}

void GameModeSelectScreen::SetMainScreenVisible(bool visible) {
  // The box is switched first: when showing, the cards must be active again before the idle
  // animation can play and before the remembered card can pass the active check.
  if (MainScreenBox) MainScreenBox->gameObject()->SetActive(visible);
  for (const engine::Ref<GameModeCardButton>& button : _buttons) {
    if (!button) continue;
    // Must come before PlayIdleAnimation, which wipes the mark. On hiding, this captures the
    // clicked card; on showing, the marks are normally already clear and the captured card stands.
    if (button->WasClicked()) _previouslySelectedMenuItem = button;
    button->PlayIdleAnimation();
  }
  if (visible) SelectDefaultOrLastButton();
}
