#pragma once
// The icon of an online player's platform beside a name.
// What is here so far: the icon shows for a player whose platform is known
// (an id above 0) and hides otherwise; the per-platform pictures and the
// flavour rules come with the online-play code.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class PlatformIcon : public engine::Behaviour {
 public:
  void Initialize(const std::string& playFabID, int platformID) {
    _playFabID = playFabID;
    _platformID = platformID;
    gameObject()->SetActive(platformID > 0);
  }
  int PlatformID() const { return _platformID; }

 private:
  std::string _playFabID;
  int _platformID = 0;
};
