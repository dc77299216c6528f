/*
 * Checks the fixed answers Device gives without a screen, then that each override replaces its
 * answer until a reset. The values are static, so the test resets before and after.
 */
#include "engine/Device.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Device, HeadlessAnswersAndOverrides) {
  Device::Reset();
  EXPECT_EQ(Device::screenWidth(), 1920);
  EXPECT_EQ(Device::screenHeight(), 1080);
  EXPECT_EQ(Device::safeArea(), Rect(0, 0, 1920, 1080));
  EXPECT_EQ(Device::platformName(), "Linux");
  EXPECT_FALSE(Device::deviceUniqueIdentifier().empty());
  // Two calls must agree: the identifier is not made anew for each request.
  EXPECT_EQ(Device::deviceUniqueIdentifier(), Device::deviceUniqueIdentifier());
  EXPECT_GT(Device::systemMemorySize(), 0);
  EXPECT_GT(Device::processorCount(), 0);

  Device::SetScreenSize(800, 600);
  EXPECT_EQ(Device::safeArea(), Rect(0, 0, 800, 600));  // follows the screen until set
  Device::SetSafeArea(Rect(0, 0, 720, 600));
  // An area set by hand stays at 720 wide when the screen changes; only ResetSafeArea makes it
  // follow the screen again.
  Device::SetScreenSize(1024, 768);
  EXPECT_EQ(Device::safeArea(), Rect(0, 0, 720, 600));
  Device::ResetSafeArea();
  EXPECT_EQ(Device::safeArea(), Rect(0, 0, 1024, 768));
  Device::SetDeviceUniqueIdentifier("test-id");
  Device::SetSystemMemorySize(4096);
  Device::SetPlatformName("Android");
  EXPECT_EQ(Device::deviceUniqueIdentifier(), "test-id");
  EXPECT_EQ(Device::systemMemorySize(), 4096);
  EXPECT_EQ(Device::platformName(), "Android");
  Device::Reset();
  EXPECT_EQ(Device::screenWidth(), 1920);
  EXPECT_EQ(Device::platformName(), "Linux");
}

}  // namespace
}  // namespace engine
