#pragma once
// The device's gyroscope as the game reads it: whether there is one, whether
// it is switched on, its rotation rate (radians per second about x, y, z) and
// the acceleration the user gives the device without gravity. No back end on
// this machine has one; tests and tools set the readings.

#include "engine/math/Vector3.h"

namespace engine {

class Gyroscope {
 public:
  static bool present() { return _present; }
  static bool enabled() { return _enabled; }
  static void SetEnabled(bool enabled) { _enabled = enabled; }
  static Vector3 rotationRate() { return _rotationRate; }
  static Vector3 userAcceleration() { return _userAcceleration; }
  // A device with a gyroscope reporting these values (tests, tools).
  static void SetReadings(Vector3 rotationRate, Vector3 userAcceleration) {
    _present = true;
    _rotationRate = rotationRate;
    _userAcceleration = userAcceleration;
  }
  // No gyroscope.
  static void Reset() {
    _present = false;
    _enabled = false;
    _rotationRate = Vector3();
    _userAcceleration = Vector3();
  }

 private:
  static inline bool _present = false;
  static inline bool _enabled = false;
  static inline Vector3 _rotationRate;
  static inline Vector3 _userAcceleration;
};

}  // namespace engine
