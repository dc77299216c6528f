#include "core/util/SubstringReplacementsSet.h"

#include "core/util/StringUtils.h"

const std::string& SubstringReplacementsSet::ReplaceFirstCached(const std::string& stringToFix) {
  const auto found = _replacementCache.find(stringToFix);
  if (found != _replacementCache.end()) return found->second;
  // Names typed by viewers are endless; the cache stops growing at its cap.
  if (_replacementCache.size() >= MaxCachedInputs) {
    _uncachedResult = replaceFirst(stringToFix);
    return _uncachedResult;
  }
  return _replacementCache.emplace(stringToFix, replaceFirst(stringToFix)).first->second;
}

std::string SubstringReplacementsSet::replaceFirst(const std::string& stringToFix) const {
  for (const StringReplacementData& entry : Entries) {
    if (entry.FindSubstring.empty()) continue;
    // One left-to-right pass of every occurrence.
    const std::string replaced = StringUtils::ReplaceAll(stringToFix, entry.FindSubstring, entry.ReplaceWith, 0);
    if (replaced != stringToFix) return replaced;
  }
  return stringToFix;
}
