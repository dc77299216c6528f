/*
 * Builds the workshop browser screen and handles its tabs, level-type filter, page number and
 * selected collection. Create makes the elements and connects their clicks; Show resets the state
 * and then presses the first tab in code, so opening the screen takes the same path as a click.
 * Tab, filter and page handlers change the state first and then lead to RefreshWorkshopList, which
 * reads it to decide which parts are visible. The selected tab is stored only as a flag on the tab
 * buttons, and index 0, the featured collections, is treated differently from the others
 * throughout.
 */
#include "ui/title/WorkshopBrowserUI.h"

#include "engine/Log.h"
#include "engine/ui/LayoutUtility.h"
#include "ui/text/LocalizationManager.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/widgets/UIFactory.h"

namespace {

using Click = engine::Delegate<void()>;

// The level-type filter: the shown text's key and the tag it stands for.
constexpr std::pair<const char*, const char*> kLevelTypes[] = {
    {"Adventures", "Adventure"},
    {"Challenges", "Challenge"},
    {"Endless Levels", "Endless Level"},
    {"Last Bot Standing Levels", "Last Bot Standing Level"},
};

// The tabs: the featured collections first, then the level lists.
constexpr const char* kTabs[] = {"Featured", "Most popular", "Newest", "Subscribed"};

// Goes from the last child to the first, so that a child leaving the parent doesn't shift the
// indexes still to be visited. A null parent is accepted, as the container reference may be unset.
void destroyChildren(engine::Transform* parent) {
  if (parent == nullptr) return;
  for (int i = parent->childCount() - 1; i >= 0; --i) engine::Destroy(parent->GetChild(i)->gameObject());
}

// The key serves twice: as the label's first text and as the id by which LocalizedTextField looks
// up the translation.
engine::Text* localizedLabel(const std::string& name, engine::RectTransform* parent, const std::string& key) {
  engine::Text* label = UIFactory::Label(name, parent, key);
  label->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = key;
  return label;
}

// Builds the object behind the page button template. WorkshopPagingNumberButton::Populate later
// looks up the RectTransform and Button added here, and it replaces the width of 32 but keeps the
// height.
void BuildPageButton(engine::GameObject& root, const engine::TemplateValues&) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  rect->SetSizeDelta({32.0f, 32.0f});
  root.AddComponent<engine::Image>()->SetColor(engine::Color(0.33f, 0.38f, 0.42f, 1.0f));
  root.AddComponent<engine::Button>();
  engine::Text* label = UIFactory::Label("NumberLabel", rect);
  label->SetAlignment(engine::TextAnchor::MiddleCenter);
  label->SetFontSize(16);
  root.AddComponent<WorkshopPagingNumberButton>()->NumberLabel = label;
}

}  // namespace

// ---- tab button

void WorkshopBrowserTabButton::Initialize(WorkshopBrowserUI* owner) {
  // Show calls this each time the browser opens. A second run would read the colours of a tab that
  // is still selected and store them as the original ones.
  if (_initialized) return;
  _initialized = true;
  _ownerUI = owner;
  _rectTransform = GetComponent<engine::RectTransform>();
  if (ButtonImage) _originalButtonColor = ButtonImage->color();
  if (ButtonText) _originalTextColor = ButtonText->color();
}

// Needs Initialize to have run, since deselecting puts back the colours stored there.
void WorkshopBrowserTabButton::SetSelected(bool selected) {
  _isSelected = selected;
  if (ButtonImage) ButtonImage->SetColor(selected ? SelectedButtonColor : _originalButtonColor);
  if (ButtonText) ButtonText->SetColor(selected ? SelectedTextColor : _originalTextColor);
}

void WorkshopBrowserTabButton::OnButtonClicked() {
  if (WorkshopBrowserUI* owner = _ownerUI.get()) owner->OnTabButtonClicked(this);
}

// ---- page button

void WorkshopPagingNumberButton::Populate(int pageNumber, bool isEnabled, WorkshopBrowserUI* browserUI) {
  _pageNumber = pageNumber;
  _browserUI = browserUI;
  if (auto* button = GetComponent<engine::Button>()) button->SetInteractable(isEnabled);
  if (NumberLabel) {
    NumberLabel->SetText(std::to_string(pageNumber));
    auto* rect = GetComponent<engine::RectTransform>();
    // The text has to be set before this, because the width is measured from it. If "12" measures
    // 18, a button 32 high becomes 18 by 32; a measured width of 0 leaves the size alone.
    const float width = engine::LayoutUtility::GetPreferredWidth(*NumberLabel->rectTransform());
    if (rect != nullptr && width > 0.0f) rect->SetSizeDelta({width, rect->sizeDelta().y});
  }
}

void WorkshopPagingNumberButton::OnButtonClicked() {
  if (WorkshopBrowserUI* browser = _browserUI.get()) browser->OnPageButtonClicked(_pageNumber);
}

// ---- browser

WorkshopBrowserUI* WorkshopBrowserUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("WorkshopBrowserUI", parent);
  UIFactory::Panel("Background", root);
  localizedLabel("Title", root, "Workshop");
  engine::RectTransform* tabs = UIFactory::Rect("Tabs", root);
  std::vector<std::pair<WorkshopBrowserTabButton*, engine::Button*>> tabButtons;
  int index = 0;
  // The position in kTabs becomes the index in TabButtons, so "Featured" has to stay first for the
  // comparisons with index 0 to hold.
  for (const char* name : kTabs) {
    engine::Button* button = UIFactory::MakeButton("Tab" + std::to_string(index++), tabs, name);
    engine::Text* label = UIFactory::FindLabel(button->gameObject());
    label->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = name;
    auto* tab = UIFactory::Make<WorkshopBrowserTabButton>(button->rectTransform(), [&](WorkshopBrowserTabButton& t) {
      t.ButtonImage = button->GetComponent<engine::Image>();
      t.ButtonText = label;
    });
    tabButtons.emplace_back(tab, button);
  }
  engine::RectTransform* collectionTab = UIFactory::Panel("SelectedCollectionTab", root)->rectTransform();
  engine::Text* collectionLabel = UIFactory::Label("Label", collectionTab);
  // Collection titles are workshop text, so markup in them is shown as written and not applied.
  collectionLabel->SetSupportRichText(false);
  engine::Button* collectionExit = UIFactory::MakeButton("ExitButton", collectionTab, "X");
  engine::RectTransform* dropdownRect = UIFactory::Panel("LevelTypeDropdown", root)->rectTransform();
  UIFactory::Label("Label", dropdownRect);
  auto* dropdown = dropdownRect->gameObject()->AddComponent<engine::Dropdown>();
  engine::GameObject* endlessInfo =
      localizedLabel("EndlessContextInfo", root, "Endless levels are played in endless runs")->gameObject();
  engine::GameObject* lbsInfo =
      localizedLabel("LBSContextInfo", root, "Last bot standing levels are played online")->gameObject();
  engine::RectTransform* featured = UIFactory::Rect("FeaturedCollectionsRoot", root);
  engine::GameObject* levelView = UIFactory::Rect("LevelViewRoot", root)->gameObject();
  engine::RectTransform* items = UIFactory::Rect("ItemContainer", root);
  engine::GameObject* selectedBG = UIFactory::Panel("SelectedDisplayBG", root)->gameObject();
  engine::GameObject* selected = UIFactory::Rect("SelectedDisplay", root)->gameObject();
  engine::RectTransform* paging = UIFactory::Rect("PagingPanel", root);
  engine::Button* close = UIFactory::MakeButton("CloseButton", root, "Back");
  UIFactory::FindLabel(close->gameObject())->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = "Back";
  UIFactory::ApplyLayout(*root, "workshop_browser");

  WorkshopBrowserUI* browser = UIFactory::Make<WorkshopBrowserUI>(root, [&](WorkshopBrowserUI& b) {
    b.ItemContainer = items;
    b.SelectedDisplay = selected;
    b.SelectedDisplayBG = selectedBG;
    b.LevelTypeDropdown = dropdown;
    b.PagingNumberButtonTemplate = engine::Template("UI/WorkshopPagingNumberButton", BuildPageButton);
    b.PagingPanelRoot = paging;
    b.EndlessContextInfo = endlessInfo;
    b.LBSContextInfo = lbsInfo;
    b.FeaturedCollectionsRoot = featured;
    b.LevelViewRoot = levelView;
    b.SelectedCollectionTabRoot = collectionTab->gameObject();
    b.SelectedCollectionLabel = collectionLabel;
    for (const auto& [tab, button] : tabButtons) b.TabButtons.emplace_back(tab);
  });
  // Connected after the browser exists, because the handlers further down are bound to it. The
  // tabs find their owner later, through Initialize in Show.
  for (const auto& [tab, button] : tabButtons)
    button->onClick.AddListener(Click::Bind(tab, &WorkshopBrowserTabButton::OnButtonClicked));
  // The index passed by the event is dropped; the handler reads the dropdown's current value
  // through getCurrentLevelTag.
  dropdown->onValueChanged.AddListener(
      engine::Delegate<void(int)>([browser](int) { browser->OnLevelTypeDropDownChanged(); }));
  collectionExit->onClick.AddListener(Click::Bind(browser, &WorkshopBrowserUI::OnFeaturedCollectionExitClicked));
  close->onClick.AddListener(Click::Bind(browser, &WorkshopBrowserUI::Hide));
  return browser;
}

void WorkshopBrowserUI::Show() {
  // While this is set, a change event raised by filling the dropdown is ignored. The tab press at
  // the end is not held back by it.
  _isInitializing = true;
  gameObject()->SetActive(true);
  _listItems.clear();
  _currentPage = 1;
  if (LBSContextInfo) LBSContextInfo->SetActive(false);
  if (EndlessContextInfo) EndlessContextInfo->SetActive(false);
  if (SelectedDisplay) SelectedDisplay->SetActive(false);
  if (SelectedDisplayBG) SelectedDisplayBG->SetActive(false);
  if (LevelTypeDropdown) {
    std::vector<engine::Dropdown::OptionData> options;
    // The tags are rebuilt together with the options so that both share one index: the shown text
    // is translated, while the tag stays fixed for comparisons.
    _levelTypeTags.clear();
    for (const auto& [key, tag] : kLevelTypes) {
      options.emplace_back(LocalizationManager::GetTranslatedString(key));
      _levelTypeTags.emplace_back(tag);
    }
    LevelTypeDropdown->SetOptions(std::move(options));
  }
  // Has to come before the press below, since a tab without an owner ignores its click.
  for (const auto& tab : TabButtons)
    if (tab) tab->Initialize(this);
  if (!TabButtons.empty() && TabButtons.front()) TabButtons.front()->OnButtonClicked();
  _isInitializing = false;
}

void WorkshopBrowserUI::OnTabButtonClicked(WorkshopBrowserTabButton* tab) {
  // Leaving a collection also brings the normal tabs back, which are hidden while one is selected.
  setSelectedCollection(nullptr);
  // The others are deselected so that a single tab carries the flag. This must be done before the
  // lines below, which ask GetSelectedTabIndex.
  for (const auto& other : TabButtons)
    if (other && other.get() != tab) other->SetSelected(false);
  if (tab != nullptr) tab->SetSelected(true);
  _currentPage = 1;
  if (LevelTypeDropdown) LevelTypeDropdown->gameObject()->SetActive(GetSelectedTabIndex() != 0);
  refreshLevelTypeContextInfoText();
  StartRoutine(refreshAfterTabChange());
}

// Empties the list at once and refreshes a moment later. The tab is read after the wait, so when
// two tabs are clicked in quick succession, both routines refresh for the one selected last.
engine::Routine WorkshopBrowserUI::refreshAfterTabChange() {
  clearItems();
  co_await engine::Wait::Seconds(0.1f);
  RefreshWorkshopList();
}

void WorkshopBrowserUI::clearItems() {
  destroyChildren(ItemContainer.get());
  _listItems.clear();
}

void WorkshopBrowserUI::RefreshWorkshopList() {
  clearItems();
  const int tab = GetSelectedTabIndex();
  if (LevelViewRoot) LevelViewRoot->SetActive(tab != 0);
  if (FeaturedCollectionsRoot) FeaturedCollectionsRoot->gameObject()->SetActive(tab == 0);
  // The background is also shown on the featured tab while a collection is open; otherwise it
  // belongs to the level tabs.
  if (SelectedDisplayBG) SelectedDisplayBG->SetActive(_selectedCollection != nullptr || tab != 0);
  engine::Debug::LogWarning("calling RefreshWorkshopList when DISABLESTEAMWORKS is active");
}

void WorkshopBrowserUI::OnQueryTypeDropDownChanged() {
  if (!_isInitializing) RefreshWorkshopList();
}

void WorkshopBrowserUI::OnLevelTypeDropDownChanged() {
  if (_isInitializing) return;
  refreshLevelTypeContextInfoText();
  // Another level type means another list, so the old page number no longer applies.
  _currentPage = 1;
  RefreshWorkshopList();
}

void WorkshopBrowserUI::refreshLevelTypeContextInfoText() {
  const bool levelTab = GetSelectedTabIndex() != 0;
  const std::string tag = getCurrentLevelTag();
  // These texts must match the tags in kLevelTypes letter for letter; a tag changed there alone
  // would leave its hint hidden.
  if (LBSContextInfo) LBSContextInfo->SetActive(levelTab && tag == "Last Bot Standing Level");
  if (EndlessContextInfo) EndlessContextInfo->SetActive(levelTab && tag == "Endless Level");
}

// Option 2 gives "Endless Level". The result is empty without a dropdown, or when its value has no
// tag, as before Show has filled them.
std::string WorkshopBrowserUI::getCurrentLevelTag() const {
  if (!LevelTypeDropdown) return {};
  const int value = LevelTypeDropdown->value();
  if (value < 0 || value >= static_cast<int>(_levelTypeTags.size())) return {};
  return _levelTypeTags[static_cast<std::size_t>(value)];
}

// Gives -1 when no tab is selected, as before the first press. Callers that test for "not 0"
// therefore treat that state like a level tab.
int WorkshopBrowserUI::GetSelectedTabIndex() const {
  for (std::size_t i = 0; i < TabButtons.size(); ++i)
    if (TabButtons[i] && TabButtons[i]->IsSelected()) return static_cast<int>(i);
  return -1;
}

void WorkshopBrowserUI::OnPageButtonClicked(int pageNumber) {
  _currentPage = pageNumber;
  RefreshWorkshopList();
}

WorkshopPagingNumberButton* WorkshopBrowserUI::createPagingNumber(int page) {
  engine::GameObject* object = engine::Instantiate(PagingNumberButtonTemplate);
  if (PagingPanelRoot) object->transform()->SetParent(PagingPanelRoot.get(), false);
  auto* button = object->GetComponent<WorkshopPagingNumberButton>();
  // The button of the current page can't be pressed: with _currentPage at 3, page 3 is disabled
  // and the others are enabled.
  if (button != nullptr) button->Populate(page, page != _currentPage, this);
  if (auto* click = object->GetComponent<engine::Button>(); click != nullptr && button != nullptr)
    click->onClick.AddListener(Click::Bind(button, &WorkshopPagingNumberButton::OnButtonClicked));
  return button;
}

void WorkshopBrowserUI::setSelectedCollection(const SteamWorkshopItem* item) {
  // Keeps its own copy, so the caller's item needn't outlive the call. Null ends the selection and
  // shows the normal tabs again.
  _selectedCollection = item != nullptr ? std::make_shared<SteamWorkshopItem>(*item) : nullptr;
  if (SelectedDisplayBG) SelectedDisplayBG->SetActive(item != nullptr || GetSelectedTabIndex() != 0);
  if (item != nullptr && SelectedCollectionLabel) SelectedCollectionLabel->SetText(item->Title);
  if (SelectedCollectionTabRoot) SelectedCollectionTabRoot->SetActive(item != nullptr);
  setNormalTabsVisible(item == nullptr);
}

// Hides the tab objects without touching their selected flags, so GetSelectedTabIndex still gives
// the same answer while a collection is open.
void WorkshopBrowserUI::setNormalTabsVisible(bool visible) {
  for (const auto& tab : TabButtons)
    if (tab) tab->gameObject()->SetActive(visible);
}

// The selected tab hasn't changed, so the refresh returns to the view from which the collection
// was opened.
void WorkshopBrowserUI::OnFeaturedCollectionExitClicked() {
  setSelectedCollection(nullptr);
  RefreshWorkshopList();
}
