/*
 * Builds fresh level-text settings on every call, with the option off.
 */
#include "levels/data/LevelJsonText.h"

JsonSettings LevelJsonText::Settings() { return JsonSettings::LevelText(false); }
