// A stand-in for the script library in tests: its "Javascript" language runs
// nothing and records every call it gets, which tests read through
// ypRecordedCalls. Built as libplayerscript.so in the tests' library folder.

#include <playercore/YpNativeLibrary.h>
#include <playercore/YpScriptLanguage.h>

#include <mutex>
#include <string>
#include <vector>

namespace {

// Guards both the journal and the joined text below.
std::mutex journalMutex;
std::vector<std::string> journal;
// Kept outside the function that fills it, so that the returned pointer stays valid after the
// call.
std::string joined;

void record(const std::string& call) {
    std::lock_guard<std::mutex> lock(journalMutex);
    journal.push_back(call);
}

class RecordingLanguage : public YpScriptLanguage {
public:
    explicit RecordingLanguage(void* scene) : YpScriptLanguage(reinterpret_cast<uintptr_t>(scene)) {
        record("open");
    }
    // The object deletes itself, so the caller must not use it afterwards.
    void release() override {
        record("release");
        delete this;
    }
    void initialize() override { record("initialize"); }
    void shutdown() override { record("shutdown"); }
    void processEvents(YpNodeFields*, const int* indices, int count) override {
        std::string line = "processEvents";
        for (int i = 0; i < count; ++i) line += " " + std::to_string(indices[i]);
        record(line);
    }
    void eventsProcessed() override { record("eventsProcessed"); }
    void addField(YpNodeFields*, int index) override {
        record("addField " + std::to_string(index));
    }
    void addEventOut(YpNodeFields*, int index) override {
        record("addEventOut " + std::to_string(index));
    }
    // The text is read by its length and need not end in a zero. Any script containing "refuse" is
    // recorded and then rejected with 0, which lets a test reach the failure path.
    int setScript(const char* text, int length) override {
        record("setScript " + std::string(text, size_t(length)));
        return std::string(text, size_t(length)).find("refuse") == std::string::npos;
    }
};

// One function both opens and closes. With open set, value is the scene and a new language is
// returned; otherwise value must be a pointer returned from here, which is deleted without
// recording a "release".
void* createJavascript(void* value, int open) {
    if (open) return new RecordingLanguage(value);
    delete static_cast<RecordingLanguage*>(value);
    return nullptr;
}

// The entry with a null name ends the table.
const YpNativeProc kTable[] = {
    {"createJavascript", reinterpret_cast<void*>(&createJavascript)},
    {nullptr, nullptr},
};

}  // namespace

// C linkage keeps the name unmangled and default visibility exports it, so it can be looked up by
// name in the loaded library.
extern "C" __attribute__((visibility("default"))) const YpNativeProc* ypNativeProcTable() {
    return kTable;
}

// Every call so far, one a line.
extern "C" __attribute__((visibility("default"))) const char* ypRecordedCalls() {
    // The lock covers only the building of the text. The pointer stays good until the next call
    // rebuilds it; clearing the journal does not touch it.
    std::lock_guard<std::mutex> lock(journalMutex);
    joined.clear();
    for (const std::string& line : journal) joined += line + "\n";
    return joined.c_str();
}

extern "C" __attribute__((visibility("default"))) void ypClearRecordedCalls() {
    std::lock_guard<std::mutex> lock(journalMutex);
    journal.clear();
}
