#pragma once
// The manager of the severed robot parts lying in the arena.
//
// What is here so far: the client's answer to the server's garbage request,
// which carries at most ten positions, the push a slam gives garbage, and
// destroying every piece that is garbage; collecting, the chute and the
// refresh timing come with the garbage code.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "core/GlobalEventManager.h"
#include "core/GlobalEvents.h"
#include "engine/core/GameObject.h"
#include "engine/math/Vector3.h"
#include "online/Vector3ListToken.h"
#include "voxels/bodyparts/GarbageTarget.h"

class GarbageManager {
 public:
  static constexpr std::size_t kMaxReportedGarbage = 10;

  // Pushes the unclaimed garbage within `range` of the point away from it at
  // `speed` (the garbage pieces and their collection come with the arena code;
  // until then there is nothing to push).
  static void SendGarbageFlyingAround(const engine::Vector3& /*position*/, float /*range*/, float /*speed*/) {}

  // Destroys every piece that is garbage at all, then "AllGarbageDestroyed".
  static void DestroyAllGarbage() {
    for (GarbageTarget* target : engine::FindObjectsOfType<GarbageTarget>())
      if (target->State != GarbageState::None) engine::Destroy(target->gameObject());
    if (GlobalEventManager* events = GlobalEventManager::Instance())
      events->Dispatch(GlobalEvents::AllGarbageDestroyed);
  }

  // The token of a ClientGarbageInfoEvent: the first ten of the valid garbage positions.
  static std::shared_ptr<Vector3ListToken> MakeGarbageInfo(const std::vector<engine::Vector3>& validGarbage) {
    const std::size_t count = std::min(validGarbage.size(), kMaxReportedGarbage);
    return std::make_shared<Vector3ListToken>(
        std::vector<engine::Vector3>(validGarbage.begin(), validGarbage.begin() + static_cast<std::ptrdiff_t>(count)));
  }
};
