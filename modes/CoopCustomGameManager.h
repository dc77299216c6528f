#pragma once
// The settings of a co-op custom game. On every player: the host's own last
// choice of the endless co-op set-up (starting tier, friendly fire, start
// skill points), kept with the save data, and the sending of a choice to the
// server. On the server: the defaults of a public game, and the host's set-up
// request in a game by invite. The request names its starting tier by its
// index in the endless tier list; in a co-op challenge by invite only its
// friendly fire counts, the tier and the start skill points stay the defaults.
// Hands the new settings to the co-op manager.

#include <optional>

#include "core/Singleton.h"
#include "core/persistence/records/CoopCustomGameSettings.h"
#include "net/schema/events/ClientCustomizeCoopGameEvent.h"

class CoopCustomGameManager : public Singleton<CoopCustomGameManager> {
 public:
  // The record's name in the save data.
  static constexpr const char* SaveKey = "CoopCustomGameSettings";

  // The settings of a game whose host sent none (set on the scene object); a
  // player with no saved choice starts from a copy of them.
  CoopCustomGameSettings DefaultSettings;

  // Loads the host's saved choice; without one (or when it cannot be read) a
  // copy of the defaults, saved at once. Once, at the game's start-up.
  void Initialize();
  // The host's saved choice (the defaults before Initialize).
  const CoopCustomGameSettings& GetSavedHostSettings() const {
    return _savedHostGameSettings ? *_savedHostGameSettings : DefaultSettings;
  }
  // The host's new choice replaces the saved one and is saved.
  void SaveHostSettings(const CoopCustomGameSettings& settings);

  // Client: sends the settings to the server only, reliable and ordered, the
  // tier as its place in the endless tier list. False, with a warning, when
  // no event could be sent (no client connection).
  static bool SendCustomizationToServer(const CoopCustomGameSettings& settings);
  // The tier's place in the endless tier list, -1 when the list lacks it; and
  // back, None for a place outside the list.
  static int GetDifficultyTierIndex(DifficultyTier tier);
  static DifficultyTier GetDifficultyTierAt(int index);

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
  // Desktop builds write the record's file (with its backup); phones and
  // consoles put it into the save container.
  void saveSettingsData() const;

  std::optional<CoopCustomGameSettings> _savedHostGameSettings;
  std::optional<CoopCustomGameSettings> _serverGameSettings;
};
