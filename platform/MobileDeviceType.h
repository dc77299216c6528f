#pragma once
// Whether this device is a tablet or a phone, as the layouts for each are chosen.
// What is here so far: the answer from the device's smallest screen width.

#include "core/GameVersionManager.h"

class MobileDeviceType {
 public:
  enum Type { Tablet = 0, Phone = 1 };
  static Type Get() { return GameVersionManager::IsTablet() ? Tablet : Phone; }
};
