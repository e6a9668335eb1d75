// Children of the fault sweeps: fork, install the plan, run, _exit.
#include "faults/child_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace faults_test {
namespace {

namespace f = platform::posix::faults;

constexpr unsigned kChildSeconds = 60;

int Run(const std::function<void()>& install, const std::function<int()>& work) {
  f::ResetTally();
  std::fflush(nullptr);  // nothing buffered is written twice
  const pid_t child = fork();
  if (child < 0) std::abort();
  if (child == 0) {
    alarm(kChildSeconds);  // a run that hangs ends as killed
    install();
    const int status = work();
    std::fflush(nullptr);
    _exit(status);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : kKilled;
}

}  // namespace

int RunInChild(const std::function<int()>& work) {
  return Run([] { f::ClearPlan(); }, work);
}

int RunInChild(const f::FaultPlan& plan, const std::function<int()>& work) {
  return Run([&] { f::Install(plan); }, work);
}

int RunInChild(const f::CrashPlan& plan, const std::function<int()>& work) {
  return Run([&] { f::Install(plan); }, work);
}

}  // namespace faults_test
