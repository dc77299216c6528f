/*
 * Keeps a row of HUD icons equal to the number of clones or mind transfers left. Create builds the
 * bar and its three icon templates, Start subscribes Rebuild to the events that announce a change,
 * and OnDestroy takes those subscriptions back. Rebuild keeps no running tally: it clears the old
 * icons and reads the count afresh from the managers, so repeated calls end in the same bar.
 */
#include "flow/CloneUI.h"

#include <string>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "core/PostStartCaller.h"
#include "core/persistence/GameDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "flow/CloneManager.h"
#include "flow/GameModeManager.h"
#include "ui/widgets/UIFactory.h"

namespace {

// Start and OnDestroy both walk this list, so an event added here is subscribed and removed alike.
constexpr const char* kRebuildEvents[] = {GlobalEvents::CloneCreated,
                                          GlobalEvents::CloneDestroyed,
                                          GlobalEvents::PlayerKilled,
                                          GlobalEvents::GameRestarted,
                                          GlobalEvents::ConsciousnessTransfersLeftChanged,
                                          GlobalEvents::NumSharedCoopClonesChanged,
                                          GlobalEvents::CloneCountDecreasedDueToLackOfSpawnPoints};

engine::Template iconTemplate(const char* name, const char* layout) {
  // Copied into a string the lambda owns, because the lambda runs later, when an icon is
  // instantiated.
  const std::string layoutName = layout;
  return engine::Template(name, [layoutName](engine::GameObject& root, const engine::TemplateValues&) {
    auto* rect = root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Image>();
    root.AddComponent<engine::LayoutElement>();
    // Rebuild finds old icons by this component; without it they would stay in the bar and pile
    // up.
    root.AddComponent<CloneUIIcon>();
    UIFactory::ApplyLayout(*rect, layoutName);
  });
}

}  // namespace

CloneUI* CloneUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Rect("CloneUI", parent);
  root->gameObject()->AddComponent<engine::HorizontalLayoutGroup>();
  UIFactory::ApplyLayout(*root, "clone_bar");
  root->gameObject()->AddComponent<PostStartCaller>();
  return UIFactory::Make<CloneUI>(root, [](CloneUI& bar) {
    bar.CloneIconTemplate = iconTemplate("UI/CloneIcon", "clone_icon");
    bar.TeamRevivalTemplate = iconTemplate("UI/TeamRevivalIcon", "team_revival_icon");
    bar.TransferIconTemplate = iconTemplate("UI/TransferIcon", "transfer_icon");
  });
}

void CloneUI::Start() {
  if (_hasAddedEventListeners) return;
  GlobalEventManager* events = GlobalEventManager::Instance();
  // With no event manager the flag stays false, so OnDestroy has nothing to remove.
  if (events == nullptr) return;
  for (const char* name : kRebuildEvents)
    events->AddEventListener(name, GlobalEventManager::Callback::Bind(this, &CloneUI::Rebuild));
  _hasAddedEventListeners = true;
}

void CloneUI::OnDestroy() {
  if (!_hasAddedEventListeners) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    for (const char* name : kRebuildEvents)
      events->RemoveEventListener(name, GlobalEventManager::Callback::Bind(this, &CloneUI::Rebuild));
  _hasAddedEventListeners = false;
}

void CloneUI::Show() {
  gameObject()->SetActive(true);
  Rebuild();
}

// The event subscriptions stay in place while the bar is hidden; Show rebuilds it in any case.
void CloneUI::Hide() { gameObject()->SetActive(false); }

void CloneUI::Rebuild() {
  // The engine removes destroyed icons at the end of the frame; switched off
  // at once, they neither show nor count for a second rebuild in the frame.
  _icons.clear();
  engine::Transform* bar = transform();
  // Walking from the last child keeps the remaining indices valid if one leaves the list. Children
  // without the icon marker are left alone.
  for (int i = bar->childCount() - 1; i >= 0; --i) {
    engine::GameObject* child = bar->GetChild(i)->gameObject();
    if (!child->activeSelf() || child->GetComponent<CloneUIIcon>() == nullptr) continue;
    child->SetActive(false);
    engine::Destroy(child);
  }

  int count = 0;
  const engine::Template* icon = &CloneIconTemplate;
  if (GameModeManager::ConsciousnessTransferToKillerEnabled()) {
    GameDataManager* data = GameDataManager::Instance();
    // A missing manager counts as zero here and in the other branch, which leaves the bar empty.
    count = data != nullptr ? data->GetNumConsciousnessTransfersLeft() : 0;
    icon = &TransferIconTemplate;
  } else {
    const CloneManager* clones = CloneManager::Instance();
    count = clones != nullptr ? clones->GetNumClones() : 0;
    // Team revival changes the picture alone; the number is still the clone count, so 3 clones
    // give three revival icons.
    if (GameModeManager::UsesTeamRevival()) icon = &TeamRevivalTemplate;
  }
  for (int i = 0; i < count; ++i) {
    engine::GameObject* made = engine::Instantiate(*icon);
    made->transform()->SetParent(bar, false);
    _icons.emplace_back(made);
  }
}
