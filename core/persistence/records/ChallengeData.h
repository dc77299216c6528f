#pragma once
// The completion record of one challenge; its members come with the challenge code.

#include "core/persistence/JsonMapping.h"

struct ChallengeData {};

template <>
struct JsonRecordTraits<ChallengeData> {
  static constexpr std::string_view name = "ChallengeData";
  template <class V>
  static void members(V&) {}
};
