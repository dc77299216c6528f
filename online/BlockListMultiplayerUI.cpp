/*
 * Keeps the in-match rows in step with the players in the session. Show subscribes to the player
 * events and rebuilds, and each such event rebuilds again until Hide or destruction unsubscribes.
 * A rebuild filters the player records, numbers those that remain and fills the row at each
 * number, making rows as needed and hiding the surplus. Rows report opening and closing through a
 * callback, which keeps _entriesWithOptions down to one open row at most.
 */
#include "online/BlockListMultiplayerUI.h"

#include <algorithm>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/ui/LayoutGroup.h"
#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerLoginManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/MultiplayerPlayerInfoState.h"
#include "ui/text/LocalizationManager.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/UIFactory.h"

BlockListMultiplayerUI* BlockListMultiplayerUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* panel = UIFactory::Panel("PlayerList", parent)->rectTransform();
  engine::Text* header =
      UIFactory::Label("BlockListLabel", panel, LocalizationManager::GetTranslatedString("blockListTitle"));
  header->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = "blockListTitle";
  engine::RectTransform* container = UIFactory::Rect("BlockListEntriesContainer", panel);
  auto* stack = container->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  stack->SetChildControlWidth(true);
  stack->SetChildControlHeight(false);
  stack->SetChildForceExpandWidth(true);
  stack->SetChildForceExpandHeight(false);
  UIFactory::ApplyLayout(*panel, "block_list_multiplayer");
  // Stays hidden until a rebuild has counted at least one other player.
  header->gameObject()->SetActive(false);
  return UIFactory::Make<BlockListMultiplayerUI>(panel, [&](BlockListMultiplayerUI& list) {
    list.blockListLabel = header;
    list.BlockListEntriesContainer = container;
    list.BlockListEntryTemplate = [](engine::RectTransform* under) {
      return BlockListMultiplayerEntryUI::Create("BlockListEntry", under);
    };
  });
}

void BlockListMultiplayerUI::Show() {
  gameObject()->SetActive(true);
  listen(true);
  updateUserList();
}

void BlockListMultiplayerUI::Hide() {
  HideAllOptions();
  listen(false);
  gameObject()->SetActive(false);
}

void BlockListMultiplayerUI::HideAllOptions() {
  // Closing an entry takes it off the remembered list, so walk a copy.
  const std::vector<engine::Ref<BlockListMultiplayerEntryUI>> open = _entriesWithOptions;
  for (const engine::Ref<BlockListMultiplayerEntryUI>& entry : open)
    if (entry) entry->HideOptions();
  // Live entries have removed themselves through their callback by now. References to destroyed
  // entries cannot, and would keep HasEntryOptionsVisible true.
  std::erase_if(_entriesWithOptions, [](const auto& entry) { return !entry; });
}

void BlockListMultiplayerUI::listen(bool on) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  // The flag makes repeated calls harmless: a second Show does not subscribe twice, and
  // destruction after Hide removes nothing again. Both branches below must name the same events
  // and callbacks.
  if (events == nullptr || _hasGlobalEventsAttached == on) return;
  _hasGlobalEventsAttached = on;
  const auto rebuild = GlobalEventManager::Callback::Bind(this, &BlockListMultiplayerUI::updateUserList);
  const auto rebuildFor =
      GlobalEventManager::TypedCallback<IPlayerInfoState*>::Bind(this, &BlockListMultiplayerUI::onRecordChanged);
  constexpr const char* kRecordEvents[] = {GlobalEvents::MultiplayerPlayerInfoStateAttached,
                                           GlobalEvents::MultiplayerPlayerInfoStateDetached};
  if (on) {
    events->AddEventListener(GlobalEvents::NumMultiplayerPlayersChanged, rebuild);
    for (const char* name : kRecordEvents) events->AddEventListener<IPlayerInfoState*>(name, rebuildFor);
  } else {
    events->RemoveEventListener(GlobalEvents::NumMultiplayerPlayersChanged, rebuild);
    for (const char* name : kRecordEvents) events->RemoveEventListener<IPlayerInfoState*>(name, rebuildFor);
  }
}

// Makes every missing entry up to the index: with one entry present, index 2 creates two more.
// Destroyed entries are dropped first, which moves later ones down. Null when the template or
// container is unset or the template makes nothing.
BlockListMultiplayerEntryUI* BlockListMultiplayerUI::entryAt(int index) {
  std::erase_if(_entries, [](const auto& entry) { return !entry; });
  while (static_cast<int>(_entries.size()) <= index) {
    if (!BlockListEntryTemplate || !BlockListEntriesContainer) return nullptr;
    BlockListMultiplayerEntryUI* made = BlockListEntryTemplate(BlockListEntriesContainer.get());
    if (made == nullptr) return nullptr;
    // Set before the entry is first initialized, since Initialize asks the list whether the player
    // was already reported.
    made->SetList(this);
    const engine::Ref<BlockListMultiplayerUI> self(this);
    made->OnOptionsVisibilityChanged = [self](BlockListMultiplayerEntryUI& entry, bool visible) {
      if (self) self->onEntryOptionsVisibilityChanged(entry, visible);
    };
    _entries.emplace_back(made);
  }
  return _entries[static_cast<std::size_t>(index)].get();
}

void BlockListMultiplayerUI::updateUserList() {
  MultiplayerPlayerInfoManager::GetAllPlayerInfoStates(_records);
  const std::string& local = MultiplayerLoginManager::GetLocalPlayFabID();
  int listed = 0;
  for (const IPlayerInfoState* record : _records) {
    // Skipped records use up no position. Of three records with the local player second, the
    // others get rows 0 and 1.
    if (MultiplayerPlayerInfoManager::IsDetached(*record) ||
        !MultiplayerPlayerInfoState::ShouldBeVisibleToPlayers(*record) || record->PlayFabID() == local)
      continue;
    // The entry is the one counted when the name was asked for, whenever it arrives.
    const int index = listed++;
    const std::string playfabId = record->PlayFabID();
    const int platformId = record->PlatformID();
    MultiplayerPlayerInfoManager::TryGetDisplayName(playfabId, [&](const std::string* name) {
      if (name == nullptr) return;
      BlockListMultiplayerEntryUI* entry = entryAt(index);
      if (entry == nullptr) return;
      entry->gameObject()->SetActive(true);
      entry->Initialize(*name, playfabId, platformId);
    });
  }
  if (blockListLabel) blockListLabel->gameObject()->SetActive(listed > 0);
  // Rows past the count are surplus: with four made and two players listed, rows 2 and 3 go.
  // Closing them here changes _entriesWithOptions through the callback but not _entries, so the
  // loop's indices hold.
  for (std::size_t i = static_cast<std::size_t>(listed); i < _entries.size(); ++i) {
    BlockListMultiplayerEntryUI* entry = _entries[i].get();
    if (entry == nullptr) continue;
    // Closed before it is hidden, so that the callback takes it off the open list. Any slide left
    // over is reset by Initialize when the row is used again.
    if (entry->OptionsVisible()) entry->HideOptions();
    entry->gameObject()->SetActive(false);
  }
}

void BlockListMultiplayerUI::onEntryOptionsVisibilityChanged(BlockListMultiplayerEntryUI& entry, bool visible) {
  const auto same = [&entry](const engine::Ref<BlockListMultiplayerEntryUI>& e) { return e.get() == &entry; };
  if (visible) {
    // Opening one entry's options closes every other's.
    std::erase_if(_entriesWithOptions, same);
    // The opened entry was taken off the list just above, or this call would close it too. Each
    // entry closed here calls back into this method with false and removes itself.
    HideAllOptions();
    _entriesWithOptions.emplace_back(&entry);
  } else {
    std::erase_if(_entriesWithOptions, same);
  }
}
