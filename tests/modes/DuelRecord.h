#pragma once
// A duel player's record as the registry holds it, for tests and benchmarks
// of the duel's screens: named, on a team, with a ping and three clones.

#include <memory>
#include <string>

#include "net/schema/states/PlayerInfoState.h"
#include "online/MultiplayerPlayerInfoManager.h"

namespace modestest {

inline std::unique_ptr<PlayerInfoState> DuelRecord(const std::string& id, const std::string& name, int team, int ping) {
  auto record = std::make_unique<PlayerInfoState>(PlayerInfoState_Meta::Instance());
  record->SetPlayFabID(id);
  record->SetDisplayName(name);
  record->SetTeamIndex(team);
  record->SetPing(ping);
  record->SetNumClones(3);
  MultiplayerPlayerInfoManager::AddPlayerInfoState(record.get());
  return record;
}

}  // namespace modestest
