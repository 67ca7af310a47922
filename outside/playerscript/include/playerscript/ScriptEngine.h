#pragma once
// One world script on its own Duktape heap: compiles the text, makes the
// Script node's fields and eventOuts script variables, runs the program,
// initialize, the eventIn functions, eventsProcessed and shutdown as bounded
// protected calls, and sends the eventOuts a call assigned when it returns.
// Errors are logged with the script's name and line; a failed call sends
// nothing and the script stays loaded. Events that arrive during one of the
// script's own calls wait until it returns. A program that only declares
// functions none of which runs at load gets its heap when it first has to
// run: until then it costs its text (its syntax is checked at load all the
// same), so that thousands of scripted widgets load as fast as plain ones.

#include <playerscript/ScriptHeap.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class YpExecutionContext;
class YpField;
class YpNodeFields;

class ScriptEngine : public ScriptHost {
public:
    ScriptEngine(YpExecutionContext* scene, const ScriptHeap::Limits& limits);
    ~ScriptEngine() override;
    ScriptEngine(const ScriptEngine&) = delete;
    ScriptEngine& operator=(const ScriptEngine&) = delete;

    // The name messages give the script.
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Compiles the program; false (and a logged syntax error) when it does
    // not compile or the heap could not be made.
    bool setScript(const char* text, int length);
    // The Script node's field or eventOut of that index becomes a script
    // variable holding the field's value.
    void addField(YpNodeFields* block, int index);
    void addEventOut(YpNodeFields* block, int index);
    // Runs the program, then its initialize function.
    void initialize();
    void shutdown();
    // Calls the eventIn function of each field (value, time stamp).
    void processEvents(YpNodeFields* block, const int* indices, int count);
    void eventsProcessed();

    // A call of the script is running (events queue meanwhile).
    bool isRunning() const { return running_; }
    // The script's heap, made now if it was put off.
    ScriptHeap* getHeap() {
        makeHeap();
        return heap_.get();
    }
    // The heap has been made (it is put off for a program of declarations).
    bool hasHeap() const { return heap_ != nullptr; }

    // Defines the object model every script sees on a new heap.
    static void installObjectModel(duk_context* ctx);

    // ScriptHost
    void slotChanged(int slot) override;
    YpExecutionContext* getScene() override { return scene_; }

private:
    struct Slot {
        YpNodeFields* block;
        int index;
        int type;
        bool eventOut;
        bool changed;
        std::string name;
        bool installed;
    };
    // A call that waits for the running one to return.
    struct Pending {
        std::string function;
        std::unique_ptr<YpField> value;  // null: a call without arguments
        double time;
    };

    void addSlot(YpNodeFields* block, int index, bool eventOut);
    void installSlot(size_t slot);
    // Makes the heap that was put off: the object model, the program and the
    // variables; false when there is none.
    bool makeHeap();
    // The put-off program would do something at this call: run code at load,
    // or it declares the function (a name of a variable too fails at once).
    bool mustRun(const char* function) const;
    // Calls the global function of that name: with (value, time) when a
    // value is given; nothing when the script has no such function.
    void callFunction(const std::string& function, const YpField* value, double time);
    void runProgram();
    // Runs one call: pushCall pushes the function and its arguments and
    // answers their count, or -1 when there is nothing to call.
    void run(const std::function<int(duk_context*)>& pushCall);
    void sendEventOuts(duk_context* ctx);
    // Logs the error on top of the stack (popped).
    void report(bool timedOut);
    void logMemoryLimit();
    void drainQueue();

    YpExecutionContext* scene_;
    ScriptHeap::Limits limits_;
    std::unique_ptr<ScriptHeap> heap_;
    bool heapFailed_ = false;
    // The text of a program of declarations whose heap is put off, and the
    // functions it declares.
    bool deferred_ = false;
    std::string text_;
    std::vector<std::string> functions_;
    std::string name_ = "*** unnamed ***";
    bool compiled_ = false;
    bool programRan_ = false;
    bool running_ = false;
    bool draining_ = false;
    std::vector<Slot> slots_;
    std::deque<Pending> queue_;
};
