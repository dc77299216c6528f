#pragma once
// The fields of a spreadsheet download for content tools; nothing creates or
// uses it.

#include <functional>
#include <string>

struct SpreadsheetDownloader {
  std::string Url;
  std::string OutputFolder;
  std::function<void()> OnCompleted;
};
