#pragma once
// The scenes the networking package may load, by name and by index. An index
// is the prefix shifted left 16 bits, OR the id (sign-extended).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class NetScenes {
 public:
  static inline const std::string SplashScreen = "SplashScreen";
  static inline const std::string Gameplay = "Gameplay";

  // Throws std::invalid_argument when the name or the index is already listed.
  static void AddScene(std::int16_t prefix, std::int16_t id, const std::string& name);
  // The names in the order added.
  static const std::vector<std::string>& AllScenes();

 private:
  friend class NetScenes_Internal;
  struct Lookups {
    std::map<std::string, int> nameLookup;
    std::map<int, std::string> indexLookup;
    std::vector<std::string> order;
  };
  static Lookups& lookups();
};

class NetScenes_Internal {
 public:
  // Both throw std::out_of_range for a scene that is not listed.
  static int GetSceneIndex(const std::string& name);
  static const std::string& GetSceneName(int index);
};
