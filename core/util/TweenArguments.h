#pragma once
// The argument table of a tween, in the order its entries were added:
// "easeType", "islocal", "delay", "ignoretimescale", "time" and the like,
// each a number or a flag. Tween settings produce it; the tween runner reads
// it, falling back to a 1-second linear tween in world space.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/util/EaseType.h"

class TweenArguments {
 public:
  void Set(std::string key, float value) { put(std::move(key), value); }
  void Set(std::string key, bool value) { put(std::move(key), value ? 1.0f : 0.0f); }
  void Set(std::string key, int value) { put(std::move(key), static_cast<float>(value)); }

  bool Has(std::string_view key) const { return find(key) != nullptr; }
  float GetFloat(std::string_view key, float fallback) const {
    const float* value = find(key);
    return value != nullptr ? *value : fallback;
  }
  bool GetBool(std::string_view key, bool fallback = false) const {
    const float* value = find(key);
    return value != nullptr ? *value != 0.0f : fallback;
  }
  const std::vector<std::pair<std::string, float>>& entries() const { return _entries; }

  // What the runner uses: the curve, delay and length (1 second unless given).
  EaseType easeType() const { return static_cast<EaseType>(static_cast<int>(GetFloat("easeType", 21.0f))); }
  float delay() const { return GetFloat("delay", 0.0f); }
  float time() const { return GetFloat("time", 1.0f); }
  bool isLocal() const { return GetBool("islocal"); }
  bool ignoreTimeScale() const { return GetBool("ignoretimescale"); }

 private:
  void put(std::string key, float value) {
    for (auto& entry : _entries) {
      if (entry.first == key) {
        entry.second = value;
        return;
      }
    }
    _entries.emplace_back(std::move(key), value);
  }
  const float* find(std::string_view key) const {
    for (const auto& entry : _entries) {
      if (entry.first == key) return &entry.second;
    }
    return nullptr;
  }
  std::vector<std::pair<std::string, float>> _entries;
};
