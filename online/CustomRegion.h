#pragma once
// The matchmaking regions of the relay cloud.

enum class CustomRegion {
  USEast = 0,
  USWest = 1,
  EUEast = 2,
  EUWest = 3,
  AsiaEast = 4,
  Japan = 5,
  Brazil = 6,
  Australia = 7,
};
