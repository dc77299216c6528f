#pragma once
// What one animation track animates. Level files store the value as an
// integer, so the numbers never change.

#include <cstdint>
#include <string_view>

enum class AnimatedPropertyType : std::int32_t {
  None = 0,
  Position = 1,
  Rotation = 2,
  Scale = 3,
  PlayUpperAnimation = 4,
  PlayLegsAnimation = 5,
  CallMethod = 6,
  Speak = 7,
  PlaySpeechSentence = 8,
  FloatValue = 9,
  PlaySound = 10,
  Folder = 11,
  BoolValue = 12,
  ChildRotation = 13,
};

// The value's name ("Position"); "Unknown" for a number outside the list.
std::string_view AnimatedPropertyTypeName(AnimatedPropertyType type);
