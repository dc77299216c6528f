#pragma once
// Path-name helpers.

#include <string>
#include <string_view>

class PathUtils {
 public:
  // The name of the folder that directly holds the path's last element:
  // "a/b/c.json" gives "b"; a path with no folder part gives "".
  static std::string GetFolderName(std::string_view fullPath) {
    const std::size_t last = fullPath.find_last_of('/');
    if (last == std::string_view::npos) return {};
    const std::string_view directory = fullPath.substr(0, last);
    const std::size_t previous = directory.find_last_of('/');
    return std::string(previous == std::string_view::npos ? directory : directory.substr(previous + 1));
  }
};
