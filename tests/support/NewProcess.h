#pragma once
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>

namespace tolvex::test {

// Runs `step` as a start of the program would: in a process of its own, with
// nothing held over from this one. 0 when it returned true.
inline int InNewProcess(const std::function<bool()>& step) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) _exit(step() ? 0 : 1);
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tolvex::test
