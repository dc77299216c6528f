#pragma once
// The command line of one of our executables. An option with a value is
// written "--name value" or "--name=value", a switch "--name"; "--help" (or
// "-h") asks for the usage text. Arguments written with one dash, a name, '='
// and a value ("-game_mode=2") belong to the game's own argument parser and
// are left to it (CommandLineArgumentParser reads the whole command line).
// Anything else, an unknown "--option" included, is an error: the executable
// prints the error and the usage text and exits with status 2.

#include <string>
#include <string_view>
#include <vector>

namespace vornak::app {

class ProgramOptions {
 public:
  struct Option {
    std::string name;   // without the dashes
    std::string value;  // the value's placeholder in the usage text; empty for a switch
    std::string help;
  };
  enum class Result { Run, Help, Error };

  ProgramOptions(std::string program, std::vector<Option> options, std::string notes = {});

  // Reads the arguments after the program's path.
  Result Parse(int argc, const char* const* argv);
  bool Has(std::string_view name) const;
  // The value given last; "" when the option was not given.
  std::string Value(std::string_view name) const;
  // Why Parse answered Error.
  const std::string& error() const { return _error; }
  // The usage text: a line per option, then the notes.
  std::string Usage() const;

  // "12" as a whole number >= 0; false for anything else.
  static bool ParseCount(const std::string& text, long& out);
  // "1.5" as a finite number >= 0; false for anything else.
  static bool ParseSeconds(const std::string& text, double& out);

 private:
  const Option* Find(std::string_view name) const;

  std::string _program;
  std::vector<Option> _options;
  std::string _notes;
  std::vector<std::pair<std::string, std::string>> _given;
  std::string _error;
};

}  // namespace vornak::app
