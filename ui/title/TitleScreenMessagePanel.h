#pragma once
// The title screen's message from the backend's title data: a headline, a
// text, a link button, an optional countdown and an optional picture. A
// message whose picture cannot be fetched is not shown.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"

class CountdownPanel;
class WebLinkButton;

class TitleScreenMessagePanel : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> InnerHolder;
  engine::Ref<engine::Text> TitleLabel;
  engine::Ref<engine::Text> BodyLabel;
  engine::Ref<engine::Text> ButtonLabel;
  engine::Ref<WebLinkButton> Button;
  engine::Ref<engine::GameObject> CountdownHolder;
  engine::Ref<::CountdownPanel> CountdownPanel;
  engine::Ref<engine::Image> Image;
  engine::Ref<engine::VerticalLayoutGroup> VerticalGroup;
  int NoCountdownPaddingBottom = 16;
  std::vector<TitleScreenMessageData> ExampleMessages;
  bool UseExampleMessages = false;

  // Builds the panel's parts on `object` (the title's message panel) and
  // lays them out by data/ui/title_message_panel.json.
  static TitleScreenMessagePanel* Build(engine::GameObject& object);

  void PopulateUI(const TitleScreenMessageData& messageData);

  // The UTC moment of a count of 100-nanosecond ticks since 1 January of year 1.
  static std::chrono::system_clock::time_point TicksToTime(std::int64_t ticks);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void onTitleDataDownloaded();
  void collapseImage();
  engine::Routine loadImage(std::string imageURL);

  bool _hasAddedEventListeners = false;
};
