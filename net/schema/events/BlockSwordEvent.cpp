/*
 * Describes the sword block event and turns its stored block directions back into the
 * BlockingDirection enum. The directions travel as integers, so they are checked when read and not
 * simply cast.
 */
#include "net/schema/events/BlockSwordEvent.h"

#include "engine/Log.h"

using engine::net::PropertyDescriptor;

const BlockSwordEvent_Meta& BlockSwordEvent_Meta::Instance() {
  static const BlockSwordEvent_Meta* const instance = new BlockSwordEvent_Meta();
  return *instance;
}

BlockSwordEvent_Meta::BlockSwordEvent_Meta()
    : EventMeta(engine::net::TypeKind::Event, Id,
                NetKey(168, 125, 150, 1, 138, 146, 37, 72, 189, 233, 152, 123, 162, 105, 3, 19), "BlockSwordEvent") {
  SetSenderRule(engine::net::SenderRule::ServerOnly);
  AddProperty(PropertyDescriptor::Id("Player1ID"));
  AddProperty(PropertyDescriptor::Id("Player2ID"));
  AddProperty(PropertyDescriptor::Bool("Player1BounceSword"));
  AddProperty(PropertyDescriptor::Bool("Player2BounceSword"));
  // Both directions are limited to 0 to 5, the range that BlockDirectionOf then narrows to real
  // enumerators.
  AddProperty(PropertyDescriptor::Int("Player1BlockDirection", 3, 0, 5));
  AddProperty(PropertyDescriptor::Int("Player2BlockDirection", 3, 0, 5));
  AddProperty(PropertyDescriptor::Vector("VFXPosition"));
}

BlockingDirection BlockSwordEvent::BlockDirectionOf(bool isPlayer1) const {
  const std::int32_t value = isPlayer1 ? Player1BlockDirection() : Player2BlockDirection();
  // Relies on None being the lowest enumerator and UpRight the highest. A direction added after
  // UpRight would be read as None until this bound is moved.
  if (value >= static_cast<std::int32_t>(BlockingDirection::None) &&
      value <= static_cast<std::int32_t>(BlockingDirection::UpRight))
    return static_cast<BlockingDirection>(value);
  engine::Debug::LogWarning("BlockSwordEvent: ignored block direction {} of player {}", value, isPlayer1 ? 1 : 2);
  return BlockingDirection::None;
}
