// Runs a command line through the shell and keeps what it printed (stdout and
// stderr together) and its exit code, for tests of the executable itself.
#pragma once

#include <stdio.h>
#include <sys/wait.h>

#include <string>

namespace horde {

struct ProcessResult {
  int exitCode = -1;  // -1: it did not exit normally (a signal) or could not start
  std::string output;
};

inline ProcessResult RunProcess(const std::string& command) {
  ProcessResult r;
  FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  char chunk[4096];
  for (size_t n; (n = ::fread(chunk, 1, sizeof chunk, pipe)) > 0;) r.output.append(chunk, n);
  const int status = ::pclose(pipe);
  if (status != -1 && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  return r;
}

// The path quoted for the shell.
inline std::string ShellQuoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace horde
