/*
 * Registers IsActivated as the spawnpoint's one level editor field, with no animation methods.
 */
#include "levels/objects/LevelEditorPlaytestSpawnpoint.h"

VORNAK_DEFINE_LEVEL_EDITOR_FIELDS(
    LevelEditorPlaytestSpawnpoint, void,
    ({VORNAK_FIELD(LevelEditorPlaytestSpawnpoint, IsActivated, IncludeInLevelEditor::Plain())}), ({}))
