#pragma once
// The settings of a private last-bot-standing game: on the server, the host's
// choice to play the standard levels too and the workshop ids of the chosen
// levels, and whether every chosen level has arrived.
//
// What is here so far: the server's receipt of the host's settings (honoured
// only from the host's connection, which also tells level streaming which
// uploads to expect) and the answers the match manager reads; the host's
// settings panel and the upload sequence come with the mode code.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/net/NetSession.h"
#include "net/schema/events/ClientCustomizeBattleRoyaleEvent.h"
#include "online/MultiplayerLevelStreamingManager.h"
#include "online/MultiplayerPlayerInfoManager.h"
#include "online/ULongListToken.h"

class BattleRoyaleCustomGameManager {
 public:
  // Server: keeps the host's settings; true when they were taken.
  bool ReceiveCustomization(const ClientCustomizeBattleRoyaleEvent& evnt, MultiplayerLevelStreamingManager* streaming) {
    if (!engine::net::Network::IsServer() || !MultiplayerPlayerInfoManager::IsHostConnection(evnt.raisedBy()))
      return false;
    const auto* ids = dynamic_cast<const ULongListToken*>(evnt.WorkshopLevelIDs());
    _hasReceivedSettings = true;
    _includeStandardLevels = evnt.IncludeStandardLevels();
    _workshopLevelIDs = ids ? ids->LongList : std::vector<std::uint64_t>();
    _streaming = streaming;
    if (streaming) streaming->SetAnnouncedUploadIDs(_workshopLevelIDs);
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::BattleRoyaleCustomGameDataReceivedServer);
    return true;
  }

  bool IsUsingStandardLevels() const { return _includeStandardLevels; }
  bool HasWorkshopLevels() const { return !_workshopLevelIDs.empty(); }
  const std::vector<std::uint64_t>& WorkshopLevelIDs() const { return _workshopLevelIDs; }
  // Streamed data is held for every workshop id; false before the settings arrive.
  bool HasServerReceivedAllWorkshopLevelData() const {
    if (!_hasReceivedSettings || !_streaming) return false;
    for (const std::uint64_t id : _workshopLevelIDs)
      if (!_streaming->HasLevelData(id)) return false;
    return true;
  }
  // One of the workshop ids at random, as decimal text; empty without any.
  std::string GetRandomWorkshopLevelID() const {
    if (_workshopLevelIDs.empty()) return std::string();
    static std::mt19937 random{std::random_device{}()};
    std::uniform_int_distribution<std::size_t> pick(0, _workshopLevelIDs.size() - 1);
    return std::to_string(_workshopLevelIDs[pick(random)]);
  }

 private:
  bool _hasReceivedSettings = false;
  bool _includeStandardLevels = false;
  std::vector<std::uint64_t> _workshopLevelIDs;
  MultiplayerLevelStreamingManager* _streaming = nullptr;
};
