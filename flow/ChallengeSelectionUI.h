#pragma once
// The title screen's list of challenges, in single-player, public co-op or
// private co-op form: one entry per challenge that is not hidden, the menu
// of the form it was opened in, and the random co-op joins.

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {
class RectTransform;
}
class ChallengeDisplay;

class ChallengeSelectionUI : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> SingleplayerMenu;
  engine::Ref<engine::GameObject> PublicCoopMenu;
  engine::Ref<engine::GameObject> PrivateCoopMenu;
  // Part of the public co-op menu: join a challenge not yet beaten.
  engine::Ref<engine::GameObject> JoinUndefeatedChallengeMenu;
  engine::Ref<engine::GameObject> DisplayHolderRoot;
  engine::Ref<engine::RectTransform> DisplayHolder;
  engine::Ref<engine::Selectable> ChallengesTab;
  // Makes one list entry under the holder.
  std::function<ChallengeDisplay*(engine::RectTransform* parent)> DisplayTemplate;

  static ChallengeSelectionUI* Create(engine::RectTransform* parent);

  void Show(bool isCoop, bool isPrivateCoop);
  void Hide() { gameObject()->SetActive(false); }
  // Back to the title, to the multiplayer cards when opened for co-op, else to the single-player cards.
  void OnExitButtonClicked();
  void OnJoinAnyCoopGameClicked();
  void OnJoinUndefeatedCoopGameClicked();
  bool OpenedForCoop() const { return _isCoop; }
  bool OpenedForPrivateCoop() const { return _isPrivateCoop; }

 private:
  void populateList();
  bool _isCoop = false;
  bool _isPrivateCoop = false;
};
