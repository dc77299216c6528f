#pragma once
// A batch of the line segments along which blades cut, for clients that draw
// the sword-cut view.

#include <utility>
#include <vector>

#include "engine/net/TypeDescriptor.h"
#include "net/schema/NetSchema.h"
#include "net/schema/NetTypeCatalogue.h"
#include "net/schema/events/NetEventBase.h"
#include "net/schema/events/NetEventListeners.h"

class SwordVisualizationEvent_Meta;

// clang-format off
#define SWORD_VISUALIZATION_EVENT_PROPERTIES(P) \
  P(Token, FromPoints, 0) \
  P(Token, ToPoints, 1)
// clang-format on

class SwordVisualizationEvent : public GlobalNetEvent<SwordVisualizationEvent, SwordVisualizationEvent_Meta> {
 public:
  using GlobalNetEvent::GlobalNetEvent;
  NET_INLINE_ACCESSORS(SWORD_VISUALIZATION_EVENT_PROPERTIES)
  void SetProperties(engine::net::TokenPtr fromPoints, engine::net::TokenPtr toPoints) {
    SetFromPoints(std::move(fromPoints));
    SetToPoints(std::move(toPoints));
  }

  // The cut segments, start and end point index for index. Only indices that
  // both lists hold make a segment; a batch whose lists differ in length, or
  // that carries no point lists, is reported with a warning.
  std::vector<std::pair<engine::Vector3, engine::Vector3>> Segments() const;

  // The most segments one event carries.
  static constexpr int MaxSegmentsPerEvent = 10;

  // Fills both point lists with the first segments of the pending start and
  // end lists (at most MaxSegmentsPerEvent, no more than both lists hold)
  // and removes them there. Returns how many it took.
  int TakeBatch(std::vector<engine::Vector3>& pendingStarts, std::vector<engine::Vector3>& pendingEnds);
};

class SwordVisualizationEvent_Meta
    : public engine::net::EventMeta<SwordVisualizationEvent, ISwordVisualizationEventListener> {
 public:
  static constexpr int Id = 34;
  static const SwordVisualizationEvent_Meta& Instance();

 private:
  SwordVisualizationEvent_Meta();
};

NET_REGISTER_TYPE(SwordVisualizationEvent)
