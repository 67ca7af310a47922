#pragma once
// Helpers of the image-format library's tests: a scratch directory, a format
// database written for the test, and a handler that collects the messages.

#include <kvl/kvlDatabase.h>
#include <kvl/kvlError.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kvltest {

struct Message {
    int32_t severity;
    std::string text;
};

inline void collect(void* clientData, int32_t severity, const char* message, va_list*) {
    static_cast<std::vector<Message>*>(clientData)->push_back({severity, message});
}

// A temporary directory removed with the object.
class ScratchDir {
public:
    ScratchDir() {
        std::string templ = (std::filesystem::temp_directory_path() / "kvltest-XXXXXX").string();
        path_ = mkdtemp(templ.data()) ? templ : std::string();
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::string write(const std::string& name, const std::string& contents) const {
        std::string p = file(name);
        std::filesystem::create_directories(std::filesystem::path(p).parent_path());
        std::ofstream(p, std::ios::binary) << contents;
        return p;
    }

private:
    std::string path_;
};

// Each test starts with no database read and its messages collected; the
// database, when given, is the text of a file that QUIM_DATABASE names.
class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        kvlShutdown();
        unsetenv("QUIM_DATABASE");
        kvlGetErrorHandler(&savedHandler_, &savedData_);
        kvlSetErrorHandler(collect, &messages);
    }
    void TearDown() override {
        kvlShutdown();
        unsetenv("QUIM_DATABASE");
        kvlSetErrorHandler(savedHandler_, savedData_);
    }

    // Writes the database and points QUIM_DATABASE at it.
    std::string useDatabase(const std::string& text, const std::string& name = "quim_database") {
        std::string path = dir.write(name, text);
        setenv("QUIM_DATABASE", path.c_str(), 1);
        return path;
    }

    bool saw(const std::string& text) const {
        for (const Message& m : messages)
            if (m.text.find(text) != std::string::npos) return true;
        return false;
    }

    // Every message, for failure output.
    std::string allMessages() const {
        std::string all;
        for (const Message& m : messages) {
            all += '[';
            all += std::to_string(m.severity);
            all += "] ";
            all += m.text;
            all += '\n';
        }
        return all;
    }

    ScratchDir dir;
    std::vector<Message> messages;

private:
    kvlErrorHandler savedHandler_ = nullptr;
    void* savedData_ = nullptr;
};

}  // namespace kvltest
