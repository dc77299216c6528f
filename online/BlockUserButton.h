#pragma once
// The mute button beside another player's name: one of its two buttons shows
// by whether the player is on the local block list. A click asks to confirm
// in the message dialog, then adds the player to the list (or takes him off),
// switches the shown button, starts the list's delayed upload and tells its
// listener. The local player never gets one for himself.

#include <functional>
#include <string>

#include "core/persistence/records/BlockListData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

class BlockUserButton : public engine::Behaviour {
 public:
  // Raised after a confirmed change, with the list's entry.
  std::function<void(const BlockListEntry&)> OnUserBlocked;
  std::function<void(const BlockListEntry&)> OnUserUnblocked;

  // The button with its two faces, both hidden (laid out by its parent's layout).
  static BlockUserButton* Create(const std::string& name, engine::RectTransform* parent);

  void Initialize(const std::string& playfabId, const std::string& userDisplayName, int platformId);
  // Whichever of the two buttons shows; none for the local player.
  engine::Button* ActiveButton() const { return _activeButton.get(); }
  void SetActiveButton(engine::Button* button) { _activeButton = button; }
  engine::Button* BlockedFace() const { return _blockUserButton.get(); }
  engine::Button* UnblockedFace() const { return _unblockUserButton.get(); }

  void OnClicked();

 private:
  void showFace(bool blocked);
  void confirm(bool blocked);

  // Shown while the player is on the block list.
  engine::Ref<engine::Button> _blockUserButton;
  // Shown while he is not.
  engine::Ref<engine::Button> _unblockUserButton;
  engine::Ref<engine::Button> _activeButton;
  std::string _playfabId;
  std::string _userDisplayName;
  int _platformId = 0;
};
