#pragma once
// The window shown over everything after a crash, with the error text.
//
// What is here so far: showing it with its message; its layout, context line
// and exit button come with the menus.

#include <string>

#include "engine/core/Behaviour.h"

class ErrorWindow : public engine::Behaviour {
 public:
  // Activates the window with the message.
  void Show(const std::string& errorMessage);
  const std::string& message() const { return _message; }

 private:
  std::string _message;
};
