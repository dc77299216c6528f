#pragma once
// The window shown over everything after the first fatal error: the error
// text with its stack trace, a context line (version, level, lift target and
// mode) and the exit button. The game stays paused behind it.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace engine {
class RectTransform;
}

class ErrorWindow : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> stackTraceLabel;
  engine::Ref<engine::Text> contextInfoLabel;
  engine::Ref<engine::GameObject> stackTraceWindow;

  static ErrorWindow* Create(engine::RectTransform* parent);

  // Activates the window with the message.
  void Show(const std::string& errorMessage);
  void Hide() { gameObject()->SetActive(false); }
  // Phones and consoles return to the main menu; other builds quit.
  void OnExitClicked();

  const std::string& message() const { return _message; }
  // "version | level | lift target | mode", each part only when its manager exists.
  static std::string BuildContextInfo();

 private:
  std::string _message;
};
