#pragma once
// The challenge editor's saved state; its members come with the challenge editor.

#include "core/persistence/JsonMapping.h"

struct ChallengeEditorData {};

template <>
struct JsonRecordTraits<ChallengeEditorData> {
  static constexpr std::string_view name = "ChallengeEditorData";
  template <class V>
  static void members(V&) {}
};
