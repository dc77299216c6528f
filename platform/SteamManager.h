#pragma once
// The desktop store's service. The phone flavour never starts it, so it
// never reports itself initialised.

class SteamManager {
 public:
  static bool Initialized() { return _initialized; }

 private:
  static inline bool _initialized = false;
};
