#pragma once
// The paged list of the developers' recorded streams, a screen of the UI
// root opened from the title's stream pop-out. Each item shows the date, the
// title and a preview, and opens the recording's page.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"

class WebImageLoader;
class WebLinkButton;

// Banner: one recorded stream.
class DevStreamTimelineItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> DateLabel;
  engine::Ref<engine::Text> StreamDescription;
  engine::Ref<WebImageLoader> WebImage;
  engine::Ref<WebLinkButton> LinkButton;

  void Populate(const TwitchVideoInfo& videoInfo);

  // An item, its look from data/ui/dev_stream_item.json.
  static engine::Template MakeTemplate();
};

// Removes every child of `container` at once (they are destroyed at the end
// of the frame, out of the container already).
void ClearDevStreamItems(engine::RectTransform& container);

// Banner: the timeline screen.
class DevStreamTimeline : public engine::Behaviour {
 public:
  engine::Template ItemTemplate;
  engine::Ref<engine::RectTransform> ItemContainer;
  int ItemsPerPage = 10;
  engine::Ref<engine::Button> NextPageButton;
  engine::Ref<engine::Button> PrevPageButton;
  engine::Ref<engine::Text> PageTextField;

  void Show();
  void Hide() { gameObject()->SetActive(false); }
  void OnNextPageButtonClicked();
  void OnPrevPageButtonClicked();

  int CurrentPage() const { return _currentPage; }
  int GetNumberOfPages() const;

  // The screen with its buttons, from data/ui/dev_stream_timeline.json.
  static DevStreamTimeline* Create(engine::RectTransform* parent);

 private:
  void refreshPageText();
  void populatePage();

  int _currentPage = 0;
};
