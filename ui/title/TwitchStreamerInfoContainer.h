#pragma once
// One live stream of the game's category in a list: viewer count, the
// streamer's login name and the stream's preview. Pointing at it lights it
// up; pressing it opens the streamer's channel page.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/progression/PlayfabLevelDownloadManager.h"

class TwitchStreamerInfoContainer : public engine::Behaviour,
                                    public engine::IPointerDownHandler,
                                    public engine::IPointerEnterHandler,
                                    public engine::IPointerExitHandler {
 public:
  engine::Ref<engine::Text> ViewCountLabel;
  engine::Ref<engine::Text> UsernameLabel;
  engine::Ref<engine::Image> Thumbnail;
  engine::Ref<engine::Image> ThumbnailBG;

  void Populate(const TwitchStreamInfo& streamInfo);
  int GetUserID() const { return _twitchUserID; }
  const std::string& GetUserName() const { return _userName; }

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnPointerEnter(engine::PointerEventData& eventData) override;
  void OnPointerExit(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;

 private:
  engine::Routine downloadThumbnail(std::string url);

  std::string _userName;
  std::string _liveURL;
  int _twitchUserID = 0;
  engine::Color _originalThumbnailBGColor = engine::Color::white();
};
