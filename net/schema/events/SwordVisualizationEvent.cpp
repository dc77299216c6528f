/*
 * Moves cut segments from pending lists into events and back out again. The sender calls TakeBatch
 * to fill an event's two tokens, and the receiver calls Segments to pair the points by index. The
 * descriptor declares both lists as tokens.
 */
#include "net/schema/events/SwordVisualizationEvent.h"

#include <algorithm>
#include <memory>

#include "engine/Log.h"
#include "online/Vector3ListToken.h"

using engine::net::PropertyDescriptor;

const SwordVisualizationEvent_Meta& SwordVisualizationEvent_Meta::Instance() {
  static const SwordVisualizationEvent_Meta* const instance = new SwordVisualizationEvent_Meta();
  return *instance;
}

SwordVisualizationEvent_Meta::SwordVisualizationEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(1, 214, 119, 46, 8, 91, 91, 78, 168, 251, 225, 107, 162, 179, 121, 246),
                "SwordVisualizationEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  AddProperty(PropertyDescriptor::Token("FromPoints"));
  AddProperty(PropertyDescriptor::Token("ToPoints"));
}

std::vector<std::pair<engine::Vector3, engine::Vector3>> SwordVisualizationEvent::Segments() const {
  std::vector<std::pair<engine::Vector3, engine::Vector3>> segments;
  // The cast gives null both for an absent token and for one of another type, so one check below
  // covers both cases.
  const auto* from = dynamic_cast<const Vector3ListToken*>(FromPoints());
  const auto* to = dynamic_cast<const Vector3ListToken*>(ToPoints());
  if (!from || !to) {
    engine::Debug::LogWarning("SwordVisualizationEvent without its point lists");
    return segments;
  }
  // Lists of 5 starts and 4 ends give 4 segments; the fifth start is dropped with a warning.
  const std::size_t count = std::min(from->VectorList.size(), to->VectorList.size());
  if (from->VectorList.size() != to->VectorList.size())
    engine::Debug::LogWarning("SwordVisualizationEvent: {} start points and {} end points, drawing {} segments",
                              from->VectorList.size(), to->VectorList.size(), count);
  segments.reserve(count);
  for (std::size_t i = 0; i < count; ++i) segments.emplace_back(from->VectorList[i], to->VectorList[i]);
  return segments;
}

int SwordVisualizationEvent::TakeBatch(std::vector<engine::Vector3>& pendingStarts,
                                       std::vector<engine::Vector3>& pendingEnds) {
  // With 13 starts and 12 ends this takes 10 and leaves 3 and 2; the next call takes 2 and leaves
  // one start waiting. If either list is empty, the event gets two empty lists and the result is
  // 0.
  const auto count = static_cast<std::ptrdiff_t>(
      std::min({pendingStarts.size(), pendingEnds.size(), static_cast<std::size_t>(MaxSegmentsPerEvent)}));
  SetFromPoints(std::make_shared<Vector3ListToken>(
      std::vector<engine::Vector3>(pendingStarts.begin(), pendingStarts.begin() + count)));
  SetToPoints(std::make_shared<Vector3ListToken>(
      std::vector<engine::Vector3>(pendingEnds.begin(), pendingEnds.begin() + count)));
  // Erased only after both copies are made, and by the same count, so the remaining points keep
  // their pairing.
  pendingStarts.erase(pendingStarts.begin(), pendingStarts.begin() + count);
  pendingEnds.erase(pendingEnds.begin(), pendingEnds.begin() + count);
  return static_cast<int>(count);
}
