#pragma once
// Viewers' suggestions of workshop levels for a streamer game: the
// suggestion record, the manager that would keep them and the voting panel
// that would show one. They hold no behaviour yet beyond the panel's
// showing and hiding.

#include <string>

#include "core/Singleton.h"
#include "core/util/TweenHash.h"
#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/SteamWorkshopItem.h"

struct WorkshopItemSuggestion {
  SteamWorkshopItem WorkshopItem;
  std::string SuggestingViewerUsername;

  WorkshopItemSuggestion(std::string userName, SteamWorkshopItem item)
      : WorkshopItem(std::move(item)), SuggestingViewerUsername(std::move(userName)) {}
};

class TwitchWorkshopSuggestionManager : public Singleton<TwitchWorkshopSuggestionManager> {};

class TwitchWorkshopSuggestionUI : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> VotingPanel;
  engine::Ref<engine::Text> TitleText;
  engine::Ref<engine::Text> QueueLengthText;
  TweenHash QueueLengthChangeHash;
  float QueueLengthChangeStartScale = 2.0f;
  engine::Ref<engine::Text> ViewerWhoSuggestedText;
  engine::Ref<engine::Animator> ThumbsUpAnimator;
  engine::Ref<engine::Animator> ThumbsDownAnimator;

  // The panel, hidden: the voting panel with the level's title, the viewer
  // who suggested it, the queue's length and the two thumbs (laid out by
  // data/ui/twitch_workshop_suggestion.json).
  static TwitchWorkshopSuggestionUI* Create(engine::RectTransform* parent);

  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
