/*
 * Shows both duel players' names, pings and clone icons, and breaks an icon when a clone is lost.
 * RefreshShouldBeVisible decides from progress, input and running animations, and SetVisible
 * carries that out, listens for clone and ping events and fills the labels. A rising clone count
 * rebuilds the icons at once. A falling one only starts a timer, and Update breaks the icon when
 * the timer runs out. The two players share all this code through per-player icon lists, targets
 * and timers.
 */
#include "modes/PlayerStatusPanel1v1.h"

#include <algorithm>
#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/Time.h"
#include "engine/net/NetSession.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "input/ControllerInputHandler.h"
#include "input/PlayerInputController.h"
#include "modes/GameFlow1v1Manager.h"
#include "modes/MatchManagerParts.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/UIFactory.h"

using Plain = engine::Delegate<void()>;

namespace {

constexpr int StatusAction = PlayerInputController::InputMapCustomActions::ActionID_PlayerStatPanel;

// A dedicated match server shows no screens; a single player's local server does.
bool isDedicatedServer() { return engine::net::Network::IsServer() && !engine::net::Network::IsSinglePlayer(); }

// The two duel players' records, the higher team first; empty unless there are exactly two.
std::vector<const IPlayerInfoState*> sortedPair() {
  std::vector<const IPlayerInfoState*> records;
  for (const std::string& id : MultiplayerPlayerInfoManager::GetPlayFabIDs())
    if (const IPlayerInfoState* record = MultiplayerPlayerInfoManager::GetPlayerInfoState(id))
      records.push_back(record);
  // While a player is missing the result is empty, and callers then leave the panel as it is. With
  // exactly two records, callers may index 0 and 1 without checking.
  if (records.size() != 2) return {};
  // The order decides which player gets the first set of labels and icons. For equal teams the
  // stable sort keeps the order of the ids.
  std::stable_sort(records.begin(), records.end(), [](const IPlayerInfoState* a, const IPlayerInfoState* b) {
    return a->TeamIndex() > b->TeamIndex();
  });
  return records;
}

engine::Template iconTemplate(const char* name, const char* layout, bool falls) {
  // Copied into a string because the builder below runs later, at each instantiation, and should
  // not depend on the caller's pointer.
  const std::string layoutName = layout;
  return engine::Template(name, [layoutName, falls](engine::GameObject& root, const engine::TemplateValues&) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    // The icons are decoration and must not catch clicks meant for something else.
    root.AddComponent<engine::Image>()->SetRaycastTarget(false);
    root.AddComponent<engine::LayoutElement>();
    // Only the shards fall. The ranges give each piece its own start speed and spin, to either
    // side.
    if (falls) {
      auto* shard = root.AddComponent<FallingUIElement>();
      shard->StartVelocityX = MinMaxRange{-160.0f, 160.0f};
      shard->StartVelocityY = MinMaxRange{120.0f, 320.0f};
      shard->StartAngularVelocity = MinMaxRange{-360.0f, 360.0f};
    }
    UIFactory::ApplyLayout(*rect, layoutName);
  });
}

// Built on first use and kept until the program ends, so the panel can hold a plain pointer to it.
// The shard templates work the same way.
const engine::Template& cloneIcon() {
  static const engine::Template icon = iconTemplate("UI/DuelCloneIcon", "duel_clone_icon", false);
  return icon;
}
const engine::Template& shard(int index) {
  static const engine::Template left = iconTemplate("UI/DuelCloneShardLeft", "duel_clone_shard_left", true);
  static const engine::Template right = iconTemplate("UI/DuelCloneShardRight", "duel_clone_shard_right", true);
  // Index 0 is the left piece; any other index gives the right one.
  return index == 0 ? left : right;
}

}  // namespace

PlayerStatusPanel1v1* PlayerStatusPanel1v1::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Panel("PlayerStatusPanel", parent)->rectTransform();
  engine::Text* name1 = UIFactory::Label("PlayerName1", root);
  engine::Text* name2 = UIFactory::Label("PlayerName2", root);
  engine::Text* ping1 = UIFactory::Label("PlayerPing1", root);
  engine::Text* ping2 = UIFactory::Label("PlayerPing2", root);
  engine::RectTransform* holder1 = UIFactory::Rect("CloneIcons1", root);
  engine::RectTransform* holder2 = UIFactory::Rect("CloneIcons2", root);
  for (engine::RectTransform* holder : {holder1, holder2})
    holder->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  root->gameObject()->SetActive(false);
  return UIFactory::Make<PlayerStatusPanel1v1>(root, [&](PlayerStatusPanel1v1& p) {
    p.PlayerNamelabel1 = name1;
    p.PlayerNamelabel2 = name2;
    p.PlayerPing1 = ping1;
    p.PlayerPing2 = ping2;
    p.CloneIconHolder1 = holder1;
    p.CloneIconHolder2 = holder2;
    // The templates are shared and not owned by the panel.
    p.CloneIconTemplate = &cloneIcon();
    p.ShatteredCloneTemplates = {&shard(0), &shard(1)};
  });
}

void PlayerStatusPanel1v1::Awake() {
  if (const auto* rect = gameObject()->GetComponent<engine::RectTransform>())
    _visiblePosition = rect->anchoredPosition();
}

void PlayerStatusPanel1v1::OnDestroy() { listen(false); }

void PlayerStatusPanel1v1::ShowForGameIntro() {
  _timeBeforeHidePanel = InitialShowTime;
  RefreshShouldBeVisible();
}

// The panel has two grounds to be up. During upgrade selection or a clone loss it shows without
// any input. During the fight or after the end it shows only while the status action is held and
// no upgrade or escape menu is open. The first case must be tested first, as the menu check would
// otherwise hide the panel while upgrades are chosen.
void PlayerStatusPanel1v1::RefreshShouldBeVisible() {
  const GameFlow1v1Manager* duel = GameFlow1v1Manager::Instance();
  const MatchProgress1v1 progress = duel != nullptr ? duel->GetProgress() : MatchProgress1v1::NotStarted;
  const bool attached = duel != nullptr && duel->state != nullptr;
  if ((attached && progress == MatchProgress1v1::SelectingUpgrades) || cloneLossAnimationInProgress()) {
    SetVisible(true);
    return;
  }
  const bool fightOrEnd =
      attached && (progress == MatchProgress1v1::Fighting || progress == MatchProgress1v1::MatchSettled);
  SetVisible(fightOrEnd && ControllerInputHandler::GetButton(0, StatusAction, StatusAction) &&
             !GameUIRoot::IsUpgradeOrEscapeMenuEnabled());
}

// Safe to repeat: listen and the active check do nothing when the state is already right, while a
// visible panel gets its values filled again each time. A dedicated server never starts to listen.
void PlayerStatusPanel1v1::SetVisible(bool visible) {
  if (!visible) {
    listen(false);
  } else if (!engine::net::Network::IsServer() || engine::net::Network::IsSinglePlayer()) {
    listen(true);
  }
  if (gameObject()->activeSelf() != visible) gameObject()->SetActive(visible);
  if (visible) fillValues();
}

// The flag keeps each listener single. Clone events update just the icons, while ping events run
// fillValues, which covers names, icons and pings.
void PlayerStatusPanel1v1::listen(bool on) {
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr || _hasAddedEventListeners == on) return;
  _hasAddedEventListeners = on;
  matchmanagers::Hear(*events, on, GlobalEvents::MultiplayerClonesUpdated,
                      Plain::Bind(this, &PlayerStatusPanel1v1::refreshClonesCount));
  matchmanagers::Hear(*events, on, GlobalEvents::MultiplayerPingUpdated,
                      Plain::Bind(this, &PlayerStatusPanel1v1::fillValues));
}

void PlayerStatusPanel1v1::fillValues() {
  if (isDedicatedServer()) return;
  const std::vector<const IPlayerInfoState*> records = sortedPair();
  // Without a full pair the labels keep their last values.
  if (records.empty()) return;
  refreshClonesCount();
  engine::Text* names[2] = {PlayerNamelabel1.get(), PlayerNamelabel2.get()};
  for (int i = 0; i < 2; ++i)
    if (names[i] != nullptr) names[i]->SetText(MultiplayerPlayerInfoManager::SafeDisplayName(*records[i]));
  fillPing(PlayerPing1.get(), records[0]->Ping(), _shownPing1);
  fillPing(PlayerPing2.get(), records[1]->Ping(), _shownPing2);
}

// Text and colour are set together and only when the number changes. A ping of 99 still takes the
// first colour, 100 to 999 the second, and 1000 or more the third.
void PlayerStatusPanel1v1::fillPing(engine::Text* label, int ping, int& shown) {
  if (label == nullptr || ping == shown) return;
  shown = ping;
  label->SetText(LocalizationManager::GetTranslatedString("Ping:") + " " + std::to_string(ping));
  label->SetColor(ping <= 99 ? PingUnder100 : (ping <= 999 ? PingUnder1000 : PingOver1000));
}

void PlayerStatusPanel1v1::refreshClonesCount() {
  const std::vector<const IPlayerInfoState*> records = sortedPair();
  if (records.empty()) return;
  // The targets are stored because updateShatter compares against them later, when the timer runs
  // out.
  _targetNumClonesToDisplay1 = records[0]->NumClones();
  _targetNumClonesToDisplay2 = records[1]->NumClones();
  refreshHolder(CloneIconHolder1.get(), _icons1, _targetNumClonesToDisplay1, _timeOfClone1Refresh);
  refreshHolder(CloneIconHolder2.get(), _icons2, _targetNumClonesToDisplay2, _timeOfClone2Refresh);
}

// Brings one player's icons to the target count. Going from 1 to 3 clears the holder and makes
// three new icons. Going from 3 to 2 removes nothing here and only sets the time at which
// updateShatter may break one.
void PlayerStatusPanel1v1::refreshHolder(engine::RectTransform* holder,
                                         std::vector<engine::Ref<engine::GameObject>>& icons, int target,
                                         float& timer) {
  // Icons destroyed elsewhere leave empty references, which would make the count too high.
  std::erase_if(icons, [](const engine::Ref<engine::GameObject>& icon) { return !icon; });
  const int held = static_cast<int>(icons.size());
  if (held > target) {
    timer = engine::Time::time() + WaitBeforeShatterClone;
    return;
  }
  if (held == target || holder == nullptr || CloneIconTemplate == nullptr) return;
  for (const engine::Ref<engine::GameObject>& icon : icons) engine::Destroy(icon.get());
  icons.clear();
  for (int i = 0; i < target; ++i) {
    engine::GameObject* icon = engine::Instantiate(*CloneIconTemplate);
    icon->transform()->SetParent(holder, false);
    icon->transform()->SetLocalScale(engine::Vector3::one());
    icons.emplace_back(icon);
  }
}

// Breaks at most one icon each time the timer runs out. With 4 icons and a target of 2, one breaks
// and 3 remain; the next refreshClonesCount finds 3 above 2 and sets the timer again.
void PlayerStatusPanel1v1::updateShatter(std::vector<engine::Ref<engine::GameObject>>& icons, int target, float& timer,
                                         float now) {
  if (timer <= 0.0f || now < timer) return;
  // Cleared before the count is checked, so the timer is used up even when the clones have come
  // back and nothing needs to break.
  timer = -1.0f;
  std::erase_if(icons, [](const engine::Ref<engine::GameObject>& icon) { return !icon; });
  if (static_cast<int>(icons.size()) <= target) return;
  engine::GameObject* last = icons.back().get();
  // The shards go under the panel's parent, so the holder's layout group does not arrange them and
  // hiding the panel does not hide them.
  engine::Transform* parent = transform()->parent();
  for (const engine::Template* piece : ShatteredCloneTemplates) {
    if (piece == nullptr) continue;
    engine::GameObject* made = engine::Instantiate(*piece);
    made->transform()->SetParent(parent, false);
    // The position is read from the icon, so the icon may be destroyed only after the pieces are
    // placed.
    made->transform()->SetPosition(last->transform()->position());
    // Each piece removes itself after three seconds; no list keeps track of it.
    engine::Destroy(made, 3.0f);
  }
  engine::Destroy(last);
  icons.pop_back();
}

// Holder 1 means the first player, any other number the second. Empty references are skipped, not
// erased, as the method is const.
int PlayerStatusPanel1v1::GetNumCloneIcons(int holder) const {
  const auto& icons = holder == 1 ? _icons1 : _icons2;
  return static_cast<int>(std::count_if(icons.begin(), icons.end(), [](const auto& icon) { return bool(icon); }));
}

void PlayerStatusPanel1v1::Update() {
  // A value of zero or less means no countdown. Setting it to -1 on expiry makes the refresh run
  // once, not in every later frame.
  if (_timeBeforeHidePanel > 0.0f) {
    _timeBeforeHidePanel -= engine::Time::deltaTime();
    if (_timeBeforeHidePanel <= 0.0f) {
      _timeBeforeHidePanel = -1.0f;
      RefreshShouldBeVisible();
    }
  }
  // With neither timer running there is nothing to break and no reason to decide on visibility
  // again.
  if (_timeOfClone1Refresh <= 0.0f && _timeOfClone2Refresh <= 0.0f) return;
  const float now = engine::Time::time();
  updateShatter(_icons1, _targetNumClonesToDisplay1, _timeOfClone1Refresh, now);
  updateShatter(_icons2, _targetNumClonesToDisplay2, _timeOfClone2Refresh, now);
  // A clone loss may have been the only thing keeping the panel up, so once it is over the normal
  // rules decide again.
  if (!cloneLossAnimationInProgress()) RefreshShouldBeVisible();
}
