#pragma once
// One level or challenge of the workshop as the game shows it.

#include <cstdint>
#include <string>

struct SteamWorkshopItem {
  std::uint64_t WorkshopItemID = 0;
  std::string Title;
  std::string CreatorName;
};
