/*
 * Turns the list of active emotes into pages of clickable icons and drives the slide animations
 * around them. Show and the next-page button both end in refreshIcons, which cuts one page out of
 * the manager's list and rebuilds the icons only when the page or the language differs, or when
 * forced. A click travels from the icon through its callback to onIconClicked, which asks the
 * manager for the emote and slides the grid in. _currentPage lasts across showings, while
 * _isActive follows the two slide methods and not the visibility of the object.
 */
#include "modes/EmoteSelectionGridUI.h"

#include <algorithm>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "input/TouchControlsUI.h"
#include "modes/EmoteManager.h"
#include "robots/Character.h"
#include "ui/text/LocalizationManager.h"
#include "ui/widgets/UIFactory.h"

namespace {
using KilledCallback = GlobalEventManager::TypedCallback<Character*>;
}  // namespace

// The managers are kept as plain pointers that this class does not own. The other methods fall
// back to EmoteManager::Instance() when no emote manager was given.
void EmoteSelectionGridUI::Initialize(InputManager* inputManager, EmoteManager* emoteManager,
                                      TouchControlsUI* touchControls) {
  _inputManager = inputManager;
  _emoteManager = emoteManager;
  _touchControls = touchControls;
}

void EmoteSelectionGridUI::Show() {
  const TouchControlsUI* touch = _touchControls.get();
  // Leaving here keeps the grid's visibility as it was, and neither icons nor listeners are
  // touched.
  if (touch == nullptr || !touch->gameObject()->activeInHierarchy() || !touch->IsRobotControlsActive()) return;
  gameObject()->SetActive(true);
  refreshIcons(false);
  // Show can run many times but must register once. The flag is set only after an event manager
  // was found, so a Show that came too early is made good by the next one. The listener stays
  // registered while the grid is hidden.
  if (_listenersAdded) return;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    events->AddEventListener<Character*>(GlobalEvents::CharacterKilled,
                                         KilledCallback::Bind(this, &EmoteSelectionGridUI::onCharacterKilled));
    _listenersAdded = true;
  }
}

void EmoteSelectionGridUI::Hide() { gameObject()->SetActive(false); }

void EmoteSelectionGridUI::OnDestroy() {
  if (!_listenersAdded) return;
  // The removal binds the same object and method as Show did, which is how the entry is
  // identified.
  if (GlobalEventManager* events = GlobalEventManager::Instance())
    events->RemoveEventListener<Character*>(GlobalEvents::CharacterKilled,
                                            KilledCallback::Bind(this, &EmoteSelectionGridUI::onCharacterKilled));
  _listenersAdded = false;
}

void EmoteSelectionGridUI::onCharacterKilled(Character* killed) {
  if (killed != nullptr && killed->IsMainPlayer()) Hide();
}

void EmoteSelectionGridUI::SlideOut() {
  if (AnimationPlayer) AnimationPlayer->Play("EmoteSelectionGrid_SlideOut");
  _isActive = true;
}

void EmoteSelectionGridUI::SlideIn() {
  if (AnimationPlayer) AnimationPlayer->Play("EmoteSelectionGrid_SlideIn");
  _isActive = false;
}

void EmoteSelectionGridUI::OnSlideButtonClicked() {
  if (_isActive) {
    SlideIn();
  } else {
    SlideOut();
  }
}

void EmoteSelectionGridUI::OnNextPageClicked() {
  const EmoteManager* emotes = _emoteManager != nullptr ? _emoteManager : EmoteManager::Instance();
  const int count = emotes != nullptr ? static_cast<int>(emotes->GetActiveEmoteDefinitions().size()) : 0;
  const int perPage = std::max(EmotesPerPage, 1);
  // Division rounded up: 17 emotes at 8 a page give (17 + 7) / 8 = 3 pages, so the index runs 0,
  // 1, 2 and back to 0. With no emotes there are 0 pages, the comparison with -1 fails and the
  // index is 0. perPage is at least 1, which keeps the divisor from being zero.
  const int pages = (count + perPage - 1) / perPage;
  _currentPage = _currentPage < pages - 1 ? _currentPage + 1 : 0;
  // Forced, so the icons are rebuilt even when the next page equals the current one, as with a
  // single page.
  refreshIcons(true);
}

void EmoteSelectionGridUI::refreshIcons(bool force) {
  const EmoteManager* emotes = _emoteManager != nullptr ? _emoteManager : EmoteManager::Instance();
  const std::vector<const EmoteDefinition*> active =
      emotes != nullptr ? emotes->GetActiveEmoteDefinitions() : std::vector<const EmoteDefinition*>();
  const int perPage = std::max(EmotesPerPage, 1);
  // Both bounds are clamped to the list because it may have shrunk since the page was chosen. On
  // page index 2 with 10 emotes and 8 a page, first is min(10, 16) = 10 and end is 10, which gives
  // an empty page instead of iterators beyond the end.
  const std::size_t first = std::min(active.size(), static_cast<std::size_t>(_currentPage * perPage));
  const std::size_t end = std::min(active.size(), first + static_cast<std::size_t>(perPage));
  const std::vector<const EmoteDefinition*> page(active.begin() + static_cast<std::ptrdiff_t>(first),
                                                 active.begin() + static_cast<std::ptrdiff_t>(end));
  const LocalizationManager* localization = LocalizationManager::Instance();
  const std::string language = localization != nullptr ? localization->GetCurrentLanguageCode() : std::string();
  // The language is compared separately because ShowOtherEmotes looks at ids only, while each
  // label got its text when its icon was initialised.
  if (!force && !_icons.empty() && !EmoteSelectionUIItem::ShowOtherEmotes(_icons, page) &&
      language == _iconsBuiltForLanguage)
    return;
  _iconsBuiltForLanguage = language;
  _icons.clear();
  if (engine::Transform* parent = IconParent.get())
    while (parent->childCount() > 0) {
      // Detaching the child lowers childCount at once, so the loop ends no matter when Destroy
      // takes effect.
      engine::GameObject* child = parent->GetChild(parent->childCount() - 1)->gameObject();
      child->transform()->SetParent(nullptr, false);
      engine::Destroy(child);
    }
  const engine::Template& icon = IconTemplate.valid() ? IconTemplate : EmoteSelectionUIItem::MakeTemplate();
  for (const EmoteDefinition* emote : page) {
    engine::GameObject* object = engine::Instantiate(icon, IconParent.get());
    auto* item = object != nullptr ? object->GetComponent<EmoteSelectionUIItem>() : nullptr;
    // A skipped object leaves fewer icons than the page has emotes, so the next refresh sees a
    // difference and builds again.
    if (item == nullptr) continue;
    item->Initialize(emote, 0.0f);
    // The callback captures this grid, so an icon must not be clicked after the grid is gone.
    // Create puts the icons' parent under the grid's own root.
    item->SetIconClickedCallback([this](EmoteSelectionUIItem* clicked) { onIconClicked(clicked); });
    item->SetTextVisible(false);
    _icons.emplace_back(item);
  }
}

void EmoteSelectionGridUI::onIconClicked(EmoteSelectionUIItem* icon) {
  const EmoteManager* emotes = _emoteManager != nullptr ? _emoteManager : EmoteManager::Instance();
  // A locked emote does not get this far through a click, because the item refuses it before
  // calling back. The grid slides in whether or not an emote was asked for.
  if (emotes != nullptr && icon != nullptr) emotes->TriggerEmoteForLocalPlayer(icon->GetEmoteDefinition());
  SlideIn();
}

EmoteSelectionGridUI* EmoteSelectionGridUI::Create(const std::string& name, engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Stretched(name, parent);
  engine::RectTransform* icons = UIFactory::Rect("Icons", root);
  engine::Button* slide = UIFactory::MakeButton("SlideButton", root, "");
  engine::Button* next = UIFactory::MakeButton("NextPageButton", root, ">");
  // Two columns of icons, a page at a time.
  auto* cells = icons->gameObject()->AddComponent<engine::GridLayoutGroup>();
  cells->SetCellSize(engine::Vector2(80.0f, 80.0f));
  cells->SetSpacing(engine::Vector2(12.0f, 12.0f));
  cells->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
  // With the default of 8 emotes a page, two columns make four rows.
  cells->SetConstraintCount(2);
  UIFactory::ApplyLayout(*root, "emote_grid");
  EmoteSelectionGridUI* grid = UIFactory::Make<EmoteSelectionGridUI>(root, [&](EmoteSelectionGridUI& g) {
    g.IconParent = icons;
    g.SlideButton = slide;
    g.NextPageButton = next;
    g.AnimationPlayer = root->gameObject()->AddComponent<engine::Animator>();
  });
  using Click = engine::Delegate<void()>;
  // The handlers are bound last because they need the finished grid as their target. IconTemplate
  // is not set here, so refreshIcons uses the item's shared template.
  slide->onClick.AddListener(Click::Bind(grid, &EmoteSelectionGridUI::OnSlideButtonClicked));
  next->onClick.AddListener(Click::Bind(grid, &EmoteSelectionGridUI::OnNextPageClicked));
  return grid;
}
