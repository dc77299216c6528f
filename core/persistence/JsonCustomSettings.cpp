/*
 * Holds one process-wide, mutex-guarded factory for JSON settings; until it is installed, callers
 * get default-constructed settings without the vector and colour converters set here.
 */
#include "core/persistence/JsonCustomSettings.h"

#include <mutex>

#include "core/persistence/ValueConverters.h"

namespace {

std::mutex gFactoryMutex;
std::function<JsonSettings()> gDefaultFactory;

}  // namespace

void JsonCustomSettings::ConfigureJsonInternal() {
  const std::lock_guard<std::mutex> lock(gFactoryMutex);
  gDefaultFactory = [] {
    JsonSettings s;
    s.converters = {&Vector3Converter::Instance(), &Vector2Converter::Instance(), &ColorConverter::Instance()};
    return s;
  };
}

JsonSettings JsonCustomSettings::CreateDefaultSettings() {
  const std::lock_guard<std::mutex> lock(gFactoryMutex);
  // The factory runs with the non-recursive mutex held, so it must not call back into this class.
  return gDefaultFactory ? gDefaultFactory() : JsonSettings{};
}

void RuntimeJsonSettings::ApplyCustomConverters() { JsonCustomSettings::ConfigureJsonInternal(); }
