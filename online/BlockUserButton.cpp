/*
 * Shows a player's mute state from the local block list and turns a confirmed click into a change
 * of that list. Initialize stores the player and picks the face to show. Both faces lead to
 * OnClicked, which looks the player up again and opens the dialog; the answer runs confirm, which
 * edits the list, swaps the face and only then tells the listener. The list is held by
 * MultiplayerLoginManager and searched by PlayFab id, so the button keeps no mute flag of its own.
 */
#include "online/BlockUserButton.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "input/InputManager.h"
#include "online/MultiplayerLoginManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/root/MessageMenu.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

std::string translated(const char* key) { return LocalizationManager::GetTranslatedString(key); }

// "… {0} …" with the player's name.
std::string withName(const char* key, const std::string& name) {
  std::string text = translated(key);
  // Only the first {0} is replaced, three characters long: "Mute {0}?" with Ann gives "Mute Ann?".
  // A text without it comes back unchanged.
  const std::size_t at = text.find("{0}");
  if (at != std::string::npos) text.replace(at, 3, name);
  return text;
}

void select(engine::Button* button) {
  if (InputManager* input = InputManager::Instance(); input != nullptr && button != nullptr)
    input->SetControllerSelectTarget(button->gameObject());
}

}  // namespace

BlockUserButton* BlockUserButton::Create(const std::string& name, engine::RectTransform* parent) {
  engine::RectTransform* rect = UIFactory::Rect(name, parent);
  // The object names run opposite to the captions: this face shows while the player is muted, so
  // it offers Unmute.
  engine::Button* blocked = UIFactory::MakeButton("BlockUserButton", rect, translated("Unmute"));
  engine::Button* unblocked = UIFactory::MakeButton("UnblockUserButton", rect, translated("Mute"));
  blocked->gameObject()->SetActive(false);
  unblocked->gameObject()->SetActive(false);
  BlockUserButton* button = UIFactory::Make<BlockUserButton>(rect, [&](BlockUserButton& b) {
    b._blockUserButton = blocked;
    b._unblockUserButton = unblocked;
  });
  using Click = engine::Delegate<void()>;
  // Bound last because the handler needs the finished component. Both faces share it, since the
  // list and not the pressed face decides what a click does.
  blocked->onClick.AddListener(Click::Bind(button, &BlockUserButton::OnClicked));
  unblocked->onClick.AddListener(Click::Bind(button, &BlockUserButton::OnClicked));
  return button;
}

void BlockUserButton::showFace(bool blocked) {
  if (_blockUserButton) _blockUserButton->gameObject()->SetActive(blocked);
  if (_unblockUserButton) _unblockUserButton->gameObject()->SetActive(!blocked);
  // Kept in step with the visible face, so a select call after showFace lands on a button that is
  // showing.
  _activeButton = blocked ? _blockUserButton.get() : _unblockUserButton.get();
}

void BlockUserButton::Initialize(const std::string& playfabId, const std::string& userDisplayName, int platformId) {
  if (playfabId == MultiplayerLoginManager::GetLocalPlayFabID()) {
    if (_blockUserButton) _blockUserButton->gameObject()->SetActive(false);
    if (_unblockUserButton) _unblockUserButton->gameObject()->SetActive(false);
    _activeButton = nullptr;
    gameObject()->SetActive(false);
    return;
  }
  // Brings the button back if an earlier call hid it for the local player.
  gameObject()->SetActive(true);
  _playfabId = playfabId;
  _userDisplayName = userDisplayName;
  _platformId = platformId;
  const auto& list = MultiplayerLoginManager::GetLocalPlayerBlockList().blockList;
  showFace(std::any_of(list.begin(), list.end(), [&](const BlockListEntry& e) { return e.PlayfabId == playfabId; }));
}

void BlockUserButton::OnClicked() {
  if (_playfabId.empty()) return;
  const auto& list = MultiplayerLoginManager::GetLocalPlayerBlockList().blockList;
  // This answer travels with the dialog, so its wording and the action taken agree even if the
  // list changes while it is open.
  const bool blocked =
      std::any_of(list.begin(), list.end(), [&](const BlockListEntry& e) { return e.PlayfabId == _playfabId; });
  select(_activeButton.get());  // the selection comes back here after the dialog
  GameUIRoot* root = GameUIRoot::Instance();
  MessageMenu* dialog = root != nullptr ? root->MessageMenu.get() : nullptr;
  if (dialog == nullptr) return;
  const char* const prefix = blocked ? "unmute user " : "mute user ";
  const auto key = [prefix](const char* part) { return std::string(prefix) + part; };
  MessageMenu::Args args;
  args.Title = withName(key("title").c_str(), _userDisplayName);
  args.Description = translated(key("message").c_str());
  args.ButtonLayout = MessageMenu::ButtonLayout::EnableDisableButtons;
  args.LeftButtonText = translated(key("cancel").c_str());
  args.RightButtonText = translated(key("confirm").c_str());
  const engine::Ref<BlockUserButton> self(this);
  args.OnButtonPressed = [self, blocked](MessageMenu::PressedButton pressed) {
    if (self && pressed == MessageMenu::PressedButton::Disable) self->confirm(blocked);
  };
  dialog->Show(std::move(args));
}

void BlockUserButton::confirm(bool blocked) {
  auto& list = MultiplayerLoginManager::GetLocalPlayerBlockList().blockList;
  BlockListEntry entry;
  if (blocked) {
    const auto found =
        std::find_if(list.begin(), list.end(), [&](const BlockListEntry& e) { return e.PlayfabId == _playfabId; });
    // The player may have left the list since the click; then nothing is changed, uploaded or
    // told.
    if (found == list.end()) return;
    // Copied before the erase, which invalidates the iterator, because the listener still needs
    // the entry.
    entry = *found;
    list.erase(found);
  } else {
    entry.PlayfabId = _playfabId;
    entry.DisplayName = _userDisplayName;
    entry.PlatformId = _platformId;
    list.push_back(entry);
  }
  showFace(!blocked);
  select(_activeButton.get());
  MultiplayerLoginManager::UpdateLocalPlayerBlockList(false, 3);
  const auto& told = blocked ? OnUserUnblocked : OnUserBlocked;
  if (told) told(entry);
}
