#pragma once
// The touch form of the emote wheel: the emotes button opens it, the
// finger's direction from where it first touched the pad picks an emote on
// the shared wheel, and lifting the finger plays it.

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class RectTransform;
namespace mapping {
class TouchPad;
enum class TouchPadInteractionState;
}  // namespace mapping
}  // namespace engine
class EmoteSelectionWheelUI;

class TouchEmoteSelection : public engine::Behaviour {
 public:
  engine::Ref<engine::mapping::TouchPad> _emoteSelectionPad;
  engine::Ref<EmoteSelectionWheelUI> _emoteSelectionWheel;
  // The wheel's centre; the wheel's own rectangle when not set.
  engine::Ref<engine::RectTransform> _selectionWheelCenter;
  // Raised after an emote was chosen.
  engine::Event<> OnEmoteSelected;

  void Show();
  void Hide();
  bool IsShowing() const { return _isShowing; }
  // Plays the wheel's selected emote, raises OnEmoteSelected and closes (only while showing).
  void ActOnWheelEmote();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void onPadStateChanged(engine::mapping::TouchPadInteractionState state);

  bool _isShowing = false;
  bool _listening = false;
  engine::Vector2 _prevTouchPosition;
};
