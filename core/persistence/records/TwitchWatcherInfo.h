#pragma once
// What the game keeps of one viewer of the stream; its members come with the streaming code.

#include "core/persistence/JsonMapping.h"

struct TwitchWatcherInfo {};

template <>
struct JsonRecordTraits<TwitchWatcherInfo> {
  static constexpr std::string_view name = "TwitchWatcherInfo";
  template <class V>
  static void members(V&) {}
};
