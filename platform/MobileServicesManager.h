#pragma once
// The mobile games service: sign-in and the cloud save slot. What is here so
// far: the sign-in state the save code asks; with no service on the device it
// runs as its no-op implementation, never signed in.

#include "core/Singleton.h"

class MobileServicesManager : public Singleton<MobileServicesManager> {
 public:
  // The service is forced to its no-op implementation.
  static bool IsForceNull() { return true; }
  bool IsAuthenticated() const { return false; }
};
