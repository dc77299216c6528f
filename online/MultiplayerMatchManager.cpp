#include "online/MultiplayerMatchManager.h"

#include "arena/ArenaLiftManager.h"
#include "arena/GarbageManager.h"
#include "arena/JumpPad.h"
#include "combat/melee/AttackManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "engine/Log.h"
#include "engine/net/NetEntity.h"
#include "modes/EmoteManager.h"
#include "net/schema/events/ArenaLiftArrivedEvent.h"
#include "net/schema/events/ArenaLiftStartedEvent.h"
#include "net/schema/events/ClientGarbageInfoEvent.h"
#include "net/schema/events/ForcefieldRepulsionEvent.h"
#include "net/schema/events/JumpPadEvent.h"
#include "net/schema/events/ServerRequestsGarbageInfoEvent.h"
#include "robots/CharacterTracker.h"
#include "robots/FirstPersonMover.h"
#include "story/SpeechAudioManager.h"

bool MultiplayerMatchManager::OnEvent(ArenaLiftStartedEvent& evnt) {
  ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  if (lifts == nullptr) return false;
  lifts->ProcessArenaLiftStartedEvent(evnt);
  return true;
}

bool MultiplayerMatchManager::OnEvent(ArenaLiftArrivedEvent& evnt) {
  ArenaLiftManager* lifts = ArenaLiftManager::Instance();
  if (lifts == nullptr) return false;
  lifts->ProcessArenaLiftArrivedEvent(evnt);
  return true;
}

bool MultiplayerMatchManager::OnEvent(JumpPadEvent& evnt) { return JumpPad::ProcessJumpPadEvent(evnt); }

bool MultiplayerMatchManager::OnEvent(ServerRequestsGarbageInfoEvent& evnt) {
  GarbageManager* garbage = GarbageManager::Instance();
  if (garbage == nullptr) return false;
  garbage->ProcessServerRequestsGarbageInfoEvent(evnt);
  return true;
}

bool MultiplayerMatchManager::OnEvent(ClientGarbageInfoEvent& evnt) {
  GarbageManager* garbage = GarbageManager::Instance();
  return garbage != nullptr && garbage->ProcessClientGarbageInfoEvent(evnt);
}

bool MultiplayerMatchManager::OnEvent(ForcefieldRepulsionEvent& evnt) {
  const engine::Vector3 at = evnt.VFXPosition();
  if (AttackManager* attacks = AttackManager::Instance())
    attacks->CreateForcefieldRepulseVFX(at, evnt.VFXFacingDirection());
  AudioManager* audio = AudioManager::Instance();
  const AudioLibrary* library = AudioLibrary::Instance();
  if (audio != nullptr && library != nullptr)
    audio->PlayClipAtPosition(library->ForcefieldRepulse, at, 0.0f, false, evnt.IsRepulsingArrow() ? 3.0f : 1.0f);
  if (!evnt.IsRepulsingArrow())
    if (SpeechAudioManager* speech = SpeechAudioManager::Instance())
      speech->PlayOneOffAudioClip("AnnounceAccessDenied", 0.0f);
  return true;
}

namespace {

// The living humanoid robot the connection controls, or none.
FirstPersonMover* robotControlledBy(const engine::net::NetConnection* connection) {
  const CharacterTracker* tracker = CharacterTracker::Instance();
  if (connection == nullptr || tracker == nullptr) return nullptr;
  for (const engine::Ref<Character>& character : tracker->GetAllLivingCharacters()) {
    auto* robot = dynamic_cast<FirstPersonMover*>(character.get());
    const engine::net::NetEntity* robotEntity = robot != nullptr ? robot->entity() : nullptr;
    if (robotEntity != nullptr && robotEntity->controller() == connection) return robot;
  }
  return nullptr;
}

}  // namespace

bool MultiplayerMatchManager::OnEvent(ClientEmoteEvent& evnt) {
  if (!engine::net::Network::IsServer()) return false;
  FirstPersonMover* robot = robotControlledBy(evnt.raisedBy());
  if (robot == nullptr) {
    engine::Debug::LogWarning("Emote request dropped: the sender controls no robot");
    return false;
  }
  const EmoteManager* emotes = EmoteManager::Instance();
  if (emotes == nullptr || emotes->GetEmote(evnt.EmoteIndex()) == nullptr) {
    engine::Debug::LogWarning("Emote request dropped: no emote {}", evnt.EmoteIndex());
    return false;
  }
  if (robot->IsEmoteBlocked()) {
    engine::Debug::LogWarning("Emote request dropped: {} cannot emote now", robot->CharacterName);
    return false;
  }
  IFirstPersonMoverState* moverState = robot->GetState();
  if (moverState == nullptr) return false;
  moverState->SetActiveEmoteIndex(evnt.EmoteIndex());
  return true;
}
