#pragma once
// The quick-join panel of the multiplayer menu: one button that asks the
// matchmaker for any open public match, a spinner while it looks, and a line
// of text. The panel can also follow a quick search through the backend's
// queues (nothing starts one yet): while it runs the line names the mode
// being searched, and a failed search shows why with the button back. That
// search is stopped when the panel goes.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "flow/GameMode.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine
namespace services {
struct PlayFabError;
}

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

  // The line while the queue search looks for `mode` ("" for none).
  static std::string SearchingText(GameMode mode);
  // The line of a failed queue search; `error` null: it found nothing.
  static std::string SearchFailedText(const services::PlayFabError* error);
  // A failed queue search: its line, the join button back, the spinner gone.
  void OnQuickSearchFailed(const services::PlayFabError* error);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // While the queue search runs the line follows the mode it searches.
  void Update() override;

 private:
  bool _hasAddedEventListeners = false;
  // The mode the line shows while searching; cleared when a search ends.
  GameMode _shownSearchMode = GameMode::None;
  bool _showsSearch = false;
};
