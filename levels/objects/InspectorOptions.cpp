/*
 * Turns plain texts into dropdown entries and looks for one text in a comma-separated list.
 */
#include "levels/objects/InspectorOptions.h"

std::vector<std::shared_ptr<DropdownOptionData>> DropdownStringOptionData::GetOptionsData(
    const std::vector<std::string>& texts) {
  std::vector<std::shared_ptr<DropdownOptionData>> options;
  options.reserve(texts.size() + 1);
  options.push_back(std::make_shared<DropdownStringOptionData>("", ""));
  for (const std::string& text : texts) options.push_back(std::make_shared<DropdownStringOptionData>(text, text));
  return options;
}

bool IsCommaSeparatedEntry(const std::string& list, const std::string& option) {
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = list.find(',', start);
    const std::size_t end = comma == std::string::npos ? list.size() : comma;
    // Whole entries are compared, spaces included: "a,,b" is cut at 0-1, 2-2 and 3-4, so an empty
    // option matches the middle entry.
    if (end - start == option.size() && list.compare(start, end - start, option) == 0) return true;
    if (comma == std::string::npos) return false;
    start = comma + 1;
  }
}
