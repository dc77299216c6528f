#pragma once
// Typed reads of a request's members: a member that is missing or null
// takes no value (an error only when required); one of another type is an
// error, so a caller answers 400 rather than guessing.

#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace services::backend {

// Reads an optional member of one type; false when it is there with another.
template <class T>
inline bool member(const nlohmann::json& body, const char* name, T& out, bool required = false) {
  const auto found = body.find(name);
  if (found == body.end() || found->is_null()) return !required;
  if constexpr (std::is_same_v<T, std::string>) {
    if (!found->is_string()) return false;
  } else if constexpr (std::is_same_v<T, bool>) {
    if (!found->is_boolean()) return false;
  } else if constexpr (std::is_integral_v<T>) {
    if (!found->is_number_integer()) return false;
  } else {
    if (!found->is_object() && !found->is_array()) return false;
  }
  out = found->get<T>();
  return true;
}

// An optional list of strings.
inline bool stringList(const nlohmann::json& body, const char* name, std::vector<std::string>& out) {
  const auto found = body.find(name);
  if (found == body.end() || found->is_null()) return true;
  if (!found->is_array()) return false;
  for (const nlohmann::json& item : *found) {
    if (!item.is_string()) return false;
    out.push_back(item.get<std::string>());
  }
  return true;
}

}  // namespace services::backend
