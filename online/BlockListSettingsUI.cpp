/*
 * Shows the player's block list page by page in a fixed set of slots. Show leads to prepare, which
 * either starts a login and waits for its events or takes the list and fills the first page. Every
 * page change goes through fillPage, which binds entries to slots, sets the page text and buttons
 * and then has linkPageButtons rebuild the controller navigation. Blocking or unblocking someone
 * here leaves _entries as it is, so he keeps his slot until the list is taken again.
 */
#include "online/BlockListSettingsUI.h"

#include <algorithm>
#include <utility>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "input/InputManager.h"
#include "online/BlockUserButton.h"
#include "online/MultiplayerLoginManager.h"
#include "online/PlatformIcon.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/MessageMenu.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

void refreshCursor() {
  if (GameUIRoot* root = GameUIRoot::Instance()) root->RefreshCursorEnabled();
}

// With the default delay of 0 the target is selected through the immediate call; a null target is
// ignored.
void select(engine::GameObject* target, float delaySeconds = 0.0f) {
  InputManager* input = InputManager::Instance();
  if (input == nullptr || target == nullptr) return;
  if (delaySeconds > 0.0f) {
    input->SetControllerSelectTargetDelayedByTime(target, delaySeconds);
  } else {
    input->SetControllerSelectTarget(target);
  }
}

bool usable(const engine::Button* button) { return button != nullptr && button->interactable(); }

// How long a page button that became unusable keeps the selection.
constexpr float kReselectDelay = 0.3f;

}  // namespace

// ---------------------------------------------------------------- slot

BlockListSettingsEntryUI* BlockListSettingsEntryUI::Create(const std::string& name, engine::RectTransform* parent) {
  engine::RectTransform* rect = UIFactory::Rect(name, parent);
  engine::Text* label = UIFactory::Label("UserDisplayNameLabel", rect);
  label->SetSupportRichText(false);  // a player's name shows as typed
  engine::Image* icon = UIFactory::Panel("PlatformIcon", rect);
  ::PlatformIcon* platform = icon->gameObject()->AddComponent<::PlatformIcon>();
  ::BlockUserButton* mute = ::BlockUserButton::Create("BlockUserButton", rect);
  return UIFactory::Make<BlockListSettingsEntryUI>(rect, [&](BlockListSettingsEntryUI& slot) {
    slot.UserDisplayNameLabel = label;
    slot.PlatformIcon = platform;
    slot.BlockUserButton = mute;
  });
}

void BlockListSettingsEntryUI::Initialize(const BlockListEntry& entry) {
  // Kept so that onEntryChanged can find this slot by its player's id.
  BlockListEntryData = entry;
  if (UserDisplayNameLabel) UserDisplayNameLabel->SetText(entry.DisplayName);
  if (BlockUserButton) BlockUserButton->Initialize(entry.PlayfabId, entry.DisplayName, entry.PlatformId);
  if (PlatformIcon) PlatformIcon->Initialize(entry.PlayfabId, entry.PlatformId);
}

// Replaces the handler set before; the button holds one for blocking and one for unblocking.
void BlockListSettingsEntryUI::SetOnBlocked(std::function<void(const BlockListEntry&)> handler) {
  if (BlockUserButton) BlockUserButton->OnUserBlocked = std::move(handler);
}

void BlockListSettingsEntryUI::SetOnUnblocked(std::function<void(const BlockListEntry&)> handler) {
  if (BlockUserButton) BlockUserButton->OnUserUnblocked = std::move(handler);
}

// ---------------------------------------------------------------- page

BlockListSettingsUI* BlockListSettingsUI::Create(engine::RectTransform* parent, int slots) {
  engine::RectTransform* root = UIFactory::Screen("BlockListSettingsUI", parent);
  UIFactory::Panel("Dim", root);
  engine::RectTransform* main = UIFactory::Panel("MainContainer", root)->rectTransform();
  UIFactory::Label("TitleLabel", main, LocalizationManager::GetTranslatedString("Blocked players"));
  engine::RectTransform* list = UIFactory::Rect("BlockedUserListContainer", main);
  // The filled slots stack from the top; empty ones leave no gap.
  auto* stack = list->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  stack->SetChildControlWidth(false);
  stack->SetChildControlHeight(false);
  stack->SetChildForceExpandWidth(false);
  stack->SetChildForceExpandHeight(false);
  // Awake collects its slots from this container's children, so they must be in place before it
  // runs. Their number is the page size.
  for (int i = 0; i < slots; ++i) BlockListSettingsEntryUI::Create("Slot" + std::to_string(i + 1), list);
  engine::Button* previous = UIFactory::MakeButton("PreviousPageButton", main, "<");
  engine::Button* next = UIFactory::MakeButton("NextPageButton", main, ">");
  engine::Text* pages = UIFactory::Label("PageCountText", main);
  engine::Button* close = UIFactory::MakeButton("CloseButton", main, LocalizationManager::GetTranslatedString("Close"));
  engine::Text* spinner = UIFactory::Label("LoadingRotator", root, LocalizationManager::GetTranslatedString("Loading"));
  spinner->gameObject()->SetActive(false);
  UIFactory::ApplyLayout(*root, "block_list_settings");
  BlockListSettingsUI* page = UIFactory::Make<BlockListSettingsUI>(root, [&](BlockListSettingsUI& p) {
    p.LoadingRotator = spinner->gameObject();
    p.MainContainer = main->gameObject();
    p.BlockedUserListContainer = list;
    p.NextPageButton = next;
    p.PreviousPageButton = previous;
    p.pageCountText = pages;
  });
  using Click = engine::Delegate<void()>;
  // These handlers are bound to the page, so they are attached once it has been made.
  next->onClick.AddListener(Click::Bind(page, &BlockListSettingsUI::OnNextPageClicked));
  previous->onClick.AddListener(Click::Bind(page, &BlockListSettingsUI::OnPreviousPageClicked));
  close->onClick.AddListener(Click::Bind(page, &BlockListSettingsUI::Hide));
  return page;
}

void BlockListSettingsUI::Awake() {
  // 1. Every child of the container is a slot.
  if (engine::RectTransform* list = BlockedUserListContainer.get())
    for (int i = 0; i < list->childCount(); ++i)
      if (auto* slot = list->GetChild(i)->gameObject()->GetComponent<BlockListSettingsEntryUI>()) {
        // Tested in the handler, so a slot reporting after the page is gone does nothing. Blocking
        // and unblocking share the handler because both just need the selection and the links
        // refreshed.
        const engine::Ref<BlockListSettingsUI> self(this);
        const auto changed = [self](const BlockListEntry& entry) {
          if (self) self->onEntryChanged(entry);
        };
        slot->SetOnBlocked(changed);
        slot->SetOnUnblocked(changed);
        slot->gameObject()->SetActive(false);
        _UIEntries.emplace_back(slot);
      }
  // Both stay unusable until fillPage knows whether there is a page to turn to.
  for (engine::Button* button : {NextPageButton.get(), PreviousPageButton.get()})
    if (button != nullptr) button->SetInteractable(false);
  if (pageCountText) pageCountText->SetText("");
}

void BlockListSettingsUI::Show() {
  // Matches the first page that prepare fills; the page buttons count on from this value.
  _page = 0;
  gameObject()->SetActive(true);
  refreshCursor();
  if (MainContainer) MainContainer->SetActive(true);
  prepare();
}

// A login under way is not cancelled: the listeners stay until it answers, and the handlers then
// see that the page is inactive. If the page is shown again before that, prepare returns early and
// the same answer fills it.
void BlockListSettingsUI::Hide() {
  gameObject()->SetActive(false);
  refreshCursor();
}

void BlockListSettingsUI::prepare() {
  if (_isBeingInitialized) return;
  if (!MultiplayerLoginManager::IsLoggedIntoPlayfab()) {
    if (LoadingRotator) LoadingRotator->SetActive(true);
    // The flag and the listeners are set before the login is asked for, so that an answer raised
    // during the call itself would still be caught.
    _isBeingInitialized = true;
    listen(true);
    MultiplayerLoginManager::AuthorizeWithPlayfab(false);
    return;
  }
  if (LoadingRotator) LoadingRotator->SetActive(false);
  _entries = MultiplayerLoginManager::GetLocalPlayerBlockList().blockList;
  fillPage(0);
  // Gives a controller a starting point on the first slot. With an empty list the selection stays
  // where it was.
  if (!_entries.empty() && !_UIEntries.empty() && _UIEntries[0] && _UIEntries[0]->BlockUserButton)
    if (engine::Button* first = _UIEntries[0]->BlockUserButton->ActiveButton()) select(first->gameObject());
}

void BlockListSettingsUI::listen(bool on) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // Guards against subscribing twice or removing twice. Both login handlers begin by
  // unsubscribing, so one attempt is answered once.
  if (events == nullptr || _listening == on) return;
  _listening = on;
  const auto success = GlobalEventManager::Callback::Bind(this, &BlockListSettingsUI::onLoginSuccess);
  const auto fail = GlobalEventManager::Callback::Bind(this, &BlockListSettingsUI::onLoginFail);
  if (on) {
    events->AddEventListener(GlobalEvents::PlayfabLoginSuccess, success);
    events->AddEventListener(GlobalEvents::PlayfabLoginFail, fail);
  } else {
    events->RemoveEventListener(GlobalEvents::PlayfabLoginSuccess, success);
    events->RemoveEventListener(GlobalEvents::PlayfabLoginFail, fail);
  }
}

void BlockListSettingsUI::onLoginSuccess() {
  listen(false);
  // Cleared before prepare is called, which would otherwise return at its first test and leave the
  // page unfilled.
  _isBeingInitialized = false;
  if (gameObject()->activeInHierarchy()) prepare();
}

void BlockListSettingsUI::onLoginFail() {
  listen(false);
  _isBeingInitialized = false;
  // A failure that arrives after the page was closed shows no message, but the waiting state has
  // been cleared, so the next Show can try again.
  if (!gameObject()->activeInHierarchy()) return;
  GameUIRoot* root = GameUIRoot::Instance();
  if (root == nullptr || !root->MessageMenu) return;
  MessageMenu::Args args;
  args.Title = LocalizationManager::GetTranslatedString("muteListError");
  args.Description = LocalizationManager::GetTranslatedString("muteListErrorDescription");
  args.ButtonLayout = MessageMenu::ButtonLayout::OkButton;
  // The message may be answered when the page no longer exists, so the reference is tested first.
  // Pressing the button closes the page, which has no list to show.
  const engine::Ref<BlockListSettingsUI> self(this);
  args.OnButtonPressed = [self](MessageMenu::PressedButton) {
    if (self) self->Hide();
  };
  root->MessageMenu->Show(std::move(args));
}

// Pages count from 0. With 8 slots and 19 entries, page 2 covers positions 16 to 23: three slots
// are filled, the other five are hidden, and the text reads "3/3". A hidden slot keeps the data of
// the player it showed last.
void BlockListSettingsUI::fillPage(int page) {
  const int size = static_cast<int>(_UIEntries.size());
  const int count = static_cast<int>(_entries.size());
  for (int i = 0; i < size; ++i) {
    BlockListSettingsEntryUI* slot = _UIEntries[static_cast<std::size_t>(i)].get();
    if (slot == nullptr) continue;
    const int at = page * size + i;
    const bool filled = at < count;
    slot->gameObject()->SetActive(filled);
    if (filled) slot->Initialize(_entries[static_cast<std::size_t>(at)]);
  }
  // Taking 1 off the count keeps a full last page from adding an empty one: 16 entries in 8 slots
  // give 15 / 8 + 1 = 2 pages. An empty list counts as one page, shown as "1/1".
  const int pages = size > 0 ? std::max(count - 1, 0) / size + 1 : 1;
  if (pageCountText) pageCountText->SetText(std::to_string(page + 1) + "/" + std::to_string(pages));
  // Usable just when an entry lies beyond this page: on page 1 of 19 entries in 8 slots, 16 < 19
  // holds; on page 2, 24 < 19 does not.
  if (NextPageButton) NextPageButton->SetInteractable((page + 1) * size < count);
  if (PreviousPageButton) PreviousPageButton->SetInteractable(page > 0);
  // Comes last because it reads which slots are active and which page buttons are usable, both
  // decided above.
  linkPageButtons();
}

// Filled means active, as fillPage leaves it. The index is unsigned, so it is tested before the
// decrement and the loop ends cleanly at 0 or on an empty list.
BlockListSettingsEntryUI* BlockListSettingsUI::lastFilledSlot() const {
  for (std::size_t i = _UIEntries.size(); i-- > 0;)
    if (_UIEntries[i] && _UIEntries[i]->gameObject()->activeSelf()) return _UIEntries[i].get();
  return nullptr;
}

void BlockListSettingsUI::linkPageButtons() {
  // 6. The page buttons lead to each other sideways and up to the last slot's mute button.
  engine::Button* next = NextPageButton.get();
  engine::Button* previous = PreviousPageButton.get();
  const BlockListSettingsEntryUI* last = lastFilledSlot();
  // Null when no slot is filled or the last one has no active button; the page buttons then have
  // nothing above them.
  engine::Button* lastMute = last != nullptr && last->BlockUserButton ? last->BlockUserButton->ActiveButton() : nullptr;
  const engine::EventSystem* events = engine::EventSystem::current();
  const engine::GameObject* selected = events != nullptr ? events->currentSelectedGameObject() : nullptr;
  for (engine::Button* button : {next, previous}) {
    if (button == nullptr) continue;
    engine::Button* other = button == next ? previous : next;
    engine::Navigation nav;
    nav.mode = engine::Navigation::Mode::Explicit;
    nav.selectOnUp = lastMute;
    // Left and right both lead to the other button, so the two work whichever way round they are
    // laid out. An unusable one is not linked.
    if (usable(other)) nav.selectOnLeft = nav.selectOnRight = other;
    button->SetNavigation(nav);
    // A selected page button that has become unusable hands the selection on.
    if (selected == button->gameObject() && !usable(button)) {
      // Turning to the last page makes the next button unusable, so the selection passes to the
      // previous button after the delay. If neither is usable it goes to the last slot's button,
      // and without one it stays.
      engine::Button* target = usable(other) ? other : lastMute;
      if (target != nullptr) select(target->gameObject(), kReselectDelay);
    }
  }
}

// Neither handler checks the range: fillPage makes a button unusable when there is no page on its
// side, which keeps _page valid.
void BlockListSettingsUI::OnNextPageClicked() { fillPage(++_page); }

void BlockListSettingsUI::OnPreviousPageClicked() { fillPage(--_page); }

void BlockListSettingsUI::onEntryChanged(const BlockListEntry& entry) {
  for (const engine::Ref<BlockListSettingsEntryUI>& slot : _UIEntries) {
    // Inactive slots are skipped because they may still hold a player from a page shown earlier.
    if (!slot || !slot->gameObject()->activeSelf() || slot->BlockListEntryData.PlayfabId != entry.PlayfabId) continue;
    if (slot->BlockUserButton)
      if (engine::Button* mute = slot->BlockUserButton->ActiveButton()) select(mute->gameObject());
    engine::Debug::Log("User unblocked {}", entry.DisplayName);
    // The page buttons' upward link points at the last slot's active button, so it is rebuilt when
    // that slot is the one that changed.
    if (slot.get() == lastFilledSlot()) linkPageButtons();
    return;
  }
  engine::Debug::Log("User unblocked {}, but user data not found on the list.", entry.DisplayName);
}
