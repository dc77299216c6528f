#include "online/MultiplayerMatchManager.h"

#include "arena/ArenaLiftManager.h"
#include "arena/GarbageManager.h"
#include "arena/JumpPad.h"
#include "combat/melee/AttackManager.h"
#include "core/audio/AudioLibrary.h"
#include "core/audio/AudioManager.h"
#include "net/schema/events/ArenaLiftArrivedEvent.h"
#include "net/schema/events/ArenaLiftStartedEvent.h"
#include "net/schema/events/ClientGarbageInfoEvent.h"
#include "net/schema/events/ForcefieldRepulsionEvent.h"
#include "net/schema/events/JumpPadEvent.h"
#include "net/schema/events/ServerRequestsGarbageInfoEvent.h"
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
