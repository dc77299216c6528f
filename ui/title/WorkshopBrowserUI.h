#pragma once
// The title screen's browser of workshop levels, challenges and adventures:
// tabs (the first one shows the featured collections), a level-type filter
// with notes for endless and last-bot-standing levels, page buttons and the
// selected collection's tab. The game has no workshop service: refreshing the
// list logs a warning and shows no items, so the browser is a working shell.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/SteamWorkshopItem.h"

class WorkshopBrowserUI;
class WorkshopItemDetailsDisplay;

class WorkshopBrowserTabButton : public engine::Behaviour {
 public:
  engine::Color SelectedTextColor{0.1f, 0.1f, 0.1f, 1.0f};
  engine::Color SelectedButtonColor{0.91f, 0.64f, 0.23f, 1.0f};
  float SelectedY = 6.0f;
  engine::Ref<engine::Image> ButtonImage;
  engine::Ref<engine::Text> ButtonText;

  void Initialize(WorkshopBrowserUI* owner);
  void OnButtonClicked();
  void SetSelected(bool selected);
  bool IsSelected() const { return _isSelected; }

 private:
  engine::Color _originalButtonColor;
  engine::Color _originalTextColor;
  bool _isSelected = false;
  bool _initialized = false;
  engine::Ref<WorkshopBrowserUI> _ownerUI;
  engine::Ref<engine::RectTransform> _rectTransform;
};

class WorkshopPagingNumberButton : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> NumberLabel;

  void Populate(int pageNumber, bool isEnabled, WorkshopBrowserUI* browserUI);
  void OnButtonClicked();
  int PageNumber() const { return _pageNumber; }

 private:
  int _pageNumber = 0;
  engine::Ref<WorkshopBrowserUI> _browserUI;
};

// The arrows beside the page numbers; they carry no behaviour of their own.
class WorkshopPagingArrowButton : public engine::Behaviour {};

class WorkshopBrowserListItem : public engine::Behaviour {
 public:
  engine::Ref<WorkshopItemDetailsDisplay> DetailsDisplay;
  engine::Ref<engine::GameObject> SelectedFrame;
};

class WorkshopBrowserUI : public engine::Behaviour {
 public:
  engine::Template ListItemTemplate;
  engine::Template CollectionItemTemplate;
  engine::Ref<engine::RectTransform> ItemContainer;
  engine::Ref<engine::GameObject> SelectedDisplay;
  engine::Ref<engine::GameObject> SelectedDisplayBG;
  engine::Ref<engine::Dropdown> LevelTypeDropdown;
  engine::Template PagingNumberButtonTemplate;
  engine::Template PagingDotsTemplate;
  engine::Ref<engine::Transform> PagingPanelRoot;
  engine::Ref<engine::GameObject> EndlessContextInfo;
  engine::Ref<engine::GameObject> LBSContextInfo;
  engine::Ref<engine::RectTransform> FeaturedCollectionsRoot;
  engine::Ref<engine::GameObject> LevelViewRoot;
  engine::Ref<engine::GameObject> SelectedCollectionTabRoot;
  engine::Ref<engine::Text> SelectedCollectionLabel;
  std::vector<engine::Ref<WorkshopBrowserTabButton>> TabButtons;

  // The browser with its tabs and panels, from data/ui/workshop_browser.json.
  static WorkshopBrowserUI* Create(engine::RectTransform* parent);

  void Show();
  void Hide() { gameObject()->SetActive(false); }
  void OnTabButtonClicked(WorkshopBrowserTabButton* tab);
  void OnQueryTypeDropDownChanged();
  void OnLevelTypeDropDownChanged();
  void RefreshWorkshopList();
  void OnPageButtonClicked(int pageNumber);
  void OnListItemClicked(WorkshopBrowserListItem* item) { (void)item; }
  void OnCollectionClicked(WorkshopBrowserListItem* item) { (void)item; }
  void OnFeaturedCollectionExitClicked();
  int GetSelectedTabIndex() const;

  int CurrentPage() const { return _currentPage; }
  const std::vector<engine::Ref<WorkshopBrowserListItem>>& ListItems() const { return _listItems; }
  WorkshopPagingNumberButton* createPagingNumber(int page);
  void setSelectedCollection(const SteamWorkshopItem* item);
  std::string getCurrentLevelTag() const;
  bool isCurrentTabFeaturedCollections() const { return GetSelectedTabIndex() == 0; }

 private:
  void setNormalTabsVisible(bool visible);
  void refreshLevelTypeContextInfoText();
  void clearItems();
  engine::Routine refreshAfterTabChange();

  std::vector<engine::Ref<WorkshopBrowserListItem>> _listItems;
  // The level-type tags of the drop-down's options, in option order.
  std::vector<std::string> _levelTypeTags;
  int _currentPage = 1;
  bool _isInitializing = false;
  std::shared_ptr<SteamWorkshopItem> _selectedCollection;
};
