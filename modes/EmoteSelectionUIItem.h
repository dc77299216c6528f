#pragma once
// One emote icon of the emote wheel, the grid and the settings screen: its
// name, picture, the frame that marks it selected, the lock with the
// achievement that opens it, and the angle it sits at on the wheel. A
// locked icon refuses its click (it plays its "Locked" state).

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class EmoteDefinition;

class EmoteSelectionUIItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> EmoteNameLabel;
  engine::Ref<engine::Image> EmoteImage;
  engine::Ref<engine::GameObject> SelectedFrame;
  engine::Ref<engine::GameObject> LockedRoot;
  engine::Ref<engine::Text> LockedDescription;

  // Shows the emote's name, hides the selection; the layout angle is in degrees.
  void Initialize(const EmoteDefinition* emoteDefinition, float layoutAngle);
  // The frame follows the value; becoming selected sets the animator's
  // "IsSelected" and plays the selection sound.
  void SetSelected(bool value);
  void SetTextVisible(bool visible);
  // The icon's button: calls the click callback with the item.
  void OnMouseClick();
  void SetIconClickedCallback(std::function<void(EmoteSelectionUIItem*)> callback) {
    _clickCallback = std::move(callback);
  }

  bool IsSelected() const { return _selected; }
  float GetLayoutAngle() const { return _layoutAngle; }
  const EmoteDefinition* GetEmoteDefinition() const { return _emoteDefinition; }

  // The icons no longer show these emotes, in order (another count or id).
  static bool ShowOtherEmotes(const std::vector<engine::Ref<EmoteSelectionUIItem>>& icons,
                              const std::vector<const EmoteDefinition*>& emotes);

  // An icon: a picture, its name under it and the selection frame.
  static const engine::Template& MakeTemplate();

 private:
  engine::Ref<engine::Animator> _animator;
  bool _selected = false;
  float _layoutAngle = 0.0f;
  const EmoteDefinition* _emoteDefinition = nullptr;
  std::function<void(EmoteSelectionUIItem*)> _clickCallback;
};
