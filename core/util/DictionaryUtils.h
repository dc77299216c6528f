#pragma once
// Merging of key-value collections (analytics adds its common parameters this way).

class DictionaryUtils {
 public:
  // Copies every entry of the second collection into the first, overwriting,
  // in the second's order. Nothing happens when it is missing or the same one.
  template <class Dictionary>
  static void Merge(Dictionary& target, const Dictionary* stuffToAddOrOverrideWith) {
    if (stuffToAddOrOverrideWith == nullptr || stuffToAddOrOverrideWith == &target) return;
    for (const auto& [key, value] : *stuffToAddOrOverrideWith) target.insert_or_assign(key, value);
  }
};
