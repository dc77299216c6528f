#include "modes/EmoteManager.h"

#include "robots/FirstPersonMover.h"

void EmoteManager::TriggerEmoteForPlayer(FirstPersonMover* player, const EmoteDefinition* emote) const {
  if (player == nullptr || emote == nullptr || !player->IsAttachedAndAlive()) return;
  const auto index = emote - Emotes.data();
  if (index <= 0 || index >= static_cast<std::ptrdiff_t>(Emotes.size())) return;
  player->SetActiveEmoteIndex(static_cast<int>(index));
}
