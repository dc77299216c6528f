#pragma once
// A fixed run of int properties that a type declares as one array: element i
// is the property at the array's first wire index plus i. The getter of an
// array property hands out this view; elements are read and written by index,
// and an index outside the array reads 0 and writes nothing.

#include <cstdint>

#include "engine/net/NetObject.h"

class NetIntArray {
 public:
  NetIntArray(engine::net::NetObject& owner, int firstWireIndex, int length)
      : _owner(&owner), _first(firstWireIndex), _length(length) {}

  int Length() const { return _length; }
  bool Contains(int index) const { return index >= 0 && index < _length; }
  std::int32_t operator[](int index) const { return Contains(index) ? _owner->GetInt(_first + index) : 0; }
  // False (and nothing stored) for an index outside the array.
  bool Set(int index, std::int32_t value) const {
    if (!Contains(index)) return false;
    _owner->SetInt(_first + index, value);
    return true;
  }

 private:
  engine::net::NetObject* _owner;
  int _first;
  int _length;
};
