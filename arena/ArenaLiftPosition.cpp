/*
 * Gives the lift's stops their names as text; an unlisted value reads as "StartArea".
 */
#include "arena/ArenaLiftPosition.h"

std::string_view ArenaLiftPositionName(ArenaLiftPosition position) {
  switch (position) {
    case ArenaLiftPosition::StartArea: return "StartArea";
    case ArenaLiftPosition::UpgradeRoom: return "UpgradeRoom";
    case ArenaLiftPosition::Arena: return "Arena";
  }
  return "StartArea";
}
