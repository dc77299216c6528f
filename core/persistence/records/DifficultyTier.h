#pragma once
// The difficulty tiers of endless mode, lowest first; saved as their numbers
// (the settings record keeps the lowest tier of each audience spawn).

enum class DifficultyTier {
  None = 0,
  Bronze = 1,
  Silver = 2,
  Gold = 3,
  Diamond = 4,
  Titanium = 5,
  Uranium = 6,
  Insanium = 7,
  DebugTest = 8,
};
