#ifndef VYK_TESTS_PROGRAMS_RUNPROGRAM_H
#define VYK_TESTS_PROGRAMS_RUNPROGRAM_H

#include "../core/TestSupport.h"

#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vyktest {

struct Result {
    int status = -1; // exit code, -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// Runs a built program in dir with exactly the environment given (no inherited settings),
// standard input from a pipe holding input, and its two output streams captured.
// fileLimit, when above 0, is the largest file in bytes the program may write: a write beyond it
// fails as on a full disk.
inline Result runProgram(char const* path, std::vector<std::string> const& args,
                         std::vector<std::string> const& env, TempDir const& dir,
                         std::string const& input = "", long fileLimit = 0) {
    Result r;
    std::string outName = dir.file(".stdout"), errName = dir.file(".stderr");
    int fds[2];
    if (pipe(fds) != 0)
        return r;
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv, envp;
        argv.push_back(const_cast<char*>(path));
        for (auto const& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        for (auto const& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        dup2(fds[0], 0);
        close(fds[0]);
        close(fds[1]);
        int out = open(outName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errName.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        if (chdir(dir.path().c_str()) != 0)
            _exit(126);
        if (fileLimit > 0) {
            struct rlimit limit = {static_cast<rlim_t>(fileLimit), static_cast<rlim_t>(fileLimit)};
            signal(SIGXFSZ, SIG_IGN);
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        execve(path, argv.data(), envp.data());
        _exit(127);
    }
    close(fds[0]);
    ssize_t n = write(fds[1], input.data(), input.size());
    (void)n;
    close(fds[1]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = vyktest::readAll(outName);
    r.err = vyktest::readAll(errName);
    return r;
}

} // namespace vyktest

#endif
