#pragma once
// The developer switches of the scene, set in the editor: each turns on a
// debugging aid or turns off a piece of polish while a developer looks at
// something. With no DebugManager in the scene every switch reads as off.

#include <string>

#include "core/Singleton.h"

class DebugManager : public Singleton<DebugManager> {
 public:
  // Robots turn instantly to their aim instead of smoothing the rotation.
  bool DisableRotationSmoothing = false;
  // Body parts paint their joint voxels when they start: the parent side of
  // each child joint red, their own side of the parent joint green.
  bool ShowBodyPartSeams = false;
  // The game's interface stays hidden (touch controls, the energy bar).
  bool HideUI = false;

  // Server: while server logging is on, the line goes to every client's log
  // (unreliable); otherwise nothing.
  void TryLogServerDebugMessage(const std::string& message) const;
  // Turns server logging on and says so to the clients.
  void EnableServerLogging();
  bool IsServerLoggingEnabled() const { return _isServerLoggingEnabled; }

  static bool IsShowBodyPartSeamsOn() {
    const DebugManager* debug = Instance();
    return debug != nullptr && debug->ShowBodyPartSeams;
  }

 private:
  bool _isServerLoggingEnabled = false;
};
