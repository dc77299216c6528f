/*
 * Fills one of two views from the Twitch manager: the live stream if there is one, otherwise a
 * short list of recorded videos. Initialize subscribes to the manager's two refresh events, and
 * each of them runs PopulateFields again, so data that arrives late replaces what is shown.
 * Filling the views and opening the pop-out are separate steps: PopulateFields switches the views
 * inside it, while Show and ToggleVisibility change the pop-out object itself. OnDestroy takes the
 * subscriptions back.
 */
#include "ui/title/DevStreamSocialPopout.h"

#include <cmath>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/ui/LayoutGroup.h"
#include "ui/root/GameUIRoot.h"
#include "ui/text/LocalizedTextField.h"
#include "ui/title/DevStreamTimeline.h"
#include "ui/title/TitleScreenUI.h"
#include "ui/title/TwitchWhoIsLiveManager.h"
#include "ui/title/WebImageLoader.h"
#include "ui/widgets/SmallWidgets.h"
#include "ui/widgets/UIFactory.h"

namespace {

using Click = engine::Delegate<void()>;

// The key is both the first text and the localization ID, as in localizedButton below.
engine::Text* localizedLabel(const std::string& name, engine::RectTransform* parent, const std::string& key) {
  engine::Text* label = UIFactory::Label(name, parent, key);
  label->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = key;
  return label;
}

engine::Button* localizedButton(const std::string& name, engine::RectTransform* parent, const std::string& key) {
  engine::Button* button = UIFactory::MakeButton(name, parent, key);
  UIFactory::FindLabel(button->gameObject())->gameObject()->AddComponent<LocalizedTextField>()->LocalizationID = key;
  return button;
}

// Twice a length, to the nearest whole number (halves to even).
int doubled(const float length) { return static_cast<int>(std::nearbyint(length * 2.0f)); }

}  // namespace

// Separate from Create and guarded, so a repeated call can't subscribe the same callback twice.
void DevStreamSocialPopout::Initialize() {
  if (_hasInitialized) return;
  _hasInitialized = true;
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    // OnDestroy builds a callback from the same object and method to remove this one, so the two
    // bindings must be kept alike.
    const auto populate = GlobalEventManager::Callback::Bind(this, &DevStreamSocialPopout::PopulateFields);
    events->AddEventListener(GlobalEvents::TwitchDevVideosRefreshed, populate);
    events->AddEventListener(GlobalEvents::TwitchDevLiveStreamsRefreshed, populate);
  }
  TwitchWhoIsLiveManager* manager = TwitchWhoIsLiveManager::Instance();
  if (manager == nullptr) return;
  // Asked for before the check below, which uses whatever stream is known by then. A result that
  // comes later arrives through the event and fills the views without opening the pop-out.
  manager->RefreshLiveTwitchStreams();
  if (manager->GetActiveDevStreamInfo() != nullptr) Show();
}

// Needed because the callbacks hold this object: an event sent after its destruction would
// otherwise call into it. If Initialize never ran there is nothing to remove.
void DevStreamSocialPopout::OnDestroy() {
  if (!_hasInitialized) return;
  _hasInitialized = false;
  GlobalEventManager* events = GlobalEventManager::Instance();
  if (events == nullptr) return;
  const auto populate = GlobalEventManager::Callback::Bind(this, &DevStreamSocialPopout::PopulateFields);
  events->RemoveEventListener(GlobalEvents::TwitchDevVideosRefreshed, populate);
  events->RemoveEventListener(GlobalEvents::TwitchDevLiveStreamsRefreshed, populate);
}

// Fills the fields in either case but activates the pop-out just when a developer is live;
// otherwise it leaves the active state as it was.
void DevStreamSocialPopout::Show() {
  _videoIndex = 0;
  PopulateFields();
  const TwitchWhoIsLiveManager* manager = TwitchWhoIsLiveManager::Instance();
  if (manager != nullptr && manager->IsAnyDeveloperLive()) gameObject()->SetActive(true);
}

void DevStreamSocialPopout::PopulateFields() {
  // Both views go off first, so a switch from live to archive or back can't leave the two on
  // together.
  if (LiveView) LiveView->SetActive(false);
  if (ArchiveView) ArchiveView->SetActive(false);
  TwitchWhoIsLiveManager* manager = TwitchWhoIsLiveManager::Instance();
  const TwitchStreamInfo* live = manager != nullptr ? manager->GetActiveDevStreamInfo() : nullptr;
  if (live != nullptr) {
    if (LiveView) LiveView->SetActive(true);
    if (LiveThumbnialImage) {
      // Without an image the size keeps its default. Otherwise the preview is requested at twice
      // the displayed size: 160 by 90 asks for 320 by 180, and a width of 160.25 gives 320.5,
      // which rounds to 320.
      engine::Rect size;
      if (LiveThumbnialImage->Image) size = LiveThumbnialImage->Image->rectTransform()->rect();
      LiveThumbnialImage->LoadImage(live->GetThumbnailURL(doubled(size.width()), doubled(size.height())));
    }
    if (LiveActionButton) LiveActionButton->URL = live->GetLiveURL();
    if (LiveTitleLabel) LiveTitleLabel->SetText(live->title);
    return;
  }
  if (ArchiveView) ArchiveView->SetActive(true);
  // Keeps a copy of the list for renderArchive. Without a manager it becomes nullopt, which is
  // treated there like an empty list.
  _devStreamInfos = manager != nullptr ? manager->GetDevVideos() : std::nullopt;
  renderArchive();
}

void DevStreamSocialPopout::renderArchive() {
  // Old items are removed before any early return, so a refresh neither doubles entries nor leaves
  // outdated ones behind.
  if (ItemContainer) ClearDevStreamItems(*ItemContainer);
  if (ArchiveButton) ArchiveButton->SetActive(true);
  // A list that hasn't been loaded and one that is empty are handled alike: the button to the full
  // timeline is hidden and the videos are requested.
  if (!_devStreamInfos || _devStreamInfos->empty()) {
    if (ArchiveButton) ArchiveButton->SetActive(false);
    // The manager's event fills the archive again once the videos arrive.
    if (TwitchWhoIsLiveManager* manager = TwitchWhoIsLiveManager::Instance()) manager->UpdateDevVideos();
    return;
  }
  if (!ItemContainer) return;
  // A copy: a refresh during the loop may replace the list.
  const std::vector<TwitchVideoInfo> videos = *_devStreamInfos;
  // The limit is raised to at least 0 before the cast, as a negative number would turn into a huge
  // unsigned one. Five videos with StreamsToShow at 3 give three items; a value of -1 gives none.
  const std::size_t count = std::min(videos.size(), static_cast<std::size_t>(std::max(StreamsToShow, 0)));
  for (std::size_t i = 0; i < count; ++i) {
    engine::GameObject* object = engine::Instantiate(ItemTemplate, ItemContainer.get());
    if (auto* item = object->GetComponent<DevStreamTimelineItem>()) item->Populate(videos[i]);
  }
}

// Flips the object's own flag and doesn't refill the views, which show what the last
// PopulateFields left there.
void DevStreamSocialPopout::ToggleVisibility() { gameObject()->SetActive(!gameObject()->activeSelf()); }

void DevStreamSocialPopout::OnTimelineButtonClicked() {
  GameUIRoot* root = GameUIRoot::Instance();
  if (root == nullptr || !root->DevStreamTimeline) return;
  // The title gets the very object that the timeline's Hide deactivates, and gets it before the
  // timeline is shown.
  if (root->TitleScreenUI)
    root->TitleScreenUI->HideEverythingUntilObjectIsDisabled(root->DevStreamTimeline->gameObject());
  root->DevStreamTimeline->Show();
}

// Builds the object tree, applies the layout to it, then adds the components and hands them to the
// pop-out. Subscribing and the first fill are left to Initialize.
DevStreamSocialPopout* DevStreamSocialPopout::Create(engine::RectTransform* parent) {
  engine::Image* background = UIFactory::Panel("DevStreamPopout", parent);
  engine::RectTransform* root = background->rectTransform();
  // Starts hidden; Show or ToggleVisibility activates it later.
  root->gameObject()->SetActive(false);

  engine::RectTransform* live = UIFactory::Rect("LiveView", root);
  localizedLabel("LiveHeader", live, "Live now on Twitch");
  engine::Image* thumbnail = UIFactory::Panel("LiveThumbnail", live);
  // The preview takes no pointer input, so it can't catch clicks meant for something behind it.
  thumbnail->SetRaycastTarget(false);
  engine::Text* liveTitle = UIFactory::Label("LiveTitleLabel", live);
  // The title is text from the stream's owner, so markup in it is displayed and not applied.
  liveTitle->SetSupportRichText(false);
  engine::Button* watch = localizedButton("LiveActionButton", live, "Watch");

  engine::RectTransform* archive = UIFactory::Rect("ArchiveView", root);
  localizedLabel("ArchiveHeader", archive, "Latest developer streams");
  engine::RectTransform* items = UIFactory::Rect("ItemContainer", archive);
  auto* column = items->gameObject()->AddComponent<engine::VerticalLayoutGroup>();
  column->SetSpacing(4.0f);
  // The column stretches its items to the full width but doesn't spread them over spare height, so
  // a short list stays packed.
  column->SetChildControlWidth(true);
  column->SetChildForceExpandWidth(true);
  column->SetChildForceExpandHeight(false);
  engine::Button* all = localizedButton("ArchiveButton", archive, "All streams");
  UIFactory::ApplyLayout(*root, "dev_stream_popout");

  auto* loader = thumbnail->gameObject()->AddComponent<WebImageLoader>();
  loader->Image = thumbnail;
  auto* link = watch->gameObject()->AddComponent<WebLinkButton>();
  // The link component answers the click directly; PopulateFields just swaps its URL when the live
  // stream changes.
  watch->onClick.AddListener(Click::Bind(link, &WebLinkButton::OnButtonClicked));
  auto* popout = UIFactory::Make<DevStreamSocialPopout>(root, [&](DevStreamSocialPopout& p) {
    p.ItemTemplate = DevStreamTimelineItem::MakeTemplate();
    p.ItemContainer = items;
    p.ArchiveButton = all->gameObject();
    p.ArchiveView = archive->gameObject();
    p.LiveView = live->gameObject();
    p.LiveThumbnialImage = loader;
    p.LiveActionButton = link;
    p.LiveTitleLabel = liveTitle;
  });
  all->onClick.AddListener(Click::Bind(popout, &DevStreamSocialPopout::OnTimelineButtonClicked));
  return popout;
}
