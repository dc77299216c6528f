#pragma once
// One TV screen around the arena. It shows one channel, remembers the channel
// to go back to, and follows the workshop level now playing: a workshop
// screen shows the level's information while one plays and goes back to its
// earlier channel after; a human-facts screen shows the commentators in co-op.

#include <optional>

#include "arena/lift/ArenaTVChannel.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

class ArenaTV : public engine::Behaviour {
 public:
  engine::Ref<engine::Renderer> ScreenRenderer;
  ArenaTVChannel Channel = ArenaTVChannel::Commentators;
  bool UseForWorkshopInfo = false;

  void ChangeChannel(ArenaTVChannel newChannel);
  void BackToPreviousChannel();
  void RefreshOnNowPlaying();
  void SetRenderMaterial(const std::shared_ptr<engine::Material>& material);

  std::optional<ArenaTVChannel> GetLastChannel() const { return _lastChannel; }

 protected:
  void Start() override;
  void OnDisable() override { _isRegistered = false; }
  void OnDestroy() override;

 private:
  void repaint();

  std::optional<ArenaTVChannel> _lastChannel = ArenaTVChannel::Main;
  bool _isRegistered = false;
  bool _hasAddedListeners = false;
};
