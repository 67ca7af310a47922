#pragma once
// Timing whole programs as a user runs them, for the benchmarks that set our
// programs beside a peer: each run a child process, its wall time, CPU time
// and peak memory, the programs taking turns so that a change of the
// machine's load falls on all of them alike.

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct Timing {
    double seconds = 0;     // wall time
    double cpuSeconds = 0;  // user and system time
    double peakMB = 0;      // peak resident memory
};

struct Command {
    std::vector<std::string> argv;
    const char* stdoutPath;  // null: /dev/null
    int expected;            // the exit status of a good run
};

// One run of `command`; nullopt when it cannot start or ends with another
// status than expected (said on standard error).
std::optional<Timing> runOnce(const Command& command);

// The median of each figure over the runs.
Timing median(std::vector<Timing> runs);

// `runs` runs of each command in turn, `prepare` before each run (to remove
// an output). The medians, or nullopt for a command that failed.
std::vector<std::optional<Timing>> interleaved(int runs, const std::vector<Command>& commands,
                                               const std::function<void()>& prepare);

// The program's path on PATH, if there.
std::optional<std::string> findOnPath(const std::string& name);

// The one-minute load average, as /proc/loadavg gives it.
std::string loadAverage();
