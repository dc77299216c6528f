/*
 * Keeps one screen's channel and leaves the choice of material to the TV manager. Start registers
 * the screen, which paints it at once, then checks the workshop state; later events repeat that
 * check. Channel changes go through repaint, where the manager picks the material and calls back
 * into SetRenderMaterial.
 */
#include "arena/lift/ArenaTV.h"

#include "arena/lift/ArenaTVManager.h"
#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "flow/GameModeManager.h"
#include "platform/NowPlayingWorkshopManager.h"

void ArenaTV::ChangeChannel(ArenaTVChannel newChannel) {
  // Asking again for the current channel leaves the remembered one alone: Main, then WorkshopLevel
  // twice, still goes back to Main.
  if (newChannel != Channel) _lastChannel = Channel;
  Channel = newChannel;
  repaint();
}

void ArenaTV::BackToPreviousChannel() {
  // Only one step back is kept, and using it empties it, so repeated refreshes with no workshop
  // level do nothing more. The first value is Main, so a workshop screen that starts with no such
  // level playing moves to Main.
  if (!_lastChannel) return;
  Channel = *_lastChannel;
  _lastChannel.reset();
  repaint();
}

void ArenaTV::RefreshOnNowPlaying() {
  if (UseForWorkshopInfo) {
    const NowPlayingWorkshopManager* nowPlaying = NowPlayingWorkshopManager::Instance();
    if (nowPlaying != nullptr && nowPlaying->IsCurrentlyPlayingWorkshopItem())
      ChangeChannel(ArenaTVChannel::WorkshopLevel);
    else
      BackToPreviousChannel();
    return;
  }
  if (Channel == ArenaTVChannel::HumanFacts && GameModeManager::IsCoop()) ChangeChannel(ArenaTVChannel::Commentators);
}

void ArenaTV::SetRenderMaterial(const std::shared_ptr<engine::Material>& material) {
  engine::Renderer* screen = ScreenRenderer.get();
  if (screen != nullptr && screen->gameObject() != nullptr) screen->SetSharedMaterial(material);
}

void ArenaTV::repaint() {
  if (const ArenaTVManager* manager = ArenaTVManager::Instance()) manager->refreshTexture(this);
}

void ArenaTV::Start() {
  if (!_isRegistered) {
    _isRegistered = true;
    if (ArenaTVManager* manager = ArenaTVManager::Instance()) manager->AddManagedTV(this);
  }
  RefreshOnNowPlaying();
  if (GlobalEventManager* events = GlobalEventManager::Instance()) {
    const auto refresh = engine::Delegate<void()>::Bind(this, &ArenaTV::RefreshOnNowPlaying);
    events->AddEventListener(GlobalEvents::WorkshopNowPlayingChanged, refresh);
    events->AddEventListener(GlobalEvents::ArenaLiftStarted, refresh);
    _hasAddedListeners = true;
  }
}

void ArenaTV::OnDestroy() {
  if (_hasAddedListeners) {
    if (GlobalEventManager* events = GlobalEventManager::Instance()) {
      const auto refresh = engine::Delegate<void()>::Bind(this, &ArenaTV::RefreshOnNowPlaying);
      events->RemoveEventListener(GlobalEvents::WorkshopNowPlayingChanged, refresh);
      events->RemoveEventListener(GlobalEvents::ArenaLiftStarted, refresh);
    }
    _hasAddedListeners = false;
  }
  if (ArenaTVManager* manager = ArenaTVManager::Instance()) manager->RemoveManagedTV(this);
}
