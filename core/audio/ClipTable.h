#pragma once
// The rows of the game's tab-separated sound tables (the audio library's and
// the speech tables): one row a line, its columns split at tabs and trimmed;
// empty lines and lines starting with '#' are skipped.

#include <cctype>
#include <string_view>
#include <vector>

inline std::string_view TrimClipTableText(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Calls row(lineNumber, columns) for each row, lines counted from 1.
template <class Row>
void ForEachClipTableRow(std::string_view text, Row&& row) {
  int lineNumber = 0;
  std::vector<std::string_view> columns;
  while (!text.empty()) {
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    line = TrimClipTableText(line);
    if (line.empty() || line.front() == '#') continue;
    columns.clear();
    while (true) {
      const auto tab = line.find('\t');
      columns.push_back(TrimClipTableText(line.substr(0, tab)));
      if (tab == std::string_view::npos) break;
      line.remove_prefix(tab + 1);
    }
    row(lineNumber, columns);
  }
}
