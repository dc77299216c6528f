/*
 * Starts a child process and tracks it through two fields: `_pid` is 0 if the spawn failed, and
 * `_status` is -1 until the child is reaped. Ended() and Wait() both reap and store the status, so
 * either may follow the other. The destructor kills and reaps a child that neither has collected.
 */
#include "tests/integration/Program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

extern char** environ;

namespace vornak::integration {

std::string BuiltProgram(const std::string& name) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  // Drops the file name and two folders: /b/tests/integration/t leads to /b/app/<name>/<name>.
  return (self.parent_path().parent_path().parent_path() / "app" / name / name).string();
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

Program::Program(const std::vector<std::string>& args, const std::string& log, const std::vector<std::string>& extraEnv)
    : _log(log) {
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Must follow the open: stderr then shares stdout's file offset, so neither stream overwrites
  // the other.
  posix_spawn_file_actions_adddup2(&files, 1, 2);
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string_view entry(*e);
    bool replaced = false;
    // Names are compared with their '=', so "PATH=" does not match "PATHEXT=".
    for (const std::string& extra : extraEnv)
      replaced = replaced || entry.substr(0, entry.find('=') + 1) == extra.substr(0, extra.find('=') + 1);
    if (!replaced) env.emplace_back(entry);
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<char*> argv, envp;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Taken only once `env` is complete, since growing it could invalidate these pointers.
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  if (posix_spawnp(&_pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) _pid = 0;
  posix_spawn_file_actions_destroy(&files);
}

Program::~Program() {
  if (!running()) return;
  kill(_pid, SIGKILL);
  waitpid(_pid, nullptr, 0);
}

bool Program::Ended() {
  int status = 0;
  // WNOHANG yields 0 while the child runs, leaving `_status` at -1; death by SIGKILL (9) is stored
  // as 137.
  if (running() && waitpid(_pid, &status, WNOHANG) == _pid)
    _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return !running();
}

int Program::Wait() {
  int status = 0;
  // Returns the kept status if already reaped, or -1 if nothing started.
  if (running() && waitpid(_pid, &status, 0) == _pid)
    _status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return _status;
}

void Program::Signal(int signal) const {
  // A reaped pid may be reused by the system, hence the check.
  if (running()) kill(_pid, signal);
}

}  // namespace vornak::integration
