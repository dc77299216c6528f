#pragma once
// The in-match player list inside the pause menu: one entry per other player
// shown to players, each with its options (report and mute). Entries are
// made from the template as the list first needs them and reused by
// position afterwards; at most one entry has its options open. The list
// rebuilds while shown whenever the players change.

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "online/BlockListMultiplayerEntryUI.h"

class IPlayerInfoState;

class BlockListMultiplayerUI : public engine::Behaviour {
 public:
  // The header over the entries, shown while there is at least one.
  engine::Ref<engine::Text> blockListLabel;
  // Makes one entry under the container.
  std::function<BlockListMultiplayerEntryUI*(engine::RectTransform*)> BlockListEntryTemplate;
  engine::Ref<engine::RectTransform> BlockListEntriesContainer;

  // The list as the pause menu's "PlayerList" panel (laid out by data/ui/block_list_multiplayer.json).
  static BlockListMultiplayerUI* Create(engine::RectTransform* parent);

  void Show();
  void Hide();
  void HideAllOptions();
  bool HasEntryOptionsVisible() const { return !_entriesWithOptions.empty(); }

  // Every entry made so far, in order (shown ones first).
  const std::vector<engine::Ref<BlockListMultiplayerEntryUI>>& Entries() const { return _entries; }
  // A report of that player was sent during this match.
  bool WasReported(const std::string& playfabId) const { return _reportedPlayfabIds.count(playfabId) > 0; }
  void MarkReported(const std::string& playfabId) { _reportedPlayfabIds.insert(playfabId); }

 protected:
  void OnDestroy() override { listen(false); }

 private:
  void listen(bool on);
  void updateUserList();
  void onRecordChanged(IPlayerInfoState*) { updateUserList(); }
  BlockListMultiplayerEntryUI* entryAt(int index);
  void onEntryOptionsVisibilityChanged(BlockListMultiplayerEntryUI& entry, bool visible);

  bool _hasGlobalEventsAttached = false;
  std::vector<engine::Ref<BlockListMultiplayerEntryUI>> _entries;
  std::vector<engine::Ref<BlockListMultiplayerEntryUI>> _entriesWithOptions;
  std::vector<IPlayerInfoState*> _records;
  std::set<std::string> _reportedPlayfabIds;
};
