#pragma once
// An ordered list of substring replacements used to migrate old names (resource
// paths, spawn ids) when data is read. Each distinct input is computed once.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct StringReplacementData {
  std::string FindSubstring;
  std::string ReplaceWith;
};

class SubstringReplacementsSet {
 public:
  std::vector<StringReplacementData> Entries;  // in priority order

  // The cache keeps the results of this many distinct inputs at most.
  static constexpr std::size_t MaxCachedInputs = 256;

  // The first entry whose replacement changes the text gives the result; the
  // results of the first MaxCachedInputs distinct inputs are cached for the
  // life of the set, later inputs are computed each time (the reference then
  // holds until the next call).
  const std::string& ReplaceFirstCached(const std::string& stringToFix);
  std::size_t CachedInputCount() const { return _replacementCache.size(); }

 private:
  std::string replaceFirst(const std::string& stringToFix) const;

  std::unordered_map<std::string, std::string> _replacementCache;
  std::string _uncachedResult;
};
