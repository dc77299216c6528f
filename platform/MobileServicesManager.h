#pragma once
// The mobile games service: sign-in and the cloud save slot. What is here so
// far: the sign-in state the save code asks. With no service on the device it
// runs as its no-op implementation, never signed in.

#include "core/Singleton.h"

class MobileServicesManager : public Singleton<MobileServicesManager> {
 public:
  // Whether the service runs as its no-op implementation (no service here).
  static inline bool ForceNullImplementation = true;
  static bool IsForceNull() { return ForceNullImplementation; }

  bool IsAuthenticated() const { return _isAuthenticated; }
  void SetAuthenticated(bool authenticated) { _isAuthenticated = authenticated; }

 private:
  bool _isAuthenticated = false;
};
