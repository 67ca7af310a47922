// The two programs as the publishing step runs them: arguments in, exit code
// and output file out.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include <testsupport/ScratchDir.h>
#include <testsupport/TestPaths.h>
#include "TestSupport.h"

// POSIX has programs declare this variable themselves. It is handed on so that the child runs in
// the environment of the test.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Compared with the program's standard output character by character, so a change to the usage
// text has to be made here too.
const char kUsage[] =
    "Usage: sceneslim [-l] <file_in> <file_out>\n\n  -l   Sets the leniency flag.  Recoverable "
    "errors changed to warnings.\n";

struct Result {
    // The exit code, or -1 if the child did not exit by itself, for example when a signal ended
    // it.
    int status;
    std::string out;
    std::string err;
};

// The test framework builds a new fixture for each test, so each has its own scratch directory,
// and a fixed name such as "in.wrl" cannot clash between tests.
class ProgramTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return dir_.file(name); }

    std::string input(const std::string& name, const std::string& text) const {
        return dir_.write(name, text);
    }

    // Starts the program, waits for it to end and returns its exit code with all it printed. Both
    // streams go to files, so the child cannot block on a full pipe while nobody reads.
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
        // The argument list needs pointers to writable characters, which the const args cannot
        // give. The pointers lead into exe and these copies, so both must stay alive and unchanged
        // until the child is started.
        std::vector<std::string> copies = args;
        for (std::string& a : copies) argv.push_back(a.data());
        // The list carries no length; a null pointer marks its end.
        argv.push_back(nullptr);
        pid_t pid;
        // The path is used as given, without a search of PATH, so the build under test is what
        // runs. Failure is told by the returned number.
        int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        EXPECT_EQ(rc, 0);
        int status = 0;
        // The wait must come before the files are read: only then is the output complete and the
        // exit code there.
        waitpid(pid, &status, 0);
        // Only the low eight bits of an exit code reach the parent: a program that ends with -2 is
        // seen here as 254.
        Result r{WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(outPath),
                 readFile(errPath)};
        fs::remove(outPath);
        fs::remove(errPath);
        return r;
    }

    testsupport::ScratchDir dir_{"sceneslim-test"};
};

// The translation equals the Transform's default, so it is missing from the expected text below,
// as is the name T.
const char kWorld[] =
    "#VRML V2.0 utf8\nDEF T Transform { translation 0 0 0 children Shape { geometry Box {} } }\n";
// The unused DEF name goes.
const std::string kWritten = world("Transform {\nchildren Shape {\ngeometry Box {\n}\n}\n}\n");

// Turns a row's name into the last part of the test's name. The framework takes only letters,
// digits and underscores there and needs unique names, so rows of both tables must keep to that.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

// One command line that must print the usage, run once.
struct UsageCase {
    const char* name;
    const char* program;
    std::vector<std::string> args;  // "IN" and "OUT" stand for two paths
};

// Found by the framework through the argument's type; failure messages then show the row's name in
// place of its raw bytes.
void PrintTo(const UsageCase& c, std::ostream* os) { *os << c.name; }

class UsageTest : public ProgramTest, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(UsageTest, PrintsTheUsageAndMakesNoOutput) {
    std::vector<std::string> args;
    // "IN" writes the input file as well as giving its path, while "OUT" gives only a path. Any
    // other text goes to the program as it is.
    for (const std::string& a : GetParam().args)
        args.push_back(a == "IN" ? input("in.wrl", kWorld) : a == "OUT" ? path("o") : a);
    Result r = run(GetParam().program, args);
    // The usage goes to standard output and the error stream stays empty, though the exit code is
    // not that of a successful run.
    EXPECT_EQ(r.status, 254);
    EXPECT_EQ(r.out, kUsage);
    EXPECT_EQ(r.err, "");
    // Rows that do name an output must be turned down before that file is opened.
    EXPECT_FALSE(fs::exists(path("o")));
}

// Both builds share the command line; each row runs in one of them.
INSTANTIATE_TEST_SUITE_P(
    ProgramTest, UsageTest,
    ::testing::Values(UsageCase{"NoArguments", "sceneslim", {}},
                      UsageCase{"OnePath", "sceneslimw", {"IN"}},
                      UsageCase{"ThreePaths", "sceneslim", {"IN", "OUT", "b"}},
                      UsageCase{"UnknownOption", "sceneslimw", {"-x", "IN", "OUT"}},
                      UsageCase{"UnknownLetterAfterL", "sceneslim", {"-lx", "IN", "OUT"}},
                      UsageCase{"LoneDash", "sceneslimw", {"-", "IN", "OUT"}}),
    caseName<UsageCase>);

TEST_F(ProgramTest, OptionsMayStandAnywhere) {
    std::string in = input("in.wrl", kWorld);
    struct Case {
        const char* name;
        const char* program;
        // Has to be the same path that args holds. Each row has its own, because the program
        // refuses to write over an existing file and a shared path would fail from the second row
        // on.
        std::string out;
        std::vector<std::string> args;
    } cases[] = {
        {"repeated option first", "sceneslim", path("o1"), {"-l", "-l", in, path("o1")}},
        {"option between the paths", "sceneslimw", path("o2"), {in, "-l", path("o2")}},
        {"doubled letter last", "sceneslim", path("o3"), {in, path("o3"), "-ll"}},
        {"no option", "sceneslimw", path("o4"), {in, path("o4")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result r = run(c.program, c.args);
        // These programs report success with 1, not with the usual 0.
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_EQ(readFile(c.out), kWritten);
    }
}

// A run of `sceneslim` on one input: the exit status, the exact reports and
// what the output path holds afterwards.
struct RunCase {
    const char* name;
    // Without an input the program is still given the path, so it meets a file name that leads
    // nowhere.
    const char* input;  // text of IN; nullptr: IN is never made
    bool lenient;
    int status;
    // The error stream, with $IN and $OUT for the two paths; with `partly`, lines it holds.
    std::string err;
    // The whole expected text. When it is nullptr the test demands that no file is there, so a run
    // that fails after opening its output must also remove it.
    const char* output;              // nullptr: no output file
    const char* existing = nullptr;  // what OUT holds before the run
    const char* outName = "out.wrl";
    // For reports whose remaining text is not pinned down here, such as what follows the file name
    // in a failed assertion.
    bool partly = false;
};

void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class RunTest : public ProgramTest, public ::testing::WithParamInterface<RunCase> {};

// Puts the real paths into an expected report, as the scratch directory is known only at run time.
// Each search starts again at the beginning, so a path must not contain the mark it replaces, or
// the loop would not end.
std::string withPaths(std::string text, const std::string& in, const std::string& out) {
    for (auto [mark, value] : {std::pair{"$IN", in}, std::pair{"$OUT", out}})
        for (size_t at; (at = text.find(mark)) != std::string::npos;)
            text.replace(at, std::string(mark).size(), value);
    return text;
}

TEST_P(RunTest, EndsWithTheStatusReportsAndOutputItShould) {
    const RunCase& c = GetParam();
    std::string in = c.input ? input("in.wrl", c.input) : path("in.wrl");
    std::string out = path(c.outName);
    // Has to happen before the run, so that the program finds the file already in place.
    if (c.existing) input(c.outName, c.existing);
    std::vector<std::string> args{in, out};
    if (c.lenient) args.insert(args.begin(), "-l");
    Result r = run("sceneslim", args);
    EXPECT_EQ(r.status, c.status);
    std::string err = withPaths(c.err, in, out);
    if (c.partly) {
        // Looks up each expected line by itself, so neither their order nor the text between them
        // is checked. For "ab\ncd" the lines are 0 to 2 and 3 to 5; the minimum with the size ends
        // the last one, which has no line break.
        for (size_t from = 0; from < err.size();) {
            size_t to = std::min(err.find('\n', from), err.size());
            std::string line = err.substr(from, to - from);
            EXPECT_NE(r.err.find(line), std::string::npos) << line << "\nin:\n" << r.err;
            from = to + 1;
        }
    } else {
        // Here the whole error stream must match, so a run expected to be silent fails on any
        // report at all.
        EXPECT_EQ(r.err, err);
    }
    if (c.output)
        EXPECT_EQ(readFile(out), c.output);
    else
        EXPECT_FALSE(fs::exists(out));
}

const char kRouteTypes[] =
    "#VRML V2.0 utf8\n"
    "DEF T TimeSensor { loop TRUE }\n"
    "DEF S Script { eventIn SFTime t eventOut SFFloat fo url \"javascript: function t(v) { fo = "
    "2; }\" }\n"
    "ROUTE T.cycleTime TO S.t\n"
    "ROUTE S.fo TO T.set_cycleInterval\n";
// Starts after its first word, so that the strict row can put "Error" in front and the lenient row
// "Warning".
const char kRouteTypesReport[] =
    ": Line 5: ROUTE S.fo TO T.set_cycleInterval joins fields of different types, SFFloat and "
    "SFTime\nStack dump:\n";
// The script stays, as nothing reads its unused eventOut once the route is gone.
const char kRouteTypesLenient[] =
    "#VRML V2.0 utf8\nDEF T TimeSensor {\nloop TRUE\n}\nDEF S Script {\neventIn SFTime t\nurl "
    "\"javascript:\nfunction t(v) {\n}\n\"\n}\nROUTE T.cycleTime TO S.t\n";
// Under leniency the second node is dropped and its place taken by USE A, so the world still has
// two roots, both of them the Box.
const char kDuplicate[] = "#VRML V2.0 utf8\nDEF A Box {} DEF A Sphere {}";
const char kUndeclared[] = "#VRML V2.0 utf8\nGroup {}\nFoo { x 1 }\nBox {}\n";
// The script uses an operator the simulation cannot represent.
const char kTypeof[] =
    "#VRML V2.0 utf8\nDEF T TouchSensor {}\n"
    "DEF S Script { eventIn SFBool a url \"javascript: function a(v) { x = typeof v; }\" }\n"
    "ROUTE T.isActive TO S.a";
// Under leniency the partial value is dropped; the writer then meets the
// setting without a value and ends the run after opening the output.
const char kPartial[] = "#VRML V2.0 utf8\nTransform { translation 1 2 }";

// Status 1 is success, 254 stands for trouble with the output path and 253 for an input that
// cannot be read or optimised. In the first row the input is missing too, yet the report is about
// the output: that check comes first. Leniency rescues only the recoverable errors; rows with true
// and 253 show those it does not.
INSTANTIATE_TEST_SUITE_P(
    ProgramTest, RunTest,
    ::testing::Values(
        RunCase{"NeverReplacesAnExistingOutput", nullptr, false, 254, "File $OUT already exists\n",
                "keep me", "keep me"},
        RunCase{"ReportsAnUnwritableOutput", kWorld, false, 254,
                "Failed to open file $OUT for writing\n", nullptr, nullptr,
                "no/such/folder/out.wrl"},
        RunCase{"MissingInput", nullptr, false, 253, "File $IN doesn't exist\n", nullptr},
        RunCase{"NotVrml2", "#VRML V1.0 ascii\n", false, 253, "This is not a VRML 2.0 file\n",
                nullptr},
        RunCase{"DuplicateDefStrict", kDuplicate, false, 253,
                "Error: Duplicate definition for node A (deleting)!\nStack dump:\n", nullptr},
        // No player loads a node inside itself: the optimiser must not write one.
        RunCase{"UseInsideItself", "#VRML V2.0 utf8\nDEF A Group { children [ USE A ] }\n", true,
                253, "Line 2: USE of a node inside itself", nullptr, nullptr, "out.wrl", true},
        // As in the player, a PROTO field that only Script fields take is not
        // traversed: it may hold an ancestor.
        RunCase{
            "UseInsideAScriptOnlyProtoField",
            "#VRML V2.0 utf8\nPROTO P [ field SFNode n NULL ] { DEF S Script { field SFNode n IS n "
            "url \"javascript: function initialize() { n.children = new MFNode(); }\" } }\n"
            "DEF A Group { children [ P { n USE A } ] }\n",
            false, 1, "",
            "#VRML V2.0 utf8\nPROTO P [\nfield SFNode n NULL\n] {\nScript {\nfield SFNode n IS n\n"
            "url \"javascript:\nfunction initialize() {\nn.children=new MFNode();\n}\n\"\n}\n}\n"
            "DEF A Group {\nchildren P {\nn USE A\n}\n}\n"},
        RunCase{"UseInsideAProtoFieldThatIsTraversed",
                "#VRML V2.0 utf8\nPROTO P [ field MFNode n [] ] { Group { children IS n } }\n"
                "DEF A Group { children [ P { n USE A } ] }\n",
                false, 253, "Line 3: USE of a node inside itself", nullptr, nullptr, "out.wrl",
                true},
        RunCase{"UseInsideADescendant",
                "#VRML V2.0 utf8\nDEF A Group { children [\n Group { children USE A } ] }\n", false,
                253, "Line 3: USE of a node inside itself", nullptr, nullptr, "out.wrl", true},
        RunCase{"DuplicateDefLenient", kDuplicate, true, 1,
                "Warning: Duplicate definition for node A (deleting)!\nStack dump:\n",
                "#VRML V2.0 utf8\nDEF A Box {\n}\nUSE A\n"},
        RunCase{"UndeclaredNodeStrict", kUndeclared, false, 253,
                "Error: Line 3 node type Foo unknown!\nStack dump:\n", nullptr},
        RunCase{"UndeclaredNodeLenientKeepsTheRest", kUndeclared, true, 1,
                "Warning: Line 3 node type Foo unknown!\nStack dump:\n",
                "#VRML V2.0 utf8\nGroup {\n}\nBox {\n}\n"},
        RunCase{"RouteBetweenTypesStrict", kRouteTypes, false, 253,
                std::string("Error") + kRouteTypesReport, nullptr},
        RunCase{"RouteBetweenTypesLenientDropsTheRoute", kRouteTypes, true, 1,
                std::string("Warning") + kRouteTypesReport, kRouteTypesLenient},
        RunCase{"ScriptThePassesCannotModelStrict", kTypeof, false, 253,
                "Assertion failed \"0\", File: JSSimulate.cpp", nullptr, nullptr, "out.wrl", true},
        RunCase{"ScriptThePassesCannotModelLenient", kTypeof, true, 253,
                "Assertion failed \"0\", File: JSSimulate.cpp", nullptr, nullptr, "out.wrl", true},
        RunCase{"FatalReportWhileWritingLeavesNoOutput", kPartial, true, 253,
                "Assertion failed \"value != NULL\"\n"
                "  Writing Transform node (unnamed), field translation\n",
                nullptr, nullptr, "out.wrl", true}),
    caseName<RunCase>);

TEST_F(ProgramTest, WindowedBuildKeepsItsCommandLineLimits) {
    std::string in = input("i.wrl", kWorld);
    std::string out = path("o.wrl");
    // "-lll...l in out": the option pads the command line to the length wanted.
    auto padded = [&](size_t length) {
        // Counts both paths and the two spaces. If each path has 20 characters, this is 42, and a
        // length of 1023 leaves 981 for the option: a dash and 980 letters. The length asked for
        // must exceed this sum, as the subtraction below is unsigned.
        size_t fixed = in.size() + 1 + out.size() + 1;
        return std::vector<std::string>{"-" + std::string(length - fixed - 1, 'l'), in, out};
    };
    // 1023 is the shortest line refused and 1022 the longest accepted. The refused run goes first,
    // while the output does not exist, so that its absence afterwards can be checked.
    Result r = run("sceneslimw", padded(1023));
    EXPECT_EQ(r.status, 253);
    EXPECT_NE(r.err.find("Assertion failed \"strlen (lpCmdLine) < 1023\""), std::string::npos);
    EXPECT_FALSE(fs::exists(out));
    r = run("sceneslimw", padded(1022));
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_TRUE(fs::exists(out));
    // The console build has no such limit.
    r = run("sceneslim", padded(1500));
    // Getting as far as the complaint about the output shows that the 1500 characters were
    // accepted.
    EXPECT_EQ(r.status, 254);  // the output exists now
    EXPECT_NE(r.err.find("already exists"), std::string::npos);

    // A hundred options of two characters with 99 spaces make 299 characters, far below the length
    // limit, so only the limit on their number can refuse them.
    std::vector<std::string> many(100, "-l");
    r = run("sceneslimw", many);
    EXPECT_EQ(r.status, 253);
    EXPECT_NE(r.err.find("argc < 100"), std::string::npos);
    many.resize(99);
    r = run("sceneslimw", many);
    EXPECT_EQ(r.status, 254);  // within the limits, but no paths: the usage
}

}  // namespace
