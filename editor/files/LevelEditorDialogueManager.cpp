/*
 * Turns a tab-separated text into tag collections and draws random tags from them. Initialize
 * loads the text and hands it to ParseSpreadSheet, whose result replaces the stored collections;
 * GetRandomTag reads those, so it returns an empty string until Initialize has found some tags.
 */
#include "editor/files/LevelEditorDialogueManager.h"

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/math/Random.h"

namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\r\n\v\f";
  const std::size_t first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// The text of column `index` (0-based) of a tab-separated line; "" past the end.
std::string_view column(std::string_view line, int index) {
  for (int i = 0; i < index; ++i) {
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) return {};
    line.remove_prefix(tab + 1);
  }
  return line.substr(0, line.find('\t'));
}

}  // namespace

std::vector<LevelDialogueTagCollection> LevelEditorDialogueManager::ParseSpreadSheet(std::string_view text) {
  std::vector<LevelDialogueTagCollection> collections;
  bool header = true;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a newline gives npos, and the rest of the text is consumed, which ends
    // the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (header) {
      header = false;
      continue;
    }
    if (trimmed(line).empty()) continue;
    // Trimming also drops the "\r" of Windows line ends.
    const std::string_view name = trimmed(column(line, 0));
    if (!name.empty()) collections.emplace_back(std::string(name));
    // One row can do both jobs: "Calm", tab, "slow" opens Calm and puts slow in it; a next row of
    // tab, "fast" adds fast to Calm.
    const std::string_view tag = trimmed(column(line, 1));
    if (tag.empty()) continue;
    if (collections.empty()) {
      engine::Debug::LogWarning("[LevelEditorDialogueManager] the tag \"{}\" comes before any collection; skipped",
                                tag);
      continue;
    }
    collections.back().Tags.emplace_back(tag);
  }
  return collections;
}

void LevelEditorDialogueManager::Initialize() {
  const std::optional<std::string> sheet = engine::Resources::TryLoadText(SpreadsheetPathUnderAssets);
  if (!sheet) engine::Debug::LogWarning("[LevelEditorDialogueManager] no tag sheet at {}", SpreadsheetPathUnderAssets);
  _tagCollections = sheet ? ParseSpreadSheet(*sheet) : std::vector<LevelDialogueTagCollection>();
}

std::string LevelEditorDialogueManager::GetRandomTag() const {
  std::vector<const std::string*> tags;
  // Pooling the tags gives each the same chance: with collections of 1 and 3 tags, each is drawn
  // one time in four.
  for (const LevelDialogueTagCollection& collection : _tagCollections)
    for (const std::string& tag : collection.Tags) tags.push_back(&tag);
  if (tags.empty()) return {};
  return *tags[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(tags.size())))];
}
