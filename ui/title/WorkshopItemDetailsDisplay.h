#pragma once
// The detail panel of one workshop item (title, author, description, rating,
// preview picture, vote and subscribe buttons), used by the workshop browser
// and the result screens; and the display of the workshop level now being
// played, shown for two seconds after each change. No vote or subscription
// is sent anywhere: the game has no workshop service.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/SteamWorkshopItem.h"

class UIColorSwapper;
class WebLinkButton;

class WorkshopItemDetailsDisplay : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> WorkshopItemTitleLabel;
  engine::Ref<engine::Text> WorkshopItemAuthorLabel;
  engine::Ref<engine::Text> WorkshopItemDescriptionLabel;
  engine::Ref<engine::Text> CurrentRatingText;
  engine::Ref<engine::Image> PreviewImage;
  bool HidePreviewImageForLoading = false;
  engine::Ref<engine::GameObject> PreviewImageLoadingSpinner;
  engine::Ref<WebLinkButton> InfoButton;
  engine::Ref<engine::Button> ThumbsUpButton;
  engine::Ref<engine::Button> ThumbsDownButton;
  engine::Color ThumbsUpSelectedColor{0.3f, 0.8f, 0.3f, 1.0f};
  engine::Color ThumbsDownSelectedColor{0.85f, 0.3f, 0.25f, 1.0f};
  engine::Color UnselectedThumbColor{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Ref<engine::GameObject> UnsubscribeButton;
  engine::Ref<engine::GameObject> SubscribeButton;
  engine::Ref<engine::GameObject> CompletedOverlay;
  engine::Color CompletedImageColor{0.5f, 0.9f, 0.5f, 1.0f};
  std::vector<engine::Ref<UIColorSwapper>> CompletedColorSwappers;

  // Shows the panel with the item's title and author.
  void Show(const SteamWorkshopItem& item);
  void AuthorNameChanged(std::uint64_t playerID) { (void)playerID; }
  void SetAuthorName();
  void RefreshSubscribeButtons();
  void VoteItemUp() { SetVote(true); }
  void VoteItemDown() { SetVote(false); }
  void SetVote(bool isUp);
  void SetCurrentVote(bool votedUp, bool votedDown);
  // Colours the two thumb buttons' images for a vote (shared with the
  // challenge list's entries).
  static void PaintThumbButtons(engine::Button* thumbsUp, engine::Button* thumbsDown, bool votedUp, bool votedDown,
                                const engine::Color& upSelected, const engine::Color& downSelected,
                                const engine::Color& unselected);
  void SubscribeToItem() {}
  void UnsubscribeFromItem() {}
  engine::Routine LoadPreviewImage(std::string previewImageURL);

  const SteamWorkshopItem* WorkshopItem() const { return _workshopItem.get(); }
  bool HasVotedUp() const { return _hasVotedUp; }
  bool HasVotedDown() const { return _hasVotedDown; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<SteamWorkshopItem> _workshopItem;
  bool _isSubscribed = false;
  bool _hasAddedEventListeners = false;
  bool _hasVotedUp = false;
  bool _hasVotedDown = false;
};

class PreviousAndNextWorkshopLevelDisplay : public engine::Behaviour {
 public:
  engine::Ref<WorkshopItemDetailsDisplay> SingleDisplay;
  engine::Ref<engine::Camera> DisplayCamera;

  void RefreshDisplay();
  void HideAll();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  float _disableTimer = 0.0f;
  bool _listening = false;
};
