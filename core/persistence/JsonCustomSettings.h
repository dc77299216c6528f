#pragma once
// The program-wide JSON defaults: RuntimeJsonSettings::ApplyCustomConverters
// runs once at start-up, before the first scene loads, and installs a default
// settings factory holding the three value converters. Settings that an
// operation asks for (JsonSettings::Typed / Untyped) are applied over it.

#include <functional>

#include "core/persistence/JsonMapping.h"

class JsonCustomSettings {
 public:
  // Installs the factory with Vector3Converter, Vector2Converter and
  // ColorConverter, in that order.
  static void ConfigureJsonInternal();
  // New settings from the installed factory (no converters before start-up).
  static JsonSettings CreateDefaultSettings();
};

class RuntimeJsonSettings {
 public:
  static void ApplyCustomConverters();
};
