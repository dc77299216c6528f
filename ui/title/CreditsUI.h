#pragma once
// The title's small credits panel: links to the makers' website and social
// pages (addresses from the web-link settings; an empty one opens nothing)
// and an exit button.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

class WebLinkButtonWithSimpleAchievement;

class CreditsUI : public engine::Behaviour {
 public:
  static CreditsUI* Create(engine::RectTransform* parent);

  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
  // Back to the title screen.
  void OnExitButtonClicked() { Hide(); }
  void OnFacebookButtonClicked();
  void OnTwitterButtonClicked();
  // The makers' website; the visit counts towards an achievement.
  void OnWebsiteButtonClicked();

 private:
  engine::Ref<WebLinkButtonWithSimpleAchievement> _websiteLink;
};
