#pragma once
// The backend login of online play.
//
// What is here so far: the local player's backend (PlayFab) id once logged
// in; the login itself comes with the online-play code.

#include <string>

class MultiplayerLoginManager {
 public:
  static inline std::string _playFabID;
  static const std::string& GetLocalPlayFabID() { return _playFabID; }
};
