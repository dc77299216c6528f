#pragma once
// The emote wheel: while the emote key is held it shows the player's active
// emotes in a ring; the cursor (or a touch pad's drag) turns a selection
// arrow, the emote nearest to the arrow's angle is highlighted, and letting
// go plays it for the local robot. The touch controls drive the same wheel
// by angle.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "modes/EmoteSelectionUIItem.h"
#include "modes/IEmoteSelectionUI.h"

class Character;
class IFPMoveCommandInput;
class InputManager;
class EmoteManager;
class TouchControlsUI;

class EmoteSelectionWheelUI : public engine::Behaviour, public IEmoteSelectionUI {
 public:
  engine::Template IconTemplate;
  engine::Ref<engine::Transform> IconParent;
  // Distance of the icons from the wheel's centre.
  float IconRadius = 150.0f;
  // How far one unit of cursor movement moves the selection point.
  float SelectionMovementPerCursorMovement = 0.1f;
  engine::Ref<engine::RectTransform> SelectionArrow;
  // Angle of the first icon and of the first highlight, degrees.
  float RotationOffsetDeg = 90.0f;
  // One highlight per wheel sector, evenly spaced.
  std::vector<std::shared_ptr<engine::Sprite>> SelectedHighlightSprites;
  engine::Ref<engine::Image> SelectedBG;
  // Close the wheel when the mouse cursor is enabled.
  bool HideForCursorEnabled = false;

  void Show() override;
  void Hide() override;
  // The wheel is open.
  bool IsActive() const override { return _isActive; }
  void Initialize(InputManager* inputManager, EmoteManager* emoteManager, TouchControlsUI* touchControls) override;
  // Each tick the emote key is held: moves the selection point by the command's cursor movement.
  void OnLocalEmoteKeyHeld(IFPMoveCommandInput& moveCommand) override;
  // Plays the selected emote for the local robot when asked, then closes.
  void OnLocalEmoteKeyUp(bool shouldTriggerEmote) override;

  // The three steps of a selection by angle (radians).
  void SetSelectionArrow(float angleRad);
  void SetSelectionBG(float angleRad);
  void SetItemToSelect(float angleRad);
  // The icon nearest that angle; on a tie the earlier one. None without icons.
  EmoteSelectionUIItem* GetEmoteClosestToRotationRad(float angleRad) const;
  EmoteSelectionUIItem* SelectedItem() const { return _selectedItem.get(); }
  const std::vector<engine::Ref<EmoteSelectionUIItem>>& Icons() const { return _icons; }
  engine::Vector2 InputPosition() const { return _inputPosition; }

  // A wheel under the parent with its icon ring, arrow and highlight.
  static EmoteSelectionWheelUI* Create(const std::string& name, engine::RectTransform* parent);

 protected:
  void OnDestroy() override;

 private:
  void refreshIcons();
  void onCharacterKilled(Character* killed);

  bool _isActive = false;
  std::vector<engine::Ref<EmoteSelectionUIItem>> _icons;
  engine::Vector2 _inputPosition;
  engine::Ref<EmoteSelectionUIItem> _selectedItem;
  InputManager* _inputManager = nullptr;
  EmoteManager* _emoteManager = nullptr;
  bool _listenersAdded = false;
  std::string _iconsBuiltForLanguage;
};
