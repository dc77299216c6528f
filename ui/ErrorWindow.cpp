/*
 * Stores the error text first, then activates the window's object to show it.
 */
#include "ui/ErrorWindow.h"

#include "engine/core/GameObject.h"

void ErrorWindow::Show(const std::string& errorMessage) {
  _message = errorMessage;
  gameObject()->SetActive(true);
}
