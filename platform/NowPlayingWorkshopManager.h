#pragma once
// The workshop level playing now and the one before it, with the captions
// the previous-and-next display shows for them ("up next:", "just played:",
// ...). It follows the level spawns, the lift's arrival in the arena and the
// level's defeat, and shows and hides the rate-last-level panel.

#include <memory>
#include <string>

#include "core/Singleton.h"
#include "platform/SteamWorkshopItem.h"

class NowPlayingWorkshopManager : public Singleton<NowPlayingWorkshopManager> {
 public:
  std::shared_ptr<SteamWorkshopItem> _currentWorkshopItem;
  std::shared_ptr<SteamWorkshopItem> _previousWorkshopItem;
  std::string _currentWorkshopItemDescription;
  std::string _previousWorkshopItemDescription;

  std::shared_ptr<SteamWorkshopItem> GetCurrentItem() const { return _currentWorkshopItem; }
  bool IsCurrentlyPlayingWorkshopItem() const { return _currentWorkshopItem != nullptr; }
  bool HasBothPreviousAndNext() const { return _currentWorkshopItem != nullptr && _previousWorkshopItem != nullptr; }

  void OnLevelSpawned();
  void OnArenaLiftArrivedAtArena();
  void OnLevelDefeated();
  void OnPlayerGrabbedForUpgrade();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void setCaptions(const char* current, const char* previous);
  bool _listening = false;
};
