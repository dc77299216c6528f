#pragma once
// The heads-up timer of a timed challenge: the time-attack clock's whole
// seconds followed by "s", a count-up animation when time was added and a
// count-down one in the last five seconds, and a rising countdown sound for
// each of those seconds.

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class RectTransform;
}

class TimeAttackUI : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> TimeLeftLabel;
  engine::Ref<engine::Animator> Animator;

  static TimeAttackUI* Create(engine::RectTransform* parent);

  void Show();
  void Hide() { gameObject()->SetActive(false); }
  int GetLastDisplayedValue() const { return _lastDisplayedValue; }

 protected:
  void OnDestroy() override;

 private:
  void refresh();
  void onTimeLeftChanged();

  bool _hasAddedEventListeners = false;
  int _lastDisplayedValue = -1;
};
