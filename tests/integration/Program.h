#pragma once
// A program a test runs beside the game: started with its arguments (looked
// up on the path when the name has no slash), both output streams kept in a
// log file, with the test's environment plus some settings of its own; it is
// killed when this goes out of scope unless it ended first.

#include <sys/types.h>

#include <string>
#include <vector>

namespace vornak::integration {

// A program built in the build folder: app/<name>/<name>.
std::string BuiltProgram(const std::string& name);

std::string ReadFile(const std::string& path);

class Program {
 public:
  // `extraEnv` holds "NAME=value" settings that stand over the test's own.
  Program(const std::vector<std::string>& args, const std::string& log, const std::vector<std::string>& extraEnv = {});
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool started() const { return _pid > 0; }
  bool running() const { return _pid > 0 && _status < 0; }
  // Whether it has ended (its exit status then kept); never blocks.
  bool Ended();
  int Wait();
  // Sends the signal while it runs.
  void Signal(int signal) const;
  std::string Output() const { return ReadFile(_log); }

 private:
  std::string _log;
  pid_t _pid = 0;
  int _status = -1;
};

}  // namespace vornak::integration
