/*
 * Turns command-line arguments into one run that reads a scene, optimises it and writes it to a
 * new file. sceneslimWindowedMain checks the size of its arguments and passes them on to
 * sceneslimMain, which parses them, sets the leniency and calls run. The result is 1 on success,
 * -2 for bad usage or an output path that exists or cannot be opened, and -3 after a fatal error
 * or a failed write.
 */
#include <sceneslimcore/SlimMain.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <sceneslimcore/VPCompress.h>
#include <sceneslimcore/VPReport.h>
#include <sceneslimcore/VPScene.h>

namespace {

const char kUsage[] =
    "Usage: sceneslim [-l] <file_in> <file_out>\n\n  -l   Sets the leniency flag.  Recoverable "
    "errors changed to warnings.\n";

int usage() {
    std::fputs(kUsage, stdout);
    std::fflush(stdout);
    return -2;
}

// Opens a new file for writing; never replaces an existing one.
std::FILE* createOutput(const std::string& path) {
    // O_EXCL makes the test for an existing file and the creation one step, so a file that appears
    // after the earlier lstat is still not overwritten.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    std::FILE* f = ::fdopen(fd, "w");
    if (!f) {
        ::close(fd);
        ::unlink(path.c_str());
    }
    return f;
}

// The process ends right after the run, so handing the scene's many small
// records back one by one would only cost time; leak checkers still get a
// scene freed as usual.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreeAtExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFreeAtExit = true;
#else
constexpr bool kFreeAtExit = false;
#endif
#else
constexpr bool kFreeAtExit = false;
#endif

int run(const std::string& input, const std::string& output) {
    std::FILE* err = VPReport::stream();
    VPScene& scene = *new VPScene;
    // Null in ordinary builds, which leaves the scene allocated until the process ends; otherwise
    // it owns the scene, also when an exception leaves run.
    std::unique_ptr<VPScene> freed(kFreeAtExit ? &scene : nullptr);
    scene.readFile(input);
    optimiseScene(scene);

    std::FILE* out = createOutput(output);
    if (!out) {
        std::fprintf(err, "Failed to open file %s for writing\n", output.c_str());
        return -2;
    }
    VPReport::setOutputFile(output, out);
    scene.write(out);
    bool failed = std::fflush(out) != 0 || std::ferror(out);
    VPReport::clearOutputFile();
    // fclose stands first in the condition so that it runs even when the flush has already failed.
    failed = std::fclose(out) != 0 || failed;
    if (failed) {
        std::fprintf(err, "Failed to write file %s: %s\n", output.c_str(), std::strerror(errno));
        ::unlink(output.c_str());
        return -3;
    }
    return 1;
}

}  // namespace

int sceneslimMain(int argc, char** argv) {
    VPReport::reset();
    bool lenient = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (arg[0] == '-') {
            if (arg[1] == 0) return usage();
            // Repeated letters pass, so -ll equals -l, while -lx or a lone dash prints the usage.
            for (const char* c = arg + 1; *c; ++c)
                if (*c != 'l') return usage();
            lenient = true;
        } else {
            paths.emplace_back(arg);
            if (paths.size() > 2) return usage();
        }
    }
    if (paths.size() != 2) return usage();
    VPReport::setLeniency(lenient);

    struct stat st;
    // lstat does not follow links, so a dangling symbolic link counts as existing too.
    if (::lstat(paths[1].c_str(), &st) == 0) {
        std::fprintf(VPReport::stream(), "File %s already exists\n", paths[1].c_str());
        return -2;
    }
    try {
        return run(paths[0], paths[1]);
    } catch (const VPFatalExit&) {
        return -3;
    } catch (const std::bad_alloc&) {
        std::fputs("Out of memory\n", VPReport::stream());
        try {
            fatalExit();
        } catch (const VPFatalExit&) {}
        return -3;
    }
}

int sceneslimWindowedMain(int argc, char** argv) {
    VPReport::reset();
    // The windowed build reads its arguments from one command line of at most
    // 1022 characters holding at most 99 arguments.
    size_t length = 0;
    // Counts one separating blank between arguments: ab and c give 2 + 1 + 1 = 4.
    for (int i = 1; i < argc; ++i) length += std::strlen(argv[i]) + (i > 1 ? 1 : 0);
    try {
        VP_CHECK_TEXT(length < 1023, "strlen (lpCmdLine) < 1023");
        VP_CHECK_TEXT(argc - 1 <= 99, "argc < 100");
    } catch (const VPFatalExit&) {
        return -3;
    }
    std::vector<char*> args;
    static char unknown[] = "unknown";
    args.push_back(unknown);
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    return sceneslimMain(argc, args.data());
}
