#pragma once
// The level editor's difficulty configurations. What is here so far: the
// configuration being edited and the enemy limit; the point counts and tier
// computation come with the level editor.

class LevelEditorDifficultyManager {
 public:
  static inline int CurrentDifficultyIndex = 0;
  // Set while the current configuration holds its maximum number of enemies
  // and the level does not hide the arena.
  static inline bool AtEnemyLimit = false;

  static bool IsAtEnemyLimit() { return AtEnemyLimit; }
  static int GetCurrentDifficultyIndex() { return CurrentDifficultyIndex; }
  // The editor starts on the first configuration.
  static void Initialize() { CurrentDifficultyIndex = 0; }
};
