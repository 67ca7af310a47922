/*
 * Runs the program of one Script node in a Duktape heap of its own, with the node's fields and
 * eventOuts as global variables. Events and the standard calls end in run(), which calls one
 * script function under the time budget and then sends the eventOuts it assigned. Only one call
 * runs at a time: what arrives meanwhile waits in queue_ and is drained afterwards. A short
 * program that only declares functions is merely checked at load, and its heap is made when a call
 * needs it. The text must be compiled before any call has an effect, and its top level runs once,
 * from initialize or the first event.
 */
#include <playerscript/ScriptEngine.h>

#include <playerscript/ScriptBrowser.h>
#include <playerscript/ScriptMatrix.h>
#include <playerscript/ScriptNodes.h>
#include <playerscript/ScriptValues.h>

#include <playercore/YpExecutionContext.h>
#include <playercore/YpFieldAccess.h>
#include <playercore/YpMFields.h>
#include <playercore/YpNodeFields.h>
#include <playercore/YpSFields.h>

#include <playerbase/YpLog.h>

#include <cctype>
#include <cstdarg>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

constexpr uint32_t kScriptError = 0x80000700;
constexpr uint32_t kSyntaxError = 0x80000701;
constexpr uint32_t kTimeBudget = 0x80000702;
constexpr uint32_t kMemoryLimit = 0x80000703;

// Keys in the heap stash, which script code cannot reach. The first two hold arrays indexed by
// slot number, with the variables' values and their field types; the third holds the compiled
// program until it is run.
constexpr const char* kSlots = "slots";
constexpr const char* kSlotTypes = "slotTypes";
constexpr const char* kProgram = "program";
// Variables are told apart by their accessors' 16-bit magic.
constexpr size_t kMaxSlots = 32767;
// How far down the call stack an error looks for a script line.
constexpr duk_int_t kMaxLineSearch = 64;

// The defaults are what gets reported when the error value cannot be read, for instance because
// its own toString throws.
struct ErrorText {
    bool described = false;
    std::string text = "uncaught error";
    std::string message;
    bool syntax = false;
    int line = 0;
};

// The name, message and line of the error value on top of the stack
// (popped). Reading them may run script code, so it is a protected call.
ErrorText describe(ScriptHeap& heap) {
    ErrorText e;
    const bool ok = heap.protect(
        [&e](duk_context* ctx) {
            if (!duk_is_error(ctx, 0)) {
                e.text = e.message = duk_safe_to_string(ctx, 0);
                return;
            }
            duk_get_prop_string(ctx, 0, "name");
            const std::string name = duk_safe_to_string(ctx, -1);
            duk_get_prop_string(ctx, 0, "message");
            e.message = duk_safe_to_string(ctx, -1);
            duk_get_prop_string(ctx, 0, "lineNumber");
            e.line = duk_is_number(ctx, -1) ? duk_get_int(ctx, -1) : 0;
            e.syntax = name == "SyntaxError";
            // The compiler puts the line into the message too.
            const size_t mark = e.message.rfind(" (line ");
            if (e.syntax && mark != std::string::npos && e.message.back() == ')')
                e.message.erase(mark);
            e.text = name + ": " + e.message;
        },
        1);
    // A protected call that fails leaves its error on the stack, and this one is dropped to keep
    // the stack balanced.
    if (!ok) duk_pop(heap.context());
    e.described = ok;
    return e;
}

// A refused allocation that a collection made good is no failure: only an
// error that says so, or one that could not even be described, is.
bool memoryRanOut(ScriptHeap& heap, const ErrorText& e) {
    return heap.memoryExhausted() ||
           (heap.limitReached() &&
            (!e.described || e.message.find("alloc failed") != std::string::npos));
}

void logMessage(uint32_t id, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logMessage(uint32_t id, const char* format, ...) {
    if (!YpLog::theLog) return;
    va_list args;
    va_start(args, format);
    YpLog::theLog->vreport(kYpLogWarning, id, format, args);
    va_end(args);
}

// A copy of the current value of a field of the Script node.
std::unique_ptr<YpField> snapshot(YpNodeFields* block, int index) {
    YpField* field = ypGetField(block, index);
    std::unique_ptr<YpField> copy(field ? ypCreateFieldForClient(field->getType()) : nullptr);
    // Covers a missing field as well as a type that has no client field, so field is not null
    // below.
    if (!copy) return nullptr;
    if (field->isMField())
        ypMFGetValues(field, block, index, 0, nullptr);
    else
        ypUpdate(field, block, index);
    // The copy is independent of the node, so an event that has to wait in the queue keeps the
    // value it arrived with.
    copy->copyValue(*field, nullptr);
    return copy;
}

// Leaves just the named array on the stack, with the stash removed from beneath it.
void pushSlots(duk_context* ctx, const char* key) {
    duk_push_heap_stash(ctx);
    duk_get_prop_string(ctx, -1, key);
    duk_remove(ctx, -2);
}

duk_ret_t slotGet(duk_context* ctx) {
    pushSlots(ctx, kSlots);
    // The magic number of the running accessor is its slot number, so one C function serves all
    // variables.
    duk_get_prop_index(ctx, -1, duk_uarridx_t(duk_get_current_magic(ctx)));
    return 1;
}

// Assigning a variable stores a converted copy that the variable owns.
duk_ret_t slotSet(duk_context* ctx) {
    const int slot = duk_get_current_magic(ctx);
    pushSlots(ctx, kSlotTypes);
    duk_get_prop_index(ctx, -1, duk_uarridx_t(slot));
    const int type = duk_get_int(ctx, -1);
    duk_pop_2(ctx);
    // The stack is now the assigned value and its converted form. Conversion comes before any
    // change, so a value that fails to convert leaves the variable as it was.
    ScriptValues::pushConverted(ctx, 0, type);
    pushSlots(ctx, kSlots);
    duk_get_prop_index(ctx, -1, duk_uarridx_t(slot));
    // The script may still hold the old value, so it must stop counting as this variable's before
    // it is replaced.
    ScriptValues::clearOwner(ctx, -1);
    duk_pop(ctx);
    ScriptValues::setOwnerSlot(ctx, -2, slot);
    // The stack is value, converted, slots array; the duplicate goes on top because storing it
    // pops it.
    duk_dup(ctx, -2);
    duk_put_prop_index(ctx, -2, duk_uarridx_t(slot));
    if (ScriptHost* host = ScriptHeap::of(ctx)->getHost()) host->slotChanged(slot);
    return 0;
}

// Every error takes the line of the innermost script function running when
// it was made; errors made by native functions would name a C source line.
duk_ret_t errorCreated(duk_context* ctx) {
    if (!duk_is_error(ctx, 0)) return 1;
    for (duk_int_t level = -2; level >= -kMaxLineSearch; --level) {
        duk_inspect_callstack_entry(ctx, level);
        // The call stack ends here. With no script function found, the error keeps the line it
        // has.
        if (!duk_is_object(ctx, -1)) break;
        duk_get_prop_string(ctx, -1, "lineNumber");
        const int line = duk_get_int(ctx, -1);
        duk_pop_2(ctx);
        if (line > 0) {
            duk_push_string(ctx, "lineNumber");
            duk_push_int(ctx, line);
            // Defines an own property outright, where a plain assignment could be caught by an
            // inherited accessor.
            duk_def_prop(ctx, 0, DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_FORCE);
            break;
        }
    }
    duk_dup(ctx, 0);
    return 1;
}

// Programs longer than this are not checked twice: their heap is made at load.
constexpr size_t kMaxDeferredText = size_t(64) << 10;

// The functions a program declares when its top level holds nothing else,
// so that running it only defines them; false otherwise, and wherever the
// text is not plain enough to tell (a "/" that may start a regular
// expression, a template, a name beyond ASCII).
bool declarationsOnly(std::string_view text, std::vector<std::string>& names) {
    size_t i = 0;
    const size_t n = text.size();
    // Moves past white space and comments. It is false only for a block comment that is never
    // closed.
    auto skip = [&]() -> bool {
        for (;;) {
            while (i < n && std::strchr(" \t\r\n\f\v", text[i]) && text[i]) ++i;
            if (i + 1 < n && text[i] == '/' && text[i + 1] == '/') {
                while (i < n && text[i] != '\n') ++i;
            } else if (i + 1 < n && text[i] == '/' && text[i + 1] == '*') {
                const size_t end = text.find("*/", i + 2);
                if (end == std::string_view::npos) return false;
                i = end + 2;
            } else {
                return true;
            }
        }
    };
    // Reads one identifier or keyword. The result is empty when there is none or when it starts
    // with a digit.
    auto word = [&]() -> std::string_view {
        const size_t start = i;
        while (i < n && (std::isalnum(static_cast<unsigned char>(text[i])) || text[i] == '_' ||
                         text[i] == '$'))
            ++i;
        if (start == i || std::isdigit(static_cast<unsigned char>(text[start]))) return {};
        return text.substr(start, i - start);
    };
    names.clear();
    for (;;) {
        if (!skip()) return false;
        // A text with nothing but comments or semicolons also ends here, with no names.
        if (i == n) return true;
        if (text[i] == ';') {
            ++i;
            continue;
        }
        // Any other statement at top level, even a directive in quotes, has effects or a meaning
        // of its own and ends the attempt.
        if (word() != "function" || !skip()) return false;
        const std::string_view name = word();
        if (name.empty() || !skip() || i >= n || text[i] != '(') return false;
        ++i;
        // An empty list is accepted only on the first round, so "()" passes while "(a,)" is
        // refused: after the comma a name must follow.
        for (bool first = true;; first = false) {
            if (!skip() || i >= n) return false;
            if (text[i] == ')' && first) break;
            if (word().empty() || !skip() || i >= n) return false;
            if (text[i] == ')') break;
            if (text[i] != ',') return false;
            ++i;
        }
        ++i;
        if (!skip() || i >= n || text[i] != '{') return false;
        // The body's braces, matched through strings and comments.
        int depth = 0;
        // The first round takes the opening brace just checked, which makes depth 1, so the loop
        // ends at the brace that closes the body.
        do {
            if (!skip() || i >= n) return false;
            const char c = text[i++];
            if (c == '{') {
                ++depth;
            } else if (c == '}') {
                --depth;
            } else if (c == '"' || c == '\'') {
                while (i < n && text[i] != c) {
                    // The character after a backslash is stepped over, so an escaped quote does
                    // not end the string. A line break is refused even when escaped.
                    if (text[i] == '\\') ++i;
                    if (i >= n || text[i] == '\n') return false;
                    ++i;
                }
                if (i >= n) return false;
                ++i;
            } else if (c == '`' || c == '/' || static_cast<unsigned char>(c) >= 0x80) {
                // Comments were skipped already, so a slash here is a division or a regular
                // expression. Telling them apart would take a real parser, and braces inside an
                // expression would spoil the count.
                return false;
            }
        } while (depth > 0);
        names.emplace_back(name);
    }
}

// Where put-off programs are compiled at load, to report their syntax errors
// then: one heap per thread with the object model every script sees.
ScriptHeap* checkingHeap() {
    // The heap has no host and the default limits. A failure is remembered, so the thread does not
    // try again, and callers then get null.
    thread_local std::unique_ptr<ScriptHeap> heap;
    thread_local bool failed = false;
    if (!heap && !failed) {
        heap = std::make_unique<ScriptHeap>(ScriptHeap::Limits{});
        if (!heap->context() ||
            !heap->protect([](duk_context* ctx) { ScriptEngine::installObjectModel(ctx); })) {
            if (heap->context()) duk_pop(heap->context());
            heap.reset();
            failed = true;
        }
    }
    return heap.get();
}

}  // namespace

// The interpreter's own extension object is not part of the model; its
// error hook stays.
void ScriptEngine::installObjectModel(duk_context* ctx) {
    ScriptValues::install(ctx);
    ScriptNodes::install(ctx);
    ScriptMatrix::install(ctx);
    ScriptBrowser::install(ctx);
    duk_push_global_object(ctx);
    duk_get_prop_string(ctx, -1, "Duktape");
    duk_push_c_function(ctx, errorCreated, 1);
    duk_put_prop_string(ctx, -2, "errCreate");
    duk_pop(ctx);
    duk_del_prop_string(ctx, -1, "Duktape");
    duk_pop(ctx);
    // The arrays must exist before the first slot is installed, since installing and both
    // accessors look them up in the stash.
    duk_push_heap_stash(ctx);
    duk_push_array(ctx);
    duk_put_prop_string(ctx, -2, kSlots);
    duk_push_array(ctx);
    duk_put_prop_string(ctx, -2, kSlotTypes);
    duk_pop(ctx);
}

ScriptEngine::ScriptEngine(YpExecutionContext* scene, const ScriptHeap::Limits& limits)
    : scene_(scene), limits_(limits) {}

bool ScriptEngine::makeHeap() {
    if (heap_) return true;
    // A heap that could not be made once is not tried again, so later calls do nothing.
    if (heapFailed_) return false;
    heap_ = std::make_unique<ScriptHeap>(limits_, this);
    if (!heap_->context() || !heap_->protect([](duk_context* ctx) { installObjectModel(ctx); })) {
        if (heap_->context()) duk_pop(heap_->context());
        heap_.reset();
        heapFailed_ = true;
        return false;
    }
    if (deferred_) {
        // Cleared first, and heap_ is already set, so that setScript compiles into this heap and
        // does not put the program off again.
        deferred_ = false;
        const std::string text = std::move(text_);
        text_.clear();
        compiled_ = false;
        setScript(text.c_str(), int(text.size()));
    }
    // Slots added while the program was put off get their variables now, before its top level can
    // run and use them.
    for (size_t i = 0; i < slots_.size(); ++i)
        if (!slots_[i].installed) installSlot(i);
    return true;
}

// Tells whether a put-off program needs its heap for this call. It does when it declares the
// function asked for, or when a declared function shares its name with a field: the field's
// variable is not configurable, so running the declaration has an effect that must not be lost. A
// call to a function the program lacks costs no heap.
bool ScriptEngine::mustRun(const char* function) const {
    if (!deferred_) return true;
    for (const std::string& f : functions_) {
        if (function && f == function) return true;
        for (const Slot& s : slots_)
            if (s.name == f) return true;
    }
    return false;
}

ScriptEngine::~ScriptEngine() {
    // The heap has this engine as its host, so it is destroyed while the other members still
    // exist.
    queue_.clear();
    heap_.reset();
}

bool ScriptEngine::setScript(const char* text, int length) {
    if (!text || length < 0) return false;
    // Only a program without a heap can be put off. The scan also fills functions_, which mustRun
    // relies on later.
    if (!heap_ && size_t(length) <= kMaxDeferredText &&
        declarationsOnly(std::string_view(text, size_t(length)), functions_)) {
        // Compiled where every put-off program is, for its syntax errors; a
        // declared name the object model holds fixed would fail when run.
        ScriptHeap* checker = checkingHeap();
        bool fixedName = false;
        const bool ok = checker && checker->protect([&](duk_context* ctx) {
            duk_push_lstring(ctx, text, duk_size_t(length));
            duk_push_string(ctx, name_.c_str());
            duk_compile(ctx, 0);
            // Only the syntax matters here, so the compiled function is thrown away.
            duk_pop(ctx);
            duk_push_global_object(ctx);
            for (const std::string& f : functions_) {
                duk_push_string(ctx, f.c_str());
                // Gives a property descriptor, or undefined for a name that is free. NaN, for
                // example, is a global that is not configurable, so a program declaring a function
                // NaN is not put off and fails in its own heap when run.
                duk_get_prop_desc(ctx, -2, 0);
                if (duk_is_object(ctx, -1)) {
                    duk_get_prop_string(ctx, -1, "configurable");
                    fixedName = fixedName || !duk_to_boolean(ctx, -1);
                    duk_pop(ctx);
                }
                duk_pop(ctx);
            }
            duk_pop(ctx);
        });
        if (ok && !fixedName) {
            deferred_ = true;
            text_.assign(text, size_t(length));
            compiled_ = true;
            programRan_ = false;
            return true;
        }
        // Only a syntax error settles the matter. Any other failure, such as the checking heap
        // running out of memory, says nothing about the program, which is then compiled in its own
        // heap below.
        if (!ok && checker) {
            const ErrorText e = describe(*checker);
            if (e.syntax) {
                logMessage(kSyntaxError, "Script '%s': syntax error: %s at line %d", name_.c_str(),
                           e.message.c_str(), e.line);
                return false;
            }
        }
    }
    deferred_ = false;
    if (!makeHeap()) return false;
    // Refusals from earlier work must not make an error in this compilation look like a memory
    // failure.
    heap_->clearLimitReached();
    const bool ok = heap_->protect([&](duk_context* ctx) {
        duk_push_lstring(ctx, text, duk_size_t(length));
        duk_push_string(ctx, name_.c_str());
        duk_compile(ctx, 0);
        duk_push_heap_stash(ctx);
        // Puts the stash beneath the compiled function, so that the function can be stored in it.
        // Nothing is run yet.
        duk_swap_top(ctx, -2);
        duk_put_prop_string(ctx, -2, kProgram);
    });
    if (ok) {
        compiled_ = true;
        programRan_ = false;
        return true;
    }
    const ErrorText e = describe(*heap_);
    if (!e.syntax && memoryRanOut(*heap_, e))
        logMemoryLimit();
    else
        logMessage(kSyntaxError, "Script '%s': syntax error: %s at line %d", name_.c_str(),
                   e.message.c_str(), e.line);
    return false;
}

void ScriptEngine::addField(YpNodeFields* block, int index) { addSlot(block, index, false); }

void ScriptEngine::addEventOut(YpNodeFields* block, int index) { addSlot(block, index, true); }

void ScriptEngine::addSlot(YpNodeFields* block, int index, bool eventOut) {
    const YpFieldDecl* decl = ypGetFieldInfo(block, index);
    const int type = ypGetFieldType(block, index);
    // Created only to learn whether fields of this type can be made; sendEventOuts later makes one
    // without asking.
    std::unique_ptr<YpField> probe(type >= 0 ? ypCreateFieldForClient(type) : nullptr);
    if (!heap_ && !deferred_) makeHeap();
    if ((!heap_ && !deferred_) || !decl || !probe) return;
    // The last slot number is thus 32766, which still fits the signed 16-bit magic of the
    // accessors.
    if (slots_.size() >= kMaxSlots) {
        logMessage(kScriptError, "Script '%s': %s at line %d", name_.c_str(), "too many fields", 0);
        return;
    }
    slots_.push_back(Slot{block, index, type, eventOut, false, decl->name.getString(), false});
    // A put-off program's variables are made with its heap, holding the
    // fields' values of then: only the script itself changes them.
    if (heap_) installSlot(slots_.size() - 1);
}

void ScriptEngine::installSlot(size_t slotIndex) {
    Slot& s = slots_[slotIndex];
    // Set before the attempt, so that a slot that fails is reported once and not tried again.
    s.installed = true;
    const int slot = int(slotIndex);
    const int type = s.type;
    YpNodeFields* block = s.block;
    const int index = s.index;
    const char* name = s.name.c_str();
    const bool ok = heap_->protect([&](duk_context* ctx) {
        ScriptValues::pushFieldValue(ctx, block, index);
        // Ties the value to its slot, as slotSet does for values assigned later.
        ScriptValues::setOwnerSlot(ctx, -1, slot);
        pushSlots(ctx, kSlots);
        duk_swap_top(ctx, -2);
        duk_put_prop_index(ctx, -2, duk_uarridx_t(slot));
        pushSlots(ctx, kSlotTypes);
        duk_push_int(ctx, type);
        duk_put_prop_index(ctx, -2, duk_uarridx_t(slot));
        duk_push_global_object(ctx);
        duk_push_string(ctx, name);
        duk_push_c_function(ctx, slotGet, 0);
        duk_set_magic(ctx, -1, slot);
        duk_push_c_function(ctx, slotSet, 1);
        duk_set_magic(ctx, -1, slot);
        // The object is at -4, below the name, the getter and the setter. Not being configurable,
        // the variable cannot be deleted or redefined by the script.
        duk_def_prop(ctx, -4,
                     DUK_DEFPROP_HAVE_GETTER | DUK_DEFPROP_HAVE_SETTER |
                         DUK_DEFPROP_SET_ENUMERABLE | DUK_DEFPROP_CLEAR_CONFIGURABLE);
    });
    if (!ok) report(false);
}

// Marks an eventOut for sending after the current call. It is a flag and not a list, so three
// assignments in one call send one event with the last value. Changes to other fields are not
// sent.
void ScriptEngine::slotChanged(int slot) {
    if (slot >= 0 && size_t(slot) < slots_.size() && slots_[size_t(slot)].eventOut)
        slots_[size_t(slot)].changed = true;
}

void ScriptEngine::initialize() {
    if (!heap_ && !mustRun("initialize")) return;
    if (running_) {
        // A call from within a running script function waits, since run() does not nest.
        queue_.push_back(Pending{"initialize", nullptr, 0});
        return;
    }
    runProgram();
    callFunction("initialize", nullptr, 0);
}

void ScriptEngine::shutdown() {
    if (!heap_ && !mustRun("shutdown")) return;
    if (running_) {
        queue_.push_back(Pending{"shutdown", nullptr, 0});
        return;
    }
    callFunction("shutdown", nullptr, 0);
}

void ScriptEngine::eventsProcessed() {
    if (!heap_ && !mustRun("eventsProcessed")) return;
    if (running_) {
        queue_.push_back(Pending{"eventsProcessed", nullptr, 0});
        return;
    }
    callFunction("eventsProcessed", nullptr, 0);
}

void ScriptEngine::processEvents(YpNodeFields* block, const int* indices, int count) {
    // All events of one batch carry the same time, and a queued one keeps it however late it runs.
    const double time = scene_ ? scene_->getEventTime().getSeconds() : 0;
    for (int i = 0; indices && i < count; ++i) {
        const YpFieldDecl* decl = ypGetFieldInfo(block, indices[i]);
        std::unique_ptr<YpField> value = snapshot(block, indices[i]);
        if (!decl || !value) continue;
        // Owns its name and value, so it can either be called at once or be moved into the queue.
        Pending item{decl->name.getString(), std::move(value), time};
        if (running_) {
            queue_.push_back(std::move(item));
            continue;
        }
        runProgram();
        callFunction(item.function, item.value.get(), item.time);
    }
}

void ScriptEngine::runProgram() {
    if (programRan_ || !compiled_ || !makeHeap()) return;
    // Set after makeHeap, because compiling a put-off program resets it, and before the run, so
    // that a top level that fails is not repeated.
    programRan_ = true;
    run([](duk_context* ctx) {
        duk_push_heap_stash(ctx);
        duk_get_prop_string(ctx, -1, kProgram);
        duk_remove(ctx, -2);
        return 0;
    });
}

void ScriptEngine::callFunction(const std::string& function, const YpField* value, double time) {
    if (!compiled_ || !makeHeap()) return;
    run([&](duk_context* ctx) {
        duk_get_global_string(ctx, function.c_str());
        if (!duk_is_callable(ctx, -1)) {
            duk_pop(ctx);
            // The program has no such function, which is no error: run() then calls nothing.
            return -1;
        }
        // The standard functions take no arguments, while an event handler gets the value and the
        // time.
        if (!value) return 0;
        ScriptValues::push(ctx, *value);
        duk_push_number(ctx, time);
        return 2;
    });
}

void ScriptEngine::run(const std::function<int(duk_context*)>& pushCall) {
    if (!heap_ || running_) return;
    running_ = true;
    // Limits count per call, so refusals and time used by the last one do not weigh on this one.
    heap_->clearLimitReached();
    heap_->startBudget();
    const bool ok = heap_->protect([&](duk_context* ctx) {
        const int nargs = pushCall(ctx);
        if (nargs < 0) return;
        duk_call(ctx, nargs);
        duk_pop(ctx);
        // Runs inside the protected call and its budget, so an eventOut that fails to convert is
        // reported like any other script error.
        sendEventOuts(ctx);
    });
    if (!ok) {
        // Read before the next line restarts the budget, which clears it.
        const bool timedOut = heap_->timedOut();
        // Describing the error may run script code: it gets a budget of its own.
        heap_->startBudget();
        report(timedOut);
        // Values a failed call left marked must not go out with the next successful one.
        for (Slot& s : slots_) s.changed = false;
    }
    heap_->stopBudget();
    running_ = false;
    // Releasing nodes may run engine code, so it waits until the interpreter has returned. As
    // running_ is already false, a call made from there runs at once.
    heap_->releaseDroppedNodes();
    uint32_t fatal;
    // Thrown only now, with the budget stopped and running_ reset, so the engine stays usable.
    // Waiting calls remain in the queue.
    if (heap_->takeFatal(&fatal)) throw fatal;
    drainQueue();
}

// Every assigned eventOut is converted before any is sent, so that a value
// that does not convert sends none.
void ScriptEngine::sendEventOuts(duk_context* ctx) {
    // Owns the converted values, so sending no longer depends on what the variables hold.
    std::vector<std::pair<size_t, std::unique_ptr<YpField>>> out;
    for (size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].changed) continue;
        std::unique_ptr<YpField> value(ypCreateFieldForClient(slots_[i].type));
        pushSlots(ctx, kSlots);
        duk_get_prop_index(ctx, -1, duk_uarridx_t(i));
        ScriptValues::store(ctx, -1, *value);
        duk_pop_2(ctx);
        out.emplace_back(i, std::move(value));
    }
    // Cleared before sending, so that a change made while the events go out is marked afresh and
    // not wiped.
    for (Slot& s : slots_) s.changed = false;
    // Events go out in the order the slots were added, not in the order the script assigned them.
    for (auto& [i, value] : out) {
        const Slot& s = slots_[i];
        heap_->callEngine(ctx, [&] { ScriptNodes::send(s.block, s.index, *value, false); });
    }
}

// Takes the error off the stack and logs it once, by its likeliest cause: time first, then memory,
// then the error itself. The caller passes timedOut because the budget has been restarted by now.
void ScriptEngine::report(bool timedOut) {
    const ErrorText e = describe(*heap_);
    const bool memoryFull = memoryRanOut(*heap_, e);
    const char* name = name_.c_str();
    if (timedOut)
        logMessage(kTimeBudget, "Script '%s': time budget of %d ms exceeded at line %d", name,
                   heap_->getLimits().budgetMs, e.line);
    else if (memoryFull)
        logMemoryLimit();
    else
        logMessage(kScriptError, "Script '%s': %s at line %d", name, e.text.c_str(), e.line);
}

// Runs the waiting calls in order; the calls they make queue behind them.
void ScriptEngine::logMemoryLimit() {
    // The shift turns bytes into megabytes: 33554432 gives 32.
    logMessage(kMemoryLimit, "Script '%s': memory limit of %d MB reached", name_.c_str(),
               int(heap_->getLimits().memoryBytes >> 20));
}

void ScriptEngine::drainQueue() {
    // A call made from the loop below ends in run(), which comes here again. Returning leaves the
    // work to the outer loop, so a long queue does not deepen the stack.
    if (draining_) return;
    draining_ = true;
    struct Done {
        bool& flag;
        // Resets the flag even when run() throws, as otherwise the queue would never be drained
        // again.
        ~Done() { flag = false; }
    } done{draining_};
    while (!queue_.empty() && !running_) {
        Pending item = std::move(queue_.front());
        // Removed before it is called, so an item whose call throws is not repeated.
        queue_.pop_front();
        // Goes through initialize() because the program's top level has to run before that
        // function.
        if (item.function == "initialize")
            initialize();
        else
            callFunction(item.function, item.value.get(), item.time);
    }
}
