#pragma once
// How many severed parts the arena keeps; a player setting saved as its number.

enum class GarbageSettings {
  KeepAllGarbage = 0,
  RemoveSomeGarbage = 1,
  RemoveAllGarbage = 2,
};
