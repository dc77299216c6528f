#pragma once
// The streamer game's side bar for the names of selected viewers. It only
// shows and hides itself; what fills it is not decided.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

class TwitchModeSidebar : public engine::Behaviour {
 public:
  engine::Ref<engine::RectTransform> SelectedUserNameHolder;
  engine::Vector2 UsernameSpacing{0.0f, -28.0f};

  // The side bar, hidden: a titled column at the screen's left edge whose
  // holder takes the names (laid out by data/ui/twitch_sidebar.json).
  static TwitchModeSidebar* Create(engine::RectTransform* parent);

  void Show() { gameObject()->SetActive(true); }
  void Hide() { gameObject()->SetActive(false); }
};
