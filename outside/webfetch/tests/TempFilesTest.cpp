/*
 * Exercises TempFiles against the real file system: the tests point TMPDIR or TMP at a scratch
 * directory, make files there and check the outcome with plain system calls. EnvVar is declared
 * after the scratch directory, so the environment is restored before the directory object goes.
 * The list of created files outlives a single test, and the sweep test expects exact counts, so a
 * test that makes files must also remove them.
 */
#include <webfetch/TempFiles.h>

#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>

using webfetch::TempFiles;

namespace {

// Sets or clears an environment variable for one test.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string before the change, because setenv and unsetenv may
        // invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }

TEST(TempFilesTest, MakesPrivateListedFilesInTmpdir) {
    testsupport::ScratchDir dir("webfetch-temp");
    EnvVar tmpdir("TMPDIR", dir.path().c_str());
    std::string path, error;
    int fd = TempFiles::create("yp", path, error);
    ASSERT_GE(fd, 0) << error;
    // rfind with start 0 can match only at the beginning, so this is a starts-with check.
    EXPECT_EQ(path.rfind(dir.path() + "/yp", 0), 0u) << path;
    struct stat status {};
    ASSERT_EQ(fstat(fd, &status), 0);
    // The mask keeps the permission bits alone; 0600 is read and write for the owner and nothing
    // for others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_TRUE(fcntl(fd, F_GETFD) & FD_CLOEXEC);
    close(fd);
    EXPECT_TRUE(TempFiles::isListed(path));
    EXPECT_TRUE(TempFiles::remove(path));
    EXPECT_FALSE(exists(path));
    EXPECT_FALSE(TempFiles::isListed(path));
}

TEST(TempFilesTest, DirectoryFallsBackFromTmpdirToTmp) {
    testsupport::ScratchDir dir("webfetch-temp");
    {
        EnvVar tmpdir("TMPDIR", nullptr);
        EnvVar tmp("TMP", dir.path().c_str());
        EXPECT_EQ(TempFiles::directory(), dir.path());
    }
    {
        // A TMPDIR that is set but names no existing directory must be passed over, just like an
        // unset one.
        EnvVar tmpdir("TMPDIR", dir.file("missing").c_str());
        EnvVar tmp("TMP", dir.path().c_str());
        EXPECT_EQ(TempFiles::directory(), dir.path());
    }
    {
        EnvVar tmpdir("TMPDIR", nullptr);
        EnvVar tmp("TMP", nullptr);
        EXPECT_EQ(TempFiles::directory(), "/tmp");
    }
}

TEST(TempFilesTest, RefusesPrefixesThatAreNotPlainNames) {
    testsupport::ScratchDir dir("webfetch-temp");
    EnvVar tmpdir("TMPDIR", dir.path().c_str());
    // The last prefix has only plain letters and is refused for its length, 33 characters.
    for (const char* prefix : {"", "../x", "a/b", ".hidden", "abcdefghijabcdefghijabcdefghijabc"}) {
        SCOPED_TRACE(prefix);
        std::string path, error;
        EXPECT_EQ(TempFiles::create(prefix, path, error), -1);
        EXPECT_TRUE(path.empty());
        EXPECT_NE(error.find("bad prefix"), std::string::npos) << error;
    }
}

TEST(TempFilesTest, SweepDeletesOnlyThisProcessesFiles) {
    testsupport::ScratchDir dir("webfetch-temp");
    EnvVar tmpdir("TMPDIR", dir.path().c_str());
    // The name begins with the same prefix as a created file, so matching by name would wrongly
    // take it; only files made through create may go.
    std::string foreign = dir.write("yp5", "another program's");
    std::string a, b, error;
    close(TempFiles::create("yp", a, error));
    close(TempFiles::create("vrml", b, error));
    EXPECT_FALSE(TempFiles::remove(foreign));
    ASSERT_EQ(unlink(b.c_str()), 0);  // gone already: not counted
    EXPECT_EQ(TempFiles::sweep(), 1);
    EXPECT_FALSE(exists(a));
    EXPECT_TRUE(exists(foreign));
    EXPECT_FALSE(TempFiles::isListed(a));
    EXPECT_EQ(TempFiles::sweep(), 0);
}

TEST(TempFilesTest, ExitSweepsOnlyTheFilesOfTheExitingProcess) {
    testsupport::ScratchDir dir("webfetch-temp");
    EnvVar tmpdir("TMPDIR", dir.path().c_str());
    std::string parents, error;
    close(TempFiles::create("yp", parents, error));
    // The child starts with a copy of the parent's memory, including anything TempFiles keeps
    // there about the parent's file.
    pid_t child = fork();
    if (child == 0) {
        std::string made, err;
        close(TempFiles::create("yp", made, err));
        // The child's strings are invisible to the parent, so the name travels through a file in
        // the shared directory.
        FILE* note = fopen(dir.file("child-made").c_str(), "w");
        fputs(made.c_str(), note);
        fclose(note);
        // std::exit runs exit handlers and static destructors, which _exit would skip, but not the
        // destructors of locals, so the child leaves the scratch directory to the parent.
        std::exit(0);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    // Waiting ensures that the child's exit handling is finished before the files are checked.
    waitpid(child, &status, 0);
    std::string childs = dir.read("child-made");
    ASSERT_FALSE(childs.empty());
    EXPECT_FALSE(exists(childs));
    EXPECT_TRUE(exists(parents));
    EXPECT_TRUE(TempFiles::remove(parents));
}

}  // namespace
