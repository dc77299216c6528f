#pragma once
// How the cloud save's binary serialiser stores a 2D vector: two named
// single-precision values "x" then "y". Works with any serialisation-info type
// offering AddValue(name, float) and GetSingle(name).

#include "engine/math/Vector2.h"

class Vector2SurrogateSerializer {
 public:
  template <class SerializationInfo>
  static void GetObjectData(const engine::Vector2& vector, SerializationInfo& info) {
    info.AddValue("x", static_cast<float>(vector.x));
    info.AddValue("y", static_cast<float>(vector.y));
  }

  template <class SerializationInfo>
  static engine::Vector2 SetObjectData(const SerializationInfo& info) {
    return engine::Vector2(info.GetSingle("x"), info.GetSingle("y"));
  }
};
