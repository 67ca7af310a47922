/*
 * Runs programs as child processes and reduces their figures to medians. interleaved goes round
 * the commands, calling prepare and then runOnce for each, and hands the collected timings to
 * median at the end. A failed run comes back as nullopt and takes its command out of the remaining
 * rounds, while the others go on.
 */
#include "ProcessTiming.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

std::optional<Timing> runOnce(const Command& command) {
    std::vector<char*> args;
    // execvp wants writable strings and a null at the end of the list. The pointers lead into
    // these copies, which must stay unchanged until the fork.
    std::vector<std::string> copies = command.argv;
    for (std::string& a : copies) args.push_back(a.data());
    args.push_back(nullptr);
    const char* stdoutPath = command.stdoutPath ? command.stdoutPath : "/dev/null";
    auto start = std::chrono::steady_clock::now();
    // fork, not posix_spawn: a child that shares this process's memory until
    // it runs the program would count this process's peak as its own.
    pid_t pid = ::fork();
    if (pid < 0) return std::nullopt;
    if (pid == 0) {
        int out = ::open(stdoutPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = ::open("/dev/null", O_WRONLY);
        // _exit skips the stdio buffers copied from the parent, which exit would write out a
        // second time. The parent sees 127 as a failure unless the command expects it.
        if (out < 0 || null < 0 || ::dup2(out, 1) < 0 || ::dup2(null, 2) < 0) ::_exit(127);
        ::execvp(args[0], args.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    // wait4 gives the usage of this one child; getrusage would add up all children waited for so
    // far.
    if (wait4(pid, &status, 0, &usage) != pid) return std::nullopt;
    auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != command.expected) {
        std::fprintf(stderr, "%s ended with status %d\n", command.argv[0].c_str(),
                     WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        return std::nullopt;
    }
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec * 1e-6; };
    // Linux gives ru_maxrss in kilobytes, so 51200 becomes 50 MB.
    return Timing{std::chrono::duration<double>(end - start).count(),
                  seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss / 1024.0};
}

// Takes each figure's median on its own, so the three may come from different runs. An even count
// averages the middle two: 1, 2, 3, 10 gives 2.5. There must be at least one run.
Timing median(std::vector<Timing> runs) {
    auto middle = [&](double Timing::*figure) {
        std::vector<double> v;
        for (const Timing& t : runs) v.push_back(t.*figure);
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    };
    return {middle(&Timing::seconds), middle(&Timing::cpuSeconds), middle(&Timing::peakMB)};
}

std::vector<std::optional<Timing>> interleaved(int runs, const std::vector<Command>& commands,
                                               const std::function<void()>& prepare) {
    // Slot c belongs to commands[c] throughout, and the result keeps that order. runs must be at
    // least 1, or median would get an empty list.
    std::vector<std::vector<Timing>> times(commands.size());
    std::vector<bool> failed(commands.size(), false);
    for (int i = 0; i < runs; ++i) {
        for (size_t c = 0; c < commands.size(); ++c) {
            if (failed[c]) continue;
            if (prepare) prepare();
            std::optional<Timing> t = runOnce(commands[c]);
            if (t)
                times[c].push_back(*t);
            else
                failed[c] = true;
        }
    }
    std::vector<std::optional<Timing>> result;
    for (size_t c = 0; c < commands.size(); ++c)
        result.push_back(failed[c] ? std::nullopt : std::optional<Timing>(median(times[c])));
    return result;
}

std::optional<std::string> findOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    // The bound includes dirs.size() so that an empty last entry is tried too; an empty entry
    // leaves the bare name, looked up in the current folder.
    for (size_t from = 0; from <= dirs.size();) {
        size_t to = std::min(dirs.find(':', from), dirs.size());
        std::filesystem::path candidate =
            std::filesystem::path(dirs.substr(from, to - from)) / name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        from = to + 1;
    }
    return std::nullopt;
}

std::string loadAverage() {
    // Stays empty when the file cannot be read, which gives "unknown".
    std::string figure;
    std::ifstream("/proc/loadavg") >> figure;
    return figure.empty() ? std::string("unknown") : figure;
}
