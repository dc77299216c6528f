#pragma once
// The settings of a co-op custom game on the server: the defaults of a public
// game, and the host's set-up request in a game by invite. The host's request
// names its starting tier by its index in the endless tier list; in a co-op
// challenge by invite only its friendly fire counts, the tier and the start
// skill points stay the defaults. Hands the new settings to the co-op manager.
//
// What is here so far: the server's side; the host's saved choice and panels
// come with the co-op menus.

#include <optional>

#include "core/Singleton.h"
#include "core/persistence/records/CoopCustomGameSettings.h"
#include "net/schema/events/ClientCustomizeCoopGameEvent.h"

class CoopCustomGameManager : public Singleton<CoopCustomGameManager> {
 public:
  // The settings of a game whose host sent none (set on the scene object).
  CoopCustomGameSettings DefaultSettings;

  // Server: the host's request becomes the game's settings (a later one
  // replaces it) and the co-op manager applies them. The match says whether
  // it is a co-op challenge by invite.
  void ProcessClientCustomizationEvent(const ClientCustomizeCoopGameEvent& evnt, bool isChallengeInviteGame);
  bool HasReceivedCustomizationSettings() const { return _serverGameSettings.has_value(); }
  // The host's settings once received, else the defaults.
  const CoopCustomGameSettings& GetServerSettings() const {
    return _serverGameSettings ? *_serverGameSettings : DefaultSettings;
  }

 private:
  std::optional<CoopCustomGameSettings> _serverGameSettings;
};
