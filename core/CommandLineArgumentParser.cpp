/*
 * Finds named values among the program's arguments. A lookup by name alone fetches the arguments
 * through GetCommandLineArgs, which prefers a list stored earlier over the process's own.
 */
#include "core/CommandLineArgumentParser.h"

#include <optional>

#include "engine/Files.h"

namespace {

// The optional tells a list that was set but is empty from one never set; only the latter falls
// back to the process.
std::optional<std::vector<std::string>>& storedArgs() {
  static std::optional<std::vector<std::string>> args;
  return args;
}

}  // namespace

void CommandLineArgumentParser::SetCommandLineArgs(std::vector<std::string> args) { storedArgs() = std::move(args); }

std::vector<std::string> CommandLineArgumentParser::GetCommandLineArgs() {
  if (storedArgs()) return *storedArgs();
  std::vector<std::string> args;
  const std::string all = engine::Files::TryReadAllText("/proc/self/cmdline").value_or(std::string{});
  std::size_t start = 0;
  while (start < all.size()) {
    // Each argument in /proc/self/cmdline ends in a zero byte, so an empty argument still yields
    // an entry.
    const std::size_t end = all.find('\0', start);
    args.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return args;
}

std::string CommandLineArgumentParser::GetCommandLineArgWithEquals(std::string_view parameterName) {
  return GetCommandLineArgWithEquals(parameterName, GetCommandLineArgs());
}

std::string CommandLineArgumentParser::GetCommandLineArgWithEquals(std::string_view parameterName,
                                                                   const std::vector<std::string>& args) {
  std::string prefix;
  prefix.reserve(parameterName.size() + 2);
  prefix += '-';
  prefix += parameterName;
  prefix += '=';
  for (const std::string& arg : args) {
    // The prefix includes '=', so looking for "game" does not match "-game_mode=x".
    if (arg.compare(0, prefix.size(), prefix) != 0) continue;
    const std::size_t first = arg.find('=');
    const std::size_t second = arg.find('=', first + 1);
    // For "-game_mode=a=b" the signs are at 10 and 12, so one character, "a", is returned.
    return arg.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
  }
  return {};
}
