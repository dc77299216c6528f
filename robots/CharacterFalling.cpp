// A robot knocked over: the plain robot's fall is a push along the blow.
#include "engine/math/Vector3.h"
#include "robots/Character.h"

void Character::SendFalling(const engine::Vector3& direction, float powerMultiplier, float /*stayDownMultiplier*/,
                            float verticalForceAddition, Character* characterWhoKickedUs) {
  _characterWhoKickedUsServer = characterWhoKickedUs;
  const engine::Vector3 push = direction + engine::Vector3::up() * verticalForceAddition;
  const float length = push.magnitude();
  SetVelocity(length <= 0.00001f ? engine::Vector3::zero()
                                 : push / length * (KickedVelocityMagnitude * powerMultiplier));
}
