#pragma once
// The settings of a private duel: the clones and skill points each player
// starts with and the skill points a death pays. On every player: the
// host's own last choice, kept with the save data. On the server: the
// values the match's host sent (each held to the settings panel's range),
// else the defaults of the scene object; the duel's start values and its
// commentary read them.

#include <optional>

#include "core/Singleton.h"
#include "core/persistence/records/Multiplayer1v1CustomGameSettings.h"

namespace engine {
class Template;
}
class ClientCustomize1v1GameEvent;

class Multiplayer1v1CustomGameManager : public Singleton<Multiplayer1v1CustomGameManager> {
 public:
  // The record's name in the save data.
  static constexpr const char* SaveKey = "Multiplayer1v1CustomGameSettings";

  // The values of a duel whose host sent none
  // (data/templates/Multiplayer1v1CustomGameManager.json).
  int DefaultStartSkillPoints = 2;
  int DefaultSkillPointsPerDeath = 1;
  int DefaultClones = 3;
  // What the settings panel's sliders offer, and so what a server accepts.
  struct Range {
    int Min = 0;
    int Max = 10;
    int Clamp(int value) const { return value < Min ? Min : (value > Max ? Max : value); }
  };
  Range StartClonesRange{0, 10};
  Range StartSkillPointsRange{0, 10};
  Range SkillPointsPerDeathRange{0, 5};

  // The manager on an object, its tuning read from data.
  static const engine::Template& MakeTemplate();

  // Loads the host's saved choice; without one (or when it cannot be read)
  // the defaults, saved at once. Once, at the game's start-up.
  void Initialize();
  int GetSavedStartSkillPoints() const { return savedSettings().StartSkillPoints; }
  int GetSavedSkillPointsPerDeath() const { return savedSettings().SkillPointsPerDeath; }
  int GetSavedStartClones() const { return savedSettings().StartClones; }
  // Each stores the value in the saved choice and saves it.
  void SetSavedStartSkillPoints(int value);
  void SetSkillPointsPerDeath(int value);
  void SetSavedStartClones(int value);

  // Server: the values of this match.
  void SetServerCustomGameSettings(const Multiplayer1v1CustomGameSettings& settings) { _serverGameSettings = settings; }
  bool HasReceivedCustomServerSettings() const { return _serverGameSettings.has_value(); }
  int GetStartClones() const { return _serverGameSettings ? _serverGameSettings->StartClones : DefaultClones; }
  int GetStartSkillPoints() const {
    return _serverGameSettings ? _serverGameSettings->StartSkillPoints : DefaultStartSkillPoints;
  }
  int GetSkillPointsPerDeath() const {
    return _serverGameSettings ? _serverGameSettings->SkillPointsPerDeath : DefaultSkillPointsPerDeath;
  }

  // Server, from the match's router: the host's request, held to the
  // sliders' ranges, becomes the match's values; the players' records get
  // them while the duel's first fight has not begun. A request from anyone
  // but the host changes nothing. True when installed.
  static bool OnServerReceived(const ClientCustomize1v1GameEvent& evnt);
  // The same for this manager, once the sender is known to be the host.
  void ProcessHostCustomization(const Multiplayer1v1CustomGameSettings& requested);

 private:
  const Multiplayer1v1CustomGameSettings& savedSettings() const;
  // Desktop builds write the record's file (with its backup); phones and
  // consoles put it into the save container.
  void saveSettingsData() const;

  std::optional<Multiplayer1v1CustomGameSettings> _savedHostGameSettings;
  std::optional<Multiplayer1v1CustomGameSettings> _serverGameSettings;
};
