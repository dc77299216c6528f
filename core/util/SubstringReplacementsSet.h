#pragma once
// An ordered list of substring replacements used to migrate old names (resource
// paths, spawn ids) when data is read. Each distinct input is computed once.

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

  // The first entry whose replacement changes the text gives the result; the
  // result for an input is cached for the life of the set.
  const std::string& ReplaceFirstCached(const std::string& stringToFix);

 private:
  std::string replaceFirst(const std::string& stringToFix) const;

  std::unordered_map<std::string, std::string> _replacementCache;
};
