#pragma once
// The workshop item being played now. What is here so far: the item; the
// rating prompt at the end of its gameplay comes with the workshop code.

#include <memory>

#include "core/Singleton.h"
#include "platform/SteamWorkshopItem.h"

class NowPlayingWorkshopManager : public Singleton<NowPlayingWorkshopManager> {
 public:
  std::shared_ptr<SteamWorkshopItem> _currentWorkshopItem;

  // A workshop item is the current level.
  bool IsCurrentlyPlayingWorkshopItem() const { return _currentWorkshopItem != nullptr; }
};
