#pragma once
// One entry of the workshop browser's challenge list: the challenge's title,
// author ("by <name>", none for an unknown author), preview picture, votes and
// subscribe buttons. The store is inert in this edition: nothing is sent, and
// pressing play says the challenge cannot be played in this version.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/SteamWorkshopItem.h"

class WebImageLoader;

class WorkshopChallengeDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> TitleLabel;
  engine::Ref<engine::Text> AuthorLabel;
  engine::Ref<engine::Image> ChallengeImage;
  engine::Ref<WebImageLoader> ImageLoader;
  engine::Ref<engine::Button> ThumbsUpButton;
  engine::Ref<engine::Button> ThumbsDownButton;
  engine::Color ThumbsUpSelectedColor{0.3f, 0.8f, 0.3f, 1.0f};
  engine::Color ThumbsDownSelectedColor{0.85f, 0.3f, 0.25f, 1.0f};
  engine::Color UnselectedThumbColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Ref<engine::GameObject> InfoButton;
  engine::Ref<engine::GameObject> PlayButton;
  engine::Ref<engine::GameObject> SubscribeButton;
  engine::Ref<engine::GameObject> UnsubscribeButton;
  engine::Ref<engine::GameObject> SubscribedLabel;
  engine::Ref<engine::GameObject> LoadingSpinner;
  engine::Ref<engine::GameObject> InstallStatusText;
  engine::Ref<engine::GameObject> VersionIncompatibleDisplay;

  // Fills the entry with an item (its names as plain text) and its preview.
  void Populate(const SteamWorkshopItem& item, bool isSubscribed);
  void SetAuthorLabel();
  void SetCurrentVote(bool votedUp, bool votedDown);
  void SetVote(bool isUp) { SetCurrentVote(isUp, !isUp); }
  void OnVoteUpClicked() { SetCurrentVote(true, false); }
  void OnVoteDownClicked() { SetCurrentVote(false, true); }
  // Only https addresses are fetched; any other leaves the picture as it is.
  void LoadPreviewImage(const std::string& previewImageURL);
  void OnPlayButtonClicked();
  void RefreshSubscribeButtons();
  void SubscribeToItem() {}
  void UnsubscribeFromItem() {}
  void AuthorNameChanged(std::uint64_t playerID) { (void)playerID; }

  const SteamWorkshopItem* WorkshopItem() const { return _workshopItem.get(); }
  bool HasVotedUp() const { return _hasVotedUp; }
  bool HasVotedDown() const { return _hasVotedDown; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<SteamWorkshopItem> _workshopItem;
  bool _isSubscribed = false;
  bool _hasVotedUp = false;
  bool _hasVotedDown = false;
  bool _hasAddedEventListeners = false;
};
