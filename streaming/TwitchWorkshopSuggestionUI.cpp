/*
 * Builds the voting panel in code: the widgets are made first, then the layout is applied to the
 * whole tree, and last the component receives its references. The thumbs share one animator
 * controller and differ in name.
 */
#include "streaming/TwitchWorkshopSuggestionUI.h"

#include "engine/animation/AnimationLibrary.h"
#include "engine/ui/Image.h"
#include "ui/widgets/UIFactory.h"

namespace {

// A thumb of the vote, with the animator that plays its reaction.
engine::Animator* thumb(const char* name, engine::RectTransform* parent) {
  engine::Image* image = UIFactory::Panel(name, parent);
  auto* animator = image->gameObject()->AddComponent<engine::Animator>();
  animator->SetRuntimeAnimatorController(engine::AnimationLibrary::LoadController("TwitchVoteThumb"));
  return animator;
}

}  // namespace

TwitchWorkshopSuggestionUI* TwitchWorkshopSuggestionUI::Create(engine::RectTransform* parent) {
  engine::RectTransform* root = UIFactory::Screen("TwitchWorkshopSuggestionUI", parent);
  engine::RectTransform* panel = UIFactory::Panel("VotingPanel", root)->rectTransform();
  engine::Text* title = UIFactory::Label("TitleText", panel);
  engine::Text* viewer = UIFactory::Label("ViewerWhoSuggestedText", panel);
  engine::Text* queue = UIFactory::Label("QueueLengthText", panel);
  // Level titles and viewers' names show as typed.
  title->SetSupportRichText(false);
  viewer->SetSupportRichText(false);
  engine::Animator* up = thumb("ThumbsUp", panel);
  engine::Animator* down = thumb("ThumbsDown", panel);
  // Applied once every child exists, so that the layout has all the named widgets to work on.
  UIFactory::ApplyLayout(*root, "twitch_workshop_suggestion");
  // The lambda captures the local pointers by reference, so it may only run before Create returns.
  return UIFactory::Make<TwitchWorkshopSuggestionUI>(root, [&](TwitchWorkshopSuggestionUI& ui) {
    ui.VotingPanel = panel->gameObject();
    ui.TitleText = title;
    ui.ViewerWhoSuggestedText = viewer;
    ui.QueueLengthText = queue;
    ui.ThumbsUpAnimator = up;
    ui.ThumbsDownAnimator = down;
  });
}
