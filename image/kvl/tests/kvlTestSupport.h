#pragma once
// Helpers of the image-format library's tests: a scratch directory, a format
// database written for the test, and a handler that collects the messages.

#include <kvl/kvlDatabase.h>
#include <kvl/kvlError.h>

#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <cstdlib>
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

    testsupport::ScratchDir dir{"kvltest"};
    std::vector<Message> messages;

private:
    kvlErrorHandler savedHandler_ = nullptr;
    void* savedData_ = nullptr;
};

}  // namespace kvltest
