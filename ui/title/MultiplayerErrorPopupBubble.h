#pragma once
// The bubble beside the title's Multiplayer button: a title, details, an
// optional rules button, error or warning colours and an optional automatic
// hide after ErrorShowDuration seconds. The texts show as given.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"

class LocalizedTextField;
class UIColorSwapper;

class MultiplayerErrorPopupBubble : public engine::Behaviour {
 public:
  engine::Ref<LocalizedTextField> TitleLabel;
  engine::Ref<LocalizedTextField> DetailsLabel;
  engine::Ref<engine::GameObject> RulesButton;
  std::vector<engine::Ref<UIColorSwapper>> ColorSwappers;
  float ErrorShowDuration = 3.0f;

  static MultiplayerErrorPopupBubble* Create(engine::RectTransform* parent);

  void AnimateShowError(const std::string& errorLabel, const std::string& errorDetails, bool autoHide,
                        bool showRulesButton, bool isWarning);
  // Ends a pending automatic hide and hides the bubble; a bubble shown without
  // automatic hide stays.
  void TryHideError();
  void Hide() { gameObject()->SetActive(false); }

  bool IsAutoHidePending() const { return _cts != engine::RoutineHandle{}; }

 private:
  engine::Routine hideAfterDuration();

  // The pending automatic hide; none when empty.
  engine::RoutineHandle _cts;
};
