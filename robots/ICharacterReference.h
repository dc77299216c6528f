#pragma once
// A component that stands for a robot: an enemy spawner for the enemy it
// spawned (or its editor preview), a player animator for the robot it holds.
// Level animations reach the robot through it. Either answer may be none.

class Character;
class FirstPersonMover;

class ICharacterReference {
 public:
  virtual ~ICharacterReference() = default;
  virtual Character* GetCharacter() const = 0;
  virtual FirstPersonMover* GetFirstPersonMover() const = 0;
};
