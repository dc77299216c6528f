#pragma once
// The quick-join panel of the multiplayer menu: one button that asks the
// matchmaker for any open public match, a spinner while it looks, and a line
// of text. The queue-based quick search is stopped when the panel goes.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "flow/GameMode.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class QuickJoinMenu : public engine::Behaviour {
 public:
  // Designer-set; the client does not read it.
  std::vector<GameMode> AcceptableGameModes;
  engine::Ref<engine::GameObject> JoinButton;
  engine::Ref<engine::GameObject> Spinner;
  engine::Ref<engine::Text> ResultsLabel;
  bool isSearchingMatchmaking20 = false;

  // The panel under `parent`, its look from data/ui/quick_join.json.
  static QuickJoinMenu* Create(engine::RectTransform* parent);

  void OnJoinButtonClicked();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _hasAddedEventListeners = false;
};
