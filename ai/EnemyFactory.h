#pragma once
// Spawns the configured robot of each kind (server only) and holds the small
// templates robots build onto themselves.
//
// What is here so far: the kick-probe templates (leg, shield bash, raptor
// tail) and the garbage pusher carried by the main player, each built by code
// with its tuned values in data/templates/; the enemy kinds and spawning come
// with the enemies code.

#include "engine/core/Template.h"

class EnemyFactory {
 public:
  static const engine::Template KickTriggerProbeTemplate;
  static const engine::Template ShieldKickTriggerProbeTemplate;
  static const engine::Template TailKickTriggerProbeTemplate;
  static const engine::Template GarbagePusherTemplate;
};
