#pragma once
// The credits crawl at the end of the story.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class CreditsCrawlAnimation : public engine::Behaviour {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
  // Escape or cancel ends the crawl.
  void OnEscOrCancelButtonClicked() { Hide(); }
};
