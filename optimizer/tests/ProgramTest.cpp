// The two programs as the publishing step runs them: arguments in, exit code
// and output file out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "TestSupport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const char kUsage[] =
    "Usage: sceneslim [-l] <file_in> <file_out>\n\n  -l   Sets the leniency flag.  Recoverable "
    "errors changed to warnings.\n";

struct Result {
    int status;
    std::string out;
    std::string err;
};

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/sceneslim-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string path(const std::string& name) const { return dir_ + "/" + name; }

    std::string input(const std::string& name, const std::string& text) const {
        writeFile(path(name), text);
        return path(name);
    }

    Result run(const std::string& program, const std::vector<std::string>& args) const {
        std::string outPath = path(".stdout"), errPath = path(".stderr");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        std::string exe = std::string(NIMBRA_BIN_DIR) + "/" + program;
        std::vector<char*> argv{exe.data()};
        std::vector<std::string> copies = args;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid;
        int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(rc, 0);
        int status = 0;
        waitpid(pid, &status, 0);
        Result r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(outPath),
                 readFile(errPath)};
        fs::remove(outPath);
        fs::remove(errPath);
        return r;
    }

    std::string dir_;
};

const std::string kWorld =
    world("DEF T Transform { translation 0 0 0 children Shape { geometry Box {} } }\n");
// The unused DEF name goes.
const std::string kWritten = world("Transform {\nchildren Shape {\ngeometry Box {\n}\n}\n}\n");

TEST_F(ProgramTest, PrintsTheUsageForAWrongCommandLine) {
    std::string in = input("in.wrl", kWorld);
    std::vector<std::vector<std::string>> commands = {{},
                                                      {in},
                                                      {in, path("a"), path("b")},
                                                      {"-x", in, path("o")},
                                                      {"-lx", in, path("o")},
                                                      {"-", in, path("o")}};
    for (const char* program : {"sceneslim", "sceneslimw"}) {
        for (const auto& args : commands) {
            Result r = run(program, args);
            EXPECT_EQ(r.status, 254) << program << " " << args.size();
            EXPECT_EQ(r.out, kUsage);
            EXPECT_EQ(r.err, "");
        }
    }
    EXPECT_FALSE(fs::exists(path("o")));
}

TEST_F(ProgramTest, OptionsMayStandAnywhere) {
    std::string in = input("in.wrl", kWorld);
    std::vector<std::vector<std::string>> commands = {{"-l", "-l", in, path("o1")},
                                                      {in, "-l", path("o2")},
                                                      {in, path("o3"), "-ll"},
                                                      {in, path("o4")}};
    for (size_t i = 0; i < commands.size(); ++i) {
        Result r = run(i % 2 ? "sceneslimw" : "sceneslim", commands[i]);
        EXPECT_EQ(r.status, 1) << i << r.err;
        EXPECT_EQ(readFile(path("o" + std::to_string(i + 1))), kWritten);
    }
}

TEST_F(ProgramTest, NeverOverwritesAndReportsAnUnwritableOutput) {
    writeFile(path("exists.wrl"), "keep me");
    Result r = run("sceneslim", {path("missing.wrl"), path("exists.wrl")});
    EXPECT_EQ(r.status, 254);
    // The input is not read at all.
    EXPECT_EQ(r.err, "File " + path("exists.wrl") + " already exists\n");
    EXPECT_EQ(readFile(path("exists.wrl")), "keep me");

    std::string in = input("in.wrl", kWorld);
    std::string out = path("no/such/folder/out.wrl");
    r = run("sceneslim", {in, out});
    EXPECT_EQ(r.status, 254);
    EXPECT_EQ(r.err, "Failed to open file " + out + " for writing\n");
}

TEST_F(ProgramTest, DuplicateDefIsFatalUnlessLenient) {
    std::string in = input("dup.wrl", world("DEF A Box {} DEF A Sphere {}"));
    Result r = run("sceneslim", {in, path("o1")});
    EXPECT_EQ(r.status, 253);
    EXPECT_EQ(r.err, "Error: Duplicate definition for node A (deleting)!\nStack dump:\n");
    EXPECT_FALSE(fs::exists(path("o1")));
    r = run("sceneslim", {"-l", in, path("o2")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Warning: Duplicate definition for node A (deleting)!\nStack dump:\n");
    EXPECT_EQ(readFile(path("o2")), world("DEF A Box {\n}\nUSE A\n"));
}

TEST_F(ProgramTest, UndeclaredNodeNeverTruncatesTheWorld) {
    std::string in = input("foo.wrl", world("Group {}\nFoo { x 1 }\nBox {}\n"));
    Result r = run("sceneslim", {in, path("o1")});
    EXPECT_EQ(r.status, 253);
    EXPECT_FALSE(fs::exists(path("o1")));
    r = run("sceneslim", {in, "-l", path("o2")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Warning: Line 3 node type Foo unknown!\nStack dump:\n");
    EXPECT_EQ(readFile(path("o2")), world("Group {\n}\nBox {\n}\n"));
}

TEST_F(ProgramTest, FatalReportsLeaveNoOutput) {
    // Under leniency the partial value is dropped; the writer then meets the
    // setting without a value and ends the run after opening the output.
    std::string in = input("partial.wrl", world("Transform { translation 1 2 }"));
    Result r = run("sceneslim", {"-l", in, path("o1")});
    EXPECT_EQ(r.status, 253);
    EXPECT_NE(r.err.find("Assertion failed \"value != NULL\""), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("  Writing Transform node (unnamed), field translation\n"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(path("o1")));

    r = run("sceneslim", {path("missing.wrl"), path("o2")});
    EXPECT_EQ(r.status, 253);
    EXPECT_EQ(r.err, "File " + path("missing.wrl") + " doesn't exist\n");
    r = run("sceneslim", {input("v1.wrl", "#VRML V1.0 ascii\n"), path("o3")});
    EXPECT_EQ(r.status, 253);
    EXPECT_EQ(r.err, "This is not a VRML 2.0 file\n");
    EXPECT_FALSE(fs::exists(path("o2")));
    EXPECT_FALSE(fs::exists(path("o3")));
}

TEST_F(ProgramTest, AWorldThePassesCannotHandleLeavesNoOutput) {
    // The script uses an operator the simulation cannot represent.
    std::string in = input("typeof.wrl", world("DEF T TouchSensor {}\n"
                                               "DEF S Script { eventIn SFBool a url \"javascript: "
                                               "function a(v) { x = typeof v; }\" }\n"
                                               "ROUTE T.isActive TO S.a"));
    for (const char* lenient : {"", "-l"}) {
        std::vector<std::string> args = {in, path("o.wrl")};
        if (*lenient) args.push_back(lenient);
        Result r = run("sceneslim", args);
        EXPECT_EQ(r.status, 253) << lenient;
        EXPECT_NE(r.err.find("Assertion failed \"0\", File: JSSimulate.cpp"), std::string::npos)
            << r.err;
        EXPECT_FALSE(fs::exists(path("o.wrl")));
    }
}

TEST_F(ProgramTest, WindowedBuildKeepsItsCommandLineLimits) {
    std::string in = input("i.wrl", kWorld);
    std::string out = path("o.wrl");
    // "-lll...l in out": the option pads the command line to the length wanted.
    auto padded = [&](size_t length) {
        size_t fixed = in.size() + 1 + out.size() + 1;
        return std::vector<std::string>{"-" + std::string(length - fixed - 1, 'l'), in, out};
    };
    Result r = run("sceneslimw", padded(1023));
    EXPECT_EQ(r.status, 253);
    EXPECT_NE(r.err.find("Assertion failed \"strlen (lpCmdLine) < 1023\""), std::string::npos);
    EXPECT_FALSE(fs::exists(out));
    r = run("sceneslimw", padded(1022));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(fs::exists(out));
    // The console build has no such limit.
    r = run("sceneslim", padded(1500));
    EXPECT_EQ(r.status, 254);  // the output exists now
    EXPECT_NE(r.err.find("already exists"), std::string::npos);

    std::vector<std::string> many(100, "-l");
    r = run("sceneslimw", many);
    EXPECT_EQ(r.status, 253);
    EXPECT_NE(r.err.find("argc < 100"), std::string::npos);
    many.resize(99);
    r = run("sceneslimw", many);
    EXPECT_EQ(r.status, 254);  // within the limits, but no paths: the usage
}

}  // namespace
