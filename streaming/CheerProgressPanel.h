#pragma once
// The progress of viewers' cheers. What is here so far: showing and hiding it as the UI root does;
// its content comes with the streaming code. It stands in the side column below the bet pools.

#include "engine/core/GameObject.h"
#include "streaming/betting/TwitchSlidingSidePanel.h"

class CheerProgressPanel : public TwitchSlidingSidePanel {
 public:
  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
