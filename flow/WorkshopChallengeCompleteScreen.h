#pragma once
// The victory screen of a workshop challenge (an exported challenge or a
// challenge-editor playtest), shown instead of the challenge victory screen:
// the workshop item now playing in its details panel, "Keep playing" and
// "Main menu". The store is inert in this edition, so the item is usually
// none; the details panel then stays hidden. While photo mode is on an open
// screen steps aside and comes back when it ends.

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}
struct SteamWorkshopItem;
class WorkshopItemDetailsDisplay;

class WorkshopChallengeCompleteScreen : public engine::Behaviour {
 public:
  engine::Ref<WorkshopItemDetailsDisplay> WorkshopDetails;
  engine::Ref<engine::Animator> Animator;

  static WorkshopChallengeCompleteScreen* Create(engine::RectTransform* parent);

  void Show(const std::shared_ptr<SteamWorkshopItem>& item, bool hasBeatenChallengeBefore);
  void Hide();
  bool IsOpen() const { return _isOpen; }
  void OnMainMenuClicked();
  void OnContinuePlayingClicked();

 protected:
  void OnDestroy() override;

 private:
  void refreshPhotoModeVisibility();

  bool _isOpen = false;
  bool _hasAddedPhotoModeListeners = false;
};
