#pragma once
// The page of blocked players, opened from the settings: a copy of the local
// block list taken when the page prepares, shown a page of slots at a time
// with the mute button of each, so a player can be unblocked (and blocked
// again while the page stays open). Without a backend login the page logs in
// first behind its spinner, and a failed login tells the player and closes.

#include <functional>
#include <string>
#include <vector>

#include "core/persistence/records/BlockListData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class BlockUserButton;
class PlatformIcon;

// One slot of the page: a blocked player's name, platform and mute button.
class BlockListSettingsEntryUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> UserDisplayNameLabel;
  engine::Ref<::PlatformIcon> PlatformIcon;
  engine::Ref<::BlockUserButton> BlockUserButton;
  BlockListEntry BlockListEntryData;

  static BlockListSettingsEntryUI* Create(const std::string& name, engine::RectTransform* parent);
  void Initialize(const BlockListEntry& entry);
  // The handlers go onto the mute button's blocked and unblocked events.
  void SetOnBlocked(std::function<void(const BlockListEntry&)> handler);
  void SetOnUnblocked(std::function<void(const BlockListEntry&)> handler);
};

class BlockListSettingsUI : public engine::Behaviour {
 public:
  static constexpr const char* BLOCK_LIST_KEY = "BlockList";

  engine::Ref<engine::GameObject> LoadingRotator;
  engine::Ref<engine::GameObject> MainContainer;
  engine::Ref<engine::RectTransform> BlockedUserListContainer;
  engine::Ref<engine::Button> NextPageButton;
  engine::Ref<engine::Button> PreviousPageButton;
  engine::Ref<engine::Text> pageCountText;

  // The page, hidden, with `slots` slots (laid out by data/ui/block_list_settings.json).
  static BlockListSettingsUI* Create(engine::RectTransform* parent, int slots = 5);

  void Show();
  void Hide();
  void OnNextPageClicked();
  void OnPreviousPageClicked();

  int Page() const { return _page; }
  const std::vector<engine::Ref<BlockListSettingsEntryUI>>& Slots() const { return _UIEntries; }

 protected:
  void Awake() override;
  void OnDestroy() override { listen(false); }

 private:
  void prepare();
  void fillPage(int page);
  void linkPageButtons();
  void onLoginSuccess();
  void onLoginFail();
  void listen(bool on);
  void onEntryChanged(const BlockListEntry& entry);
  BlockListSettingsEntryUI* lastFilledSlot() const;

  bool _isBeingInitialized = false;
  bool _listening = false;
  std::vector<engine::Ref<BlockListSettingsEntryUI>> _UIEntries;
  std::vector<BlockListEntry> _entries;
  int _page = 0;
};
