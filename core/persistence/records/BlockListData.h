#pragma once
// The local player's block list as the backend keeps it (user-data key
// "BlockList"): the players he blocked, by backend id, with the name and
// login platform they had when blocked.

#include <string>
#include <vector>

#include "core/persistence/JsonMapping.h"

struct BlockListData {
  struct Entry {
    std::string PlayfabId;
    std::string DisplayName;
    int PlatformId = 0;  // the backend's login-provider value
  };
  std::vector<Entry> blockList;
};
using BlockListEntry = BlockListData::Entry;

template <>
struct JsonRecordTraits<BlockListData::Entry> {
  static constexpr std::string_view name = "BlockListData+Entry";
  template <class V>
  static void members(V& v) {
    v.field("PlayfabId", &BlockListData::Entry::PlayfabId);
    v.field("DisplayName", &BlockListData::Entry::DisplayName);
    v.field("PlatformId", &BlockListData::Entry::PlatformId);
  }
};

template <>
struct JsonRecordTraits<BlockListData> {
  static constexpr std::string_view name = "BlockListData";
  template <class V>
  static void members(V& v) {
    v.field("BlockList", &BlockListData::blockList);
  }
};
