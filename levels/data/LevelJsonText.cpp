#include "levels/data/LevelJsonText.h"

#include "core/persistence/DataRepository.h"

JsonSettings LevelJsonText::Settings() {
  JsonSettings settings = DataRepository::CreateSettings();
  settings.typed = true;
  settings.indented = false;
  return settings;
}
