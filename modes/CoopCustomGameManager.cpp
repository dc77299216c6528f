#include "modes/CoopCustomGameManager.h"

#include "flow/progression/EndlessModeManager.h"
#include "modes/ArenaCoopManager.h"

void CoopCustomGameManager::ProcessClientCustomizationEvent(const ClientCustomizeCoopGameEvent& evnt,
                                                            bool isChallengeInviteGame) {
  CoopCustomGameSettings settings;
  const EndlessModeManager* endless = EndlessModeManager::Instance();
  settings.StartingTier =
      endless != nullptr ? endless->GetDifficultyTier(evnt.DifficultyTierIndex()) : DifficultyTier::None;
  settings.FriendlyFire = evnt.FriendlyFire();
  settings.StartSkillPoints = evnt.StartSkillpoints();
  if (isChallengeInviteGame) {
    settings.StartingTier = DefaultSettings.StartingTier;
    settings.StartSkillPoints = DefaultSettings.StartSkillPoints;
  }
  _serverGameSettings = settings;
  if (ArenaCoopManager* coop = ArenaCoopManager::Instance()) coop->OnClientCustomizationEventReceived();
}
