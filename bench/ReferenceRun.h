#ifndef VYK_BENCH_REFERENCERUN_H
#define VYK_BENCH_REFERENCERUN_H

#include <benchmark/benchmark.h>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace vykbench {

// A scratch file of this run: the process id keeps parallel runs apart.
inline std::string tempName(char const* ext) { return "/tmp/vykbench_" + std::to_string(getpid()) + ext; }

// A directory of this run's scratch files, removed with everything in it when the run ends, so
// a run that writes many files (or stops half-way through a benchmark) leaves nothing behind.
class ScratchDir {
public:
    ScratchDir() {
        char templ[] = "/tmp/vykbench.XXXXXX";
        if (mkdtemp(templ))
            dir = templ;
    }
    ~ScratchDir() {
        if (dir.empty())
            return;
        if (DIR* d = opendir(dir.c_str())) {
            while (dirent* e = readdir(d))
                if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                    unlink((dir + "/" + e->d_name).c_str());
            closedir(d);
        }
        rmdir(dir.c_str());
    }
    ScratchDir(ScratchDir const&) = delete;
    ScratchDir& operator=(ScratchDir const&) = delete;
    bool ok() const { return !dir.empty(); }
    std::string path(std::string const& name) const { return dir + "/" + name; }

private:
    std::string dir;
};

// Times a reference tool: cmd prints its own mean time in seconds, which becomes the iteration
// time (the benchmark uses manual time). Without a number the benchmark is skipped with missing.
inline void timeReference(benchmark::State& state, std::string const& cmd, char const* missing) {
    double seconds = -1;
    for (auto _ : state) {
        FILE* p = popen(cmd.c_str(), "r");
        if (!p || fscanf(p, "%lf", &seconds) != 1)
            seconds = -1;
        if (p)
            pclose(p);
        if (seconds < 0) {
            state.SkipWithError(missing);
            break;
        }
        state.SetIterationTime(seconds);
    }
}

// The process (and every thread and child it starts meanwhile) held to the processor it runs
// on while the object lives: the one-core ratio of a pair whose side uses threads, the threads
// then taking turns on that one processor.
class OneCore {
public:
    OneCore() {
        held = sched_getaffinity(0, sizeof saved, &saved) == 0;
        int cpu = sched_getcpu();
        if (!held || cpu < 0) {
            held = false;
            return;
        }
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        held = sched_setaffinity(0, sizeof one, &one) == 0;
    }
    ~OneCore() {
        if (held)
            sched_setaffinity(0, sizeof saved, &saved);
    }
    OneCore(OneCore const&) = delete;
    OneCore& operator=(OneCore const&) = delete;
    bool ok() const { return held; }

private:
    cpu_set_t saved;
    bool held = false;
};

// A reference tool kept running for the whole benchmark, so that a paired benchmark can time
// one pass of it right after one pass of the library in every round: each line written to it
// asks for one pass, and it answers with the seconds the pass took on a line of its own.
// Starting the tool (node loading a package, python importing numpy) is timed by neither.
class ReferenceProcess {
public:
    // Runs argv[0] (looked up on PATH) in `dir` with its standard error dropped.
    bool start(std::string const& dir, std::vector<std::string> const& argv) {
        int in[2], out[2];
        if (pipe(in) != 0)
            return false;
        if (pipe(out) != 0) {
            close(in[0]);
            close(in[1]);
            return false;
        }
        pid = fork();
        if (pid == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            int null = open("/dev/null", O_WRONLY);
            if (null >= 0)
                dup2(null, 2);
            close(in[0]);
            close(in[1]);
            close(out[0]);
            close(out[1]);
            if (chdir(dir.c_str()) != 0)
                _exit(127);
            std::vector<char*> args;
            for (std::string const& a : argv)
                args.push_back(const_cast<char*>(a.c_str()));
            args.push_back(nullptr);
            execvp(args[0], args.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        if (pid < 0) {
            close(in[1]);
            close(out[0]);
            return false;
        }
        // A tool that is gone must not end the benchmark with SIGPIPE.
        signal(SIGPIPE, SIG_IGN);
        to = fdopen(in[1], "w");
        from = fdopen(out[0], "r");
        return to && from;
    }
    // True when the next line the tool writes begins with `word` (a tool that says when it has
    // loaded what it needs, so that a failed import is told apart from a slow first pass).
    bool expect(char const* word) {
        char line[128];
        return from && std::fgets(line, sizeof line, from) &&
               std::strncmp(line, word, std::strlen(word)) == 0;
    }
    // One pass asked with `request`: its seconds, or -1 when the tool gave no number.
    double pass(std::string const& request) {
        if (!to || !from)
            return -1;
        if (std::fprintf(to, "%s\n", request.c_str()) < 0 || std::fflush(to) != 0)
            return -1;
        char line[128];
        if (!std::fgets(line, sizeof line, from))
            return -1;
        char* end = nullptr;
        double seconds = std::strtod(line, &end);
        return end == line ? -1 : seconds;
    }
    ~ReferenceProcess() {
        if (to)
            std::fclose(to); // the tool ends at the end of its input
        if (from)
            std::fclose(from);
        if (pid > 0)
            waitpid(pid, nullptr, 0);
    }

private:
    pid_t pid = -1;
    FILE* to = nullptr;
    FILE* from = nullptr;
};

} // namespace vykbench

#endif
