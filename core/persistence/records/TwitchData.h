#pragma once
// The streaming integration's settings record; its members come with the streaming code.

#include "core/persistence/JsonMapping.h"

struct TwitchData {};

template <>
struct JsonRecordTraits<TwitchData> {
  static constexpr std::string_view name = "TwitchData";
  template <class V>
  static void members(V&) {}
};
