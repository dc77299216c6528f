/*
 * Searches the tag list linearly; an empty list gives false.
 */
#include "platform/SteamWorkshopItem.h"

#include <algorithm>

bool SteamWorkshopItem::ContainsTag(const std::string& tag) const {
  return std::find(Tags.begin(), Tags.end(), tag) != Tags.end();
}
