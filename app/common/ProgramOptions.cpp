/*
 * Sorts a command line against a fixed table of options and keeps the given ones in order as name
 * and value pairs. Parse must run first; Has and Value then query its result, and the error text
 * explains a refusal. The two number parsers are independent of that state and check the text that
 * Value returns.
 */
#include "app/common/ProgramOptions.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace vornak::app {

namespace {

// "-name=value" with a name of letters, digits and underscores.
bool IsGameArgument(std::string_view arg) {
  // The shortest match is "-a=", hence the minimum of 3. A second dash marks one of our own
  // options, and an equals sign at index 1, as in "-=2", means the name is empty.
  if (arg.size() < 3 || arg[0] != '-' || arg[1] == '-') return false;
  const std::size_t equals = arg.find('=');
  if (equals == std::string_view::npos || equals == 1) return false;
  return std::all_of(arg.begin() + 1, arg.begin() + static_cast<long>(equals), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

}  // namespace

ProgramOptions::ProgramOptions(std::string program, std::vector<Option> options, std::string notes)
    : _program(std::move(program)), _options(std::move(options)), _notes(std::move(notes)) {}

const ProgramOptions::Option* ProgramOptions::Find(std::string_view name) const {
  for (const Option& option : _options)
    if (option.name == name) return &option;
  return nullptr;
}

ProgramOptions::Result ProgramOptions::Parse(int argc, const char* const* argv) {
  // Both results start empty, so an object can parse again without keeping earlier options.
  _given.clear();
  _error.clear();
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") return Result::Help;
    if (IsGameArgument(arg)) continue;
    if (!arg.starts_with("--") || arg.size() == 2) {
      _error = "unexpected argument \"" + std::string(arg) + "\"";
      return Result::Error;
    }
    const std::size_t equals = arg.find('=');
    // In "--input=run.txt" the equals sign is at 7, so 5 characters from index 2 give "input";
    // without one the rest of the argument is the name.
    const std::string name(arg.substr(2, equals == std::string_view::npos ? std::string_view::npos : equals - 2));
    const Option* option = Find(name);
    if (!option) {
      _error = "unknown option --" + name;
      return Result::Error;
    }
    if (option->value.empty()) {
      if (equals != std::string_view::npos) {
        _error = "--" + name + " takes no value";
        return Result::Error;
      }
      _given.emplace_back(name, std::string());
    } else if (equals != std::string_view::npos) {
      _given.emplace_back(name, std::string(arg.substr(equals + 1)));
    } else if (i + 1 < argc) {
      // The next argument is consumed as it stands, even if it starts with a dash, and the loop
      // does not look at it again.
      _given.emplace_back(name, argv[++i]);
    } else {
      _error = "--" + name + " needs a value (" + option->value + ")";
      return Result::Error;
    }
  }
  return Result::Run;
}

bool ProgramOptions::Has(std::string_view name) const {
  return std::any_of(_given.begin(), _given.end(), [&](const auto& given) { return given.first == name; });
}

std::string ProgramOptions::Value(std::string_view name) const {
  // Parse appends repeated options, so searching from the back finds the last one given.
  for (auto it = _given.rbegin(); it != _given.rend(); ++it)
    if (it->first == name) return it->second;
  return {};
}

std::string ProgramOptions::Usage() const {
  std::string text = "usage: " + _program + " [options] [-name=value ...]\n";
  std::size_t width = 0;
  const auto left = [](const Option& o) { return "--" + o.name + (o.value.empty() ? "" : " " + o.value); };
  // The widest left column sets the padding; each help text then starts two spaces beyond it.
  for (const Option& option : _options) width = std::max(width, left(option).size());
  for (const Option& option : _options) {
    const std::string l = left(option);
    text += "  " + l + std::string(width - l.size() + 2, ' ') + option.help + "\n";
  }
  text += "  An option's value may also be written --name=value.\n";
  if (!_notes.empty()) text += _notes;
  return text;
}

bool ProgramOptions::ParseCount(const std::string& text, long& out) {
  // The digit check comes first because strtol itself would accept leading blanks and a sign.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtol(text.c_str(), &end, 10);
  // A number too large for long passes the digit check but sets errno, so it is refused here; out
  // has been written by then, so use it only on true.
  return errno == 0 && end != nullptr && *end == '\0';
}

bool ProgramOptions::ParseSeconds(const std::string& text, double& out) {
  // Keeps out signs, exponents, "inf" and "nan", which strtod would take.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string::npos) return false;
  errno = 0;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  // "1.2.3" stops at the second dot and "." converts nothing, so in both cases end is not at the
  // final zero and the text is refused.
  return errno == 0 && end != nullptr && *end == '\0' && std::isfinite(out) && out >= 0;
}

}  // namespace vornak::app
