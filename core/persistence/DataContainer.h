#pragma once
// The base of the save and level containers of console and phone builds: the
// container's change time and the keyed look-ups of its maps. The repository
// writes a container only when its change time is newer than its last write.

#include <string>

class DataContainer {
 public:
  // Stamps the change time with the current game time.
  void UpdateTimer();
  float LastUpdateTime() const { return _lastUpdate; }

  // Replaces the entry when the key is present, else adds it; no stamp.
  template <class Map>
  static void AddAndOverwrite(Map& dictionary, const std::string& key, typename Map::mapped_type value) {
    dictionary.insert_or_assign(key, std::move(value));
  }

  // The entry when present, else the type's default; true when that value is
  // not the default (an entry is never a default here: present means found).
  template <class Map>
  static bool CompareAndTryGetValue(const Map& dictionary, const std::string& key, typename Map::mapped_type& value) {
    const auto found = dictionary.find(key);
    if (found == dictionary.end()) {
      value = typename Map::mapped_type{};
      return false;
    }
    value = found->second;
    return true;
  }

 protected:
  float _lastUpdate = 0.0f;
};
