#pragma once
// One viewer's bet of the streaming audience; its members come with the streaming code.

#include "core/persistence/JsonMapping.h"

struct TwitchBet {};

template <>
struct JsonRecordTraits<TwitchBet> {
  static constexpr std::string_view name = "TwitchBet";
  template <class V>
  static void members(V&) {}
};
