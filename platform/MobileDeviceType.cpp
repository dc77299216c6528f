/*
 * Get weighs two measurements: a physical diagonal from DeviceDiagonalSizeInInches, kept after the
 * first call, and the aspect ratio of the current screen. Clearing diagonal makes the next call
 * measure again, while the two thresholds are read afresh each time.
 */
#include "platform/MobileDeviceType.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Device.h"
#include "engine/Format.h"
#include "engine/render/Screen.h"

EMobileDeviceType MobileDeviceType::Get() {
  const float width = static_cast<float>(engine::Device::screenWidth());
  const float height = static_cast<float>(engine::Device::screenHeight());
  // Longer side over shorter, so turning the device does not change the answer.
  const float ratio = std::max(width, height) / std::min(width, height);
  if (!diagonal.has_value()) diagonal = DeviceDiagonalSizeInInches();
  debug = engine::Format("diagonal [in]: {} > {} | aspect ratio: {} < {}", *diagonal, minScreenDiagonalForTablet, ratio,
                         maxScreenAspectRatioForTablet);
  // Both limits must hold: 2400 by 1080 at 400 dpi gives 6.0 by 2.7 inches, a diagonal of about
  // 6.58, yet the ratio of 2.22 makes it a phone.
  return *diagonal > minScreenDiagonalForTablet && ratio < maxScreenAspectRatioForTablet ? EMobileDeviceType::Tablet
                                                                                         : EMobileDeviceType::Phone;
}

float MobileDeviceType::DeviceDiagonalSizeInInches() {
  const float dpi = engine::Device::dpi();
  engine::Resolution highest;
  float width = 0.0f;
  float height = 0.0f;
  if (FindHighestSupportedResolution(highest)) {
    width = static_cast<float>(highest.width) / dpi;
    height = static_cast<float>(highest.height) / dpi;
  } else {
    width = static_cast<float>(engine::Device::screenWidth()) / dpi;
    height = static_cast<float>(engine::Device::screenHeight()) / dpi;
  }
  return std::sqrt(width * width + height * height);
}

bool MobileDeviceType::FindHighestSupportedResolution(engine::Resolution& resolution) {
  const std::vector<engine::Resolution> supported = engine::Screen::resolutions();
  if (supported.empty()) {
    resolution = engine::Resolution{0, 0, 0};
    return false;
  }
  resolution = supported.front();
  for (std::size_t i = 1; i < supported.size(); ++i)
    if (supported[i].height > resolution.height) resolution = supported[i];
  return true;
}
