/*
 * Wraps the JSON parser so that each reader either returns a value of the right type or throws
 * through Fail. Parse comes first and guarantees an object at the top; the readers then take that
 * object or a nested one, with `where` naming the place for the message. Fallbacks stand in for
 * absent keys only, so a key that is present with the wrong type, null included, is an error.
 */
#pragma once
// Reading helpers shared by the clip and controller loaders. Internal to the
// animation library: only its .cpp files include this (it pulls in the JSON
// parser). Every failure throws AnimationDataError with the file name first.

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationClip.h"

namespace engine::animation_json {

[[noreturn]] inline void Fail(std::string_view file, const std::string& message) {
  throw AnimationDataError(std::string(file) + ": " + message);
}

// The false argument turns off the parser's own exceptions; bad text comes back as a discarded
// value and is reported with the file name like other errors.
inline nlohmann::json Parse(std::string_view text, std::string_view file) {
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded()) Fail(file, "not valid JSON");
  if (!root.is_object()) Fail(file, "the top level must be an object");
  return root;
}

// Cuts at the last dot after the last slash: "clips/walk.fast.json" gives "walk.fast". The result
// is a view into `file` and must not outlive its text.
inline std::string_view Stem(std::string_view file) {
  const auto slash = file.find_last_of("/\\");
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  const auto dot = file.rfind('.');
  return dot == std::string_view::npos ? file : file.substr(0, dot);
}

inline std::string Where(std::string_view where, std::string_view key) {
  return std::string(where) + ": \"" + std::string(key) + "\"";
}

// Whole numbers are accepted too. The result may be infinite for huge input, so callers that need
// a finite value test for it.
inline float Number(const nlohmann::json& o, std::string_view key, std::string_view file, std::string_view where) {
  const auto it = o.find(key);
  if (it == o.end()) Fail(file, Where(where, key) + " is missing");
  if (!it->is_number()) Fail(file, Where(where, key) + " must be a number");
  return it->get<float>();
}

inline float OptionalNumber(const nlohmann::json& o, std::string_view key, std::string_view file,
                            std::string_view where, float fallback) {
  return o.contains(key) ? Number(o, key, file, where) : fallback;
}

inline int Int(const nlohmann::json& o, std::string_view key, std::string_view file, std::string_view where,
               int fallback) {
  const auto it = o.find(key);
  if (it == o.end()) return fallback;
  // A number written as 2.0 counts as floating point and is refused.
  if (!it->is_number_integer()) Fail(file, Where(where, key) + " must be an integer");
  return it->get<int>();
}

inline bool Bool(const nlohmann::json& o, std::string_view key, std::string_view file, std::string_view where,
                 bool fallback) {
  const auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (!it->is_boolean()) Fail(file, Where(where, key) + " must be true or false");
  return it->get<bool>();
}

inline std::string String(const nlohmann::json& o, std::string_view key, std::string_view file, std::string_view where,
                          std::string fallback) {
  const auto it = o.find(key);
  if (it == o.end()) return fallback;
  if (!it->is_string()) Fail(file, Where(where, key) + " must be a string");
  return it->get<std::string>();
}

inline std::string RequiredString(const nlohmann::json& o, std::string_view key, std::string_view file,
                                  std::string_view where) {
  // Tested apart from the empty case, because String would return its fallback for an absent key
  // and the message could not tell the two apart.
  if (!o.contains(key)) Fail(file, Where(where, key) + " is missing");
  std::string s = String(o, key, file, where, {});
  if (s.empty()) Fail(file, Where(where, key) + " must not be empty");
  return s;
}

}  // namespace engine::animation_json
