#pragma once
// The 32 physics and rendering layers by name, and masks of them (bit n set
// for layer n). The table is fixed at build time: the names the game relies on
// are given a number here, the rest of the slots are free.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
  static constexpr int kLayerCount = 32;

  constexpr LayerMask() = default;
  constexpr LayerMask(int mask) : _value(mask) {}
  constexpr int value() const { return _value; }
  constexpr operator int() const { return _value; }

  // The layer number of a name, -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  // The name of a layer, empty for an unnamed or out-of-range layer.
  static std::string_view LayerToName(int layer);
  // The mask of every named layer; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  template <class... Names>
  static int GetMask(Names... names) {
    return GetMask({std::string_view(names)...});
  }

 private:
  int _value = 0;
};

// Well-known layers and masks.
namespace Layers {
inline constexpr int Default = 0;
inline constexpr int TransparentFX = 1;
inline constexpr int IgnoreRaycast = 2;
inline constexpr int Water = 4;
inline constexpr int UI = 5;
inline constexpr int kAllLayers = -1;
// What a query hits when given no mask: everything but "Ignore Raycast".
inline constexpr int kDefaultRaycastLayers = ~(1 << IgnoreRaycast);
}  // namespace Layers

}  // namespace engine
