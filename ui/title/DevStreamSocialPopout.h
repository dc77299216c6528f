#pragma once
// The stream pop-out of the title's social panel: the live developer's
// stream (preview, title, a button to the channel) or, when nobody is live,
// the latest recorded developer streams with a button to the full timeline.
// It opens by itself when a developer is live.

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"

class WebImageLoader;
class WebLinkButton;

class DevStreamSocialPopout : public engine::Behaviour {
 public:
  engine::Template ItemTemplate;
  int StreamsToShow = 3;
  engine::Ref<engine::RectTransform> ItemContainer;
  engine::Ref<engine::GameObject> ArchiveButton;
  engine::Ref<engine::GameObject> ArchiveView;
  engine::Ref<engine::GameObject> LiveView;
  engine::Ref<WebImageLoader> LiveThumbnialImage;
  engine::Ref<WebLinkButton> LiveActionButton;
  engine::Ref<engine::Text> LiveTitleLabel;

  void Initialize();
  void Show();
  void PopulateFields();
  void ToggleVisibility();
  void OnTimelineButtonClicked();

  // The pop-out (inactive) with both views, from data/ui/dev_stream_popout.json.
  static DevStreamSocialPopout* Create(engine::RectTransform* parent);

 protected:
  void OnDestroy() override;

 private:
  void renderArchive();

  std::optional<std::vector<TwitchVideoInfo>> _devStreamInfos;
  int _videoIndex = 0;
  bool _hasInitialized = false;
};
