#pragma once
// Where a stealth robot is in looking for the player; replicated in the
// robot's state as an int.

enum class LookForPlayerState {
  Inactive = 0,
  MaybeSawSomething = 1,
  Investigating = 2,
  Active = 3,
  WalkingBackAfterInvestigation = 4,
};

inline const char* LookForPlayerStateName(LookForPlayerState state) {
  switch (state) {
    case LookForPlayerState::Inactive: return "Inactive";
    case LookForPlayerState::MaybeSawSomething: return "MaybeSawSomething";
    case LookForPlayerState::Investigating: return "Investigating";
    case LookForPlayerState::Active: return "Active";
    case LookForPlayerState::WalkingBackAfterInvestigation: return "WalkingBackAfterInvestigation";
  }
  return "Unknown";
}
