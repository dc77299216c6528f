/*
 * Shows the recorded streams a page at a time, along with the item that both this screen and the
 * pop-out use for one recording. The videos stay with the Twitch manager and are looked up for
 * each page, so the screen's own state is the page number. Show and the two page buttons set that
 * number, then refresh the page text and rebuild the items from the template. It subscribes to no
 * refresh event, so a changed list appears on the next Show or page turn.
 */
#include "ui/title/DevStreamTimeline.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/text/LocalizationManager.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/title/TwitchWhoIsLiveManager.h"
#include "ui/title/WebImageLoader.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/UIFactory.h"

namespace {

using Click = engine::Delegate<void()>;

// Null means there is no manager or no list yet, while an empty list gives a valid pointer.
// Callers fetch it anew for each use and don't store it.
const std::vector<TwitchVideoInfo>* devVideos() {
  const TwitchWhoIsLiveManager* manager = TwitchWhoIsLiveManager::Instance();
  if (manager == nullptr || !manager->GetDevVideos()) return nullptr;
  return &*manager->GetDevVideos();
}

// Builds the look and the parts of an item without any content; Populate fills them in after the
// template has been instantiated. The template values are not used.
void BuildItem(engine::GameObject& root, const engine::TemplateValues&) {
  auto* rect = root.AddComponent<engine::RectTransform>();
  root.AddComponent<engine::Image>();
  engine::Image* picture = UIFactory::Panel("WebImage", rect);
  picture->SetRaycastTarget(false);
  engine::Text* date = UIFactory::Label("DateLabel", rect);
  engine::Text* description = UIFactory::Label("StreamDescription", rect);
  // Stream titles are outside text, so tags in them stay visible as plain characters.
  description->SetSupportRichText(false);
  engine::Button* link = UIFactory::MakeButton("LinkButton", rect, "Watch");
  UIFactory::FindLabel(link->gameObject())->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = "Watch";
  UIFactory::ApplyLayout(*rect, "dev_stream_item");
  auto* loader = picture->gameObject()->AddComponent<WebImageLoader>();
  loader->Image = picture;
  auto* linkButton = link->gameObject()->AddComponent<WebLinkButton>();
  // The click is bound to the link component once, and Populate later gives that component its
  // URL.
  link->onClick.AddListener(Click::Bind(linkButton, &WebLinkButton::OnButtonClicked));
  auto* item = root.AddComponent<DevStreamTimelineItem>();
  item->DateLabel = date;
  item->StreamDescription = description;
  item->WebImage = loader;
  item->LinkButton = linkButton;
}

}  // namespace

engine::Template DevStreamTimelineItem::MakeTemplate() {
  return engine::Template("UI/DevStreamTimelineItem", BuildItem);
}

void DevStreamTimelineItem::Populate(const TwitchVideoInfo& videoInfo) {
  if (DateLabel) {
    // Stays empty when there is no localization manager or the date can't be parsed. It is still
    // written to the label, so the item shows no date and the rest of it is filled as usual.
    std::string date;
    try {
      if (const LocalizationManager* localization = LocalizationManager::Instance())
        date = localization->GetMonthPlusDay(TwitchWhoIsLiveManager::ParseDate(videoInfo.created_at));
    } catch (const std::exception& error) {
      engine::Debug::LogWarning("DevStreamTimelineItem: {}", error.what());
    }
    DateLabel->SetText(date);
  }
  if (StreamDescription) StreamDescription->SetText(videoInfo.title);
  // Items use a fixed preview size, unlike the pop-out's live picture, which is measured.
  if (WebImage) WebImage->LoadImage(videoInfo.GetThumbnailURL(100, 50));
  if (LinkButton) LinkButton->URL = videoInfo.url;
}

void ClearDevStreamItems(engine::RectTransform& container) {
  // The loop ends because SetParent takes the child out of the container at once. Destroy alone
  // works later, so the count would never drop and the loop would not finish.
  while (container.childCount() > 0) {
    engine::Transform* child = container.GetChild(container.childCount() - 1);
    engine::GameObject* object = child->gameObject();
    // Hidden right away, since the detached object lives on until it is destroyed.
    object->SetActive(false);
    child->SetParent(nullptr, false);
    engine::Destroy(object);
  }
}

// Divides and rounds up by adding ItemsPerPage - 1 first: 25 videos at 10 a page give 34 / 10 = 3
// pages, 20 give 2 and none give 0. The check on ItemsPerPage keeps the division from dividing by
// zero.
int DevStreamTimeline::GetNumberOfPages() const {
  const std::vector<TwitchVideoInfo>* videos = devVideos();
  if (videos == nullptr || ItemsPerPage <= 0) return 0;
  return static_cast<int>((videos->size() + static_cast<std::size_t>(ItemsPerPage) - 1) /
                          static_cast<std::size_t>(ItemsPerPage));
}

// Starts on the first page each time and reads the list afresh, so a reopened screen shows the
// current videos.
void DevStreamTimeline::Show() {
  gameObject()->SetActive(true);
  _currentPage = 0;
  refreshPageText();
  populatePage();
}

void DevStreamTimeline::OnNextPageButtonClicked() {
  ++_currentPage;
  // Wraps from the last page to the first. The page count is taken at the click, so a list that
  // has shrunk meanwhile also leads back to the first page.
  if (_currentPage >= GetNumberOfPages()) _currentPage = 0;
  refreshPageText();
  populatePage();
}

void DevStreamTimeline::OnPrevPageButtonClicked() {
  --_currentPage;
  // Wraps from the first page to the last. With no pages the result is -1, which populatePage
  // turns down.
  if (_currentPage < 0) _currentPage = GetNumberOfPages() - 1;
  refreshPageText();
  populatePage();
}

void DevStreamTimeline::refreshPageText() {
  // Pages count from 0 inside and from 1 on screen, so page 2 of 3 is stored as 1.
  if (PageTextField)
    PageTextField->SetText(std::to_string(_currentPage + 1) + " / " + std::to_string(GetNumberOfPages()));
}

void DevStreamTimeline::populatePage() {
  if (!ItemContainer) return;
  // Cleared before the checks below, so a missing list leaves an empty page and not the items of
  // the previous one.
  ClearDevStreamItems(*ItemContainer);
  const std::vector<TwitchVideoInfo>* videos = devVideos();
  if (videos == nullptr || _currentPage < 0) return;
  // With 25 videos and 10 a page, page index 2 covers 20 up to but not including min(25, 30) = 25,
  // which makes five items.
  const std::size_t first = static_cast<std::size_t>(ItemsPerPage) * static_cast<std::size_t>(_currentPage);
  const std::size_t last = std::min(videos->size(), first + static_cast<std::size_t>(ItemsPerPage));
  for (std::size_t i = first; i < last; ++i) {
    engine::GameObject* object = engine::Instantiate(ItemTemplate, ItemContainer.get());
    if (auto* item = object->GetComponent<DevStreamTimelineItem>()) item->Populate((*videos)[i]);
  }
}

// The layout is applied once the box and its children exist, and the buttons are bound after Make
// has returned the screen they call.
DevStreamTimeline* DevStreamTimeline::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("DevStreamTimeline", parent);
  engine::Image* box = UIFactory::Panel("Box", root);
  engine::Text* title = UIFactory::Label("Title", box->rectTransform(), "Developer streams");
  title->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = "Developer streams";
  engine::RectTransform* items = UIFactory::Rect("ItemContainer", box->rectTransform());
  auto* column = items->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(6.0f);
  column->SetChildControlWidth(true);
  // Items fill the column's width but keep their height, so a last page with few entries isn't
  // stretched.
  column->SetChildForceExpandWidth(true);
  column->SetChildForceExpandHeight(false);
  engine::Button* prev = UIFactory::MakeButton("PrevPageButton", box->rectTransform(), "<");
  engine::Button* next = UIFactory::MakeButton("NextPageButton", box->rectTransform(), ">");
  engine::Text* page = UIFactory::Label("PageTextField", box->rectTransform());
  engine::Button* close = UIFactory::MakeButton("CloseButton", box->rectTransform(), "BACK");
  UIFactory::FindLabel(close->gameObject())->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = "BACK";
  UIFactory::ApplyLayout(*root, "dev_stream_timeline");
  auto* timeline = UIFactory::Make<DevStreamTimeline>(root, [&](DevStreamTimeline& screen) {
    screen.ItemTemplate = DevStreamTimelineItem::MakeTemplate();
    screen.ItemContainer = items;
    screen.NextPageButton = next;
    screen.PrevPageButton = prev;
    screen.PageTextField = page;
  });
  next->onClick.AddListener(Click::Bind(timeline, &DevStreamTimeline::OnNextPageButtonClicked));
  prev->onClick.AddListener(Click::Bind(timeline, &DevStreamTimeline::OnPrevPageButtonClicked));
  close->onClick.AddListener(Click::Bind(timeline, &DevStreamTimeline::Hide));
  return timeline;
}
