/*
 * Turns the title data's JSON text into plain structs, level by level: configurations, their
 * flags, and each flag's platform overrides. The small readers above Parse give a missing or null
 * member an empty or zero value, but throw std::invalid_argument for one of the wrong type. One
 * bad entry therefore rejects the whole text, and the caller never gets a half-read configuration.
 */
#include "core/persistence/FeatureFlagConfig.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::json;

// The pointer refers into the given object, so it is good only while the parsed document lives.
const Json* member(const Json& object, const char* name) {
  const auto found = object.find(name);
  return found == object.end() || found->is_null() ? nullptr : &*found;
}

std::string readString(const Json& object, const char* name) {
  const Json* value = member(object, name);
  if (value == nullptr) return {};
  if (!value->is_string()) throw std::invalid_argument(std::string("'") + name + "' is not a string");
  return value->get<std::string>();
}

double readNumber(const Json& object, const char* name) {
  const Json* value = member(object, name);
  if (value == nullptr) return 0.0;
  // JSON true and false are not numbers to this check: a flag value has to be written as 1 or 0,
  // and "Value": true throws.
  if (!value->is_number()) throw std::invalid_argument(std::string("'") + name + "' is not a number");
  return value->get<double>();
}

const Json& readArray(const Json& object, const char* name) {
  // Static because the function returns a reference, which must still be valid after the call when
  // the member is absent.
  static const Json empty = Json::array();
  const Json* value = member(object, name);
  if (value == nullptr) return empty;
  if (!value->is_array()) throw std::invalid_argument(std::string("'") + name + "' is not an array");
  return *value;
}

void requireObject(const Json& value, const char* what) {
  if (!value.is_object()) throw std::invalid_argument(std::string(what) + " is not an object");
}

}  // namespace

FeatureFlagConfig FeatureFlagConfig::Parse(std::string_view text) {
  FeatureFlagConfig config;
  if (text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos) return config;
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    // Rewraps the library's exception so that malformed JSON reaches the caller as the same type
    // as a wrongly shaped document.
    throw std::invalid_argument(std::string("feature flag data is not JSON: ") + e.what());
  }
  if (root.is_null()) return config;
  requireObject(root, "the feature flag data");
  for (const Json& item : readArray(root, "Configs")) {
    requireObject(item, "a configuration");
    Config entry{readString(item, "GameVersion"), {}};
    for (const Json& flag : readArray(item, "Flags")) {
      requireObject(flag, "a flag entry");
      FlagEntry flagEntry{readString(flag, "FlagId"), readNumber(flag, "Value"), {}};
      for (const Json& platform : readArray(flag, "PlatformOverrides")) {
        requireObject(platform, "a platform override");
        flagEntry.PlatformOverrides.push_back({readString(platform, "Platform"), readNumber(platform, "Value")});
      }
      entry.Flags.push_back(std::move(flagEntry));
    }
    config.Configs.push_back(std::move(entry));
  }
  return config;
}
