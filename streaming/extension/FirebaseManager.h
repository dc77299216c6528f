#pragma once
// The client of the extension's backend. What is here so far: closing its
// streams and clearing the channel's data, both of which finish at once; the
// streams and the database come with the extension code.

#include <functional>

#include "core/Singleton.h"

class FirebaseManager : public Singleton<FirebaseManager> {
 public:
  void CloseAllConnections() {}
  void ResetAllGameData(const std::function<void()>& onComplete) {
    if (onComplete) onComplete();
  }
};
