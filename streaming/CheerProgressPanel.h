#pragma once
// The cheer pool on the side column below the bet pools: "40 / 100" bits
// toward the next cheer bot, shown once the pool has ever held bits, with a
// pulse whenever it changes.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "streaming/betting/TwitchSlidingSidePanel.h"

class CheerProgressPanel : public TwitchSlidingSidePanel {
 public:
  engine::Ref<engine::Text> ProgressLabel;
  engine::Ref<engine::GameObject> ContentsContainer;

  void Show();
  void Hide() { gameObject()->SetActive(false); }
  void Refresh();
  float GetHeightOfChildren() const override;
  void OnDestroy() override;

 private:
  void onCheerPoolChanged();
  bool _hasAddedListeners = false;
  bool _hasEverBeenVisible = false;
};
