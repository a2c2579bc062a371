#ifndef VYK_BENCH_REFERENCERUN_H
#define VYK_BENCH_REFERENCERUN_H

#include <benchmark/benchmark.h>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace vykbench {

// A scratch file of this run: the process id keeps parallel runs apart.
inline std::string tempName(char const* ext) { return "/tmp/vykbench_" + std::to_string(getpid()) + ext; }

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

} // namespace vykbench

#endif
