#pragma once
// Whether the device is a tablet or a phone, as the touch controls choose
// their default layout: a tablet has a diagonal of more than 6.5 inches and a
// screen less than twice as long as it is wide (both strict). The diagonal is
// measured once per process (from the highest supported resolution, else the
// current screen, over the dots per inch); the aspect ratio on every call.

#include <optional>
#include <string>

namespace engine {
struct Resolution;
}

enum class EMobileDeviceType { Tablet = 0, Phone = 1 };

class MobileDeviceType {
 public:
  // Kept for the callers that name the two answers through this class.
  static constexpr EMobileDeviceType Tablet = EMobileDeviceType::Tablet;
  static constexpr EMobileDeviceType Phone = EMobileDeviceType::Phone;

  static inline float minScreenDiagonalForTablet = 6.5f;
  static inline float maxScreenAspectRatioForTablet = 2.0f;
  static inline std::optional<float> diagonal;
  // The last decision written out, for inspection.
  static inline std::string debug;

  static EMobileDeviceType Get();
  static float DeviceDiagonalSizeInInches();
  // The supported resolution with the greatest height (the first of equal
  // heights); false, and all zero, when the screen lists none.
  static bool FindHighestSupportedResolution(engine::Resolution& resolution);
};
