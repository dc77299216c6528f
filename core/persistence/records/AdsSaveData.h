#pragma once
// The advert state; its members come with the advert code.

#include "core/persistence/JsonMapping.h"

struct AdsSaveData {};

template <>
struct JsonRecordTraits<AdsSaveData> {
  static constexpr std::string_view name = "AdsSaveData";
  template <class V>
  static void members(V&) {}
};
