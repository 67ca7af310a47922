// basics_selftest: runs the basic library's self-test report. Its tests are
// registered by a start-up task, as the libraries of the authoring program
// register their work, and the report goes to standard output (failures to
// standard error). Exit status 0 when every case passed.
#include <basics/QbCmdManager.h>
#include <basics/QbCmdRegistryHandle.h>
#include <basics/QbDictionaryOf.h>
#include <basics/QbHashOnString.h>
#include <basics/QbLinkedListOf.h>
#include <basics/QbSparseMatrixOfVoid.h>
#include <basics/QbStringFind.h>
#include <basics/QbTaskRegistrar.h>
#include <basics/QbTestRegistrar.h>

#include <functional>
#include <vector>

namespace {

// One self-test: its name and a function that returns true when the case passes.
struct Case {
    const char* name;
    std::function<bool()> run;
};

// Turns a title and a list of cases into the routine the registry calls.
template <const char* Title, std::vector<Case>& (*Cases)()>
QbTestEntry* routine(int32_t index) {
    // The entry is static so that the returned pointer outlives the call. Each Title and Cases
    // pair has its own entry, which the next call for that pair overwrites, so a reader must take
    // what it needs before asking for another index.
    static QbTestEntry entry;
    // A negative index asks for the title and the number of cases. Any other index runs one case
    // and must be below that number, since nothing here checks it.
    if (index < 0) {
        entry = {Title, int32_t(Cases().size())};
    } else {
        const Case& c = Cases()[size_t(index)];
        entry = {c.name, c.run() ? 1 : 0};
    }
    return &entry;
}

QbString sb(const char* s) { return QbString(s, QbString::SINGLE_BYTE); }

// True when a search from the start of text matches at pos with length len. The values p and l are
// compared only after find has returned true, so a failed search never reads them unset.
bool finds(const char* pattern, const char* text, bool longest, uint32_t pos, uint32_t len) {
    QbStringFindRegEx re(sb(pattern));
    re.setFindLongest(longest);
    uint32_t p, l;
    return re.find(p, l, sb(text), 0) && p == pos && l == len;
}

// A command whose effect is a counter: done adds one, undone takes one away. A clone shares the
// counter, since the pointer is copied.
class Step : public QbCmd {
public:
    Step(int* v, Result r) : QbCmd(QbCmdID(QbString("SelfTestStep"))), value(v), result(r) {}
    QbCmd* clone() const override { return new Step(*this); }
    Result doExecute() override {
        // A Step built with another result leaves the counter alone, so a test can tell that
        // nothing was done.
        if (result == Executed) ++*value;
        return result;
    }
    Result doUnexecute() override {
        --*value;
        return Unexecuted;
    }
    int* value;
    Result result;
};

// The titles are named arrays because a string literal cannot be a template argument of routine.
const char stringsTitle[] = "Strings";
std::vector<Case>& stringCases() {
    // Built on the first call and kept from then on, so routine can safely refer to a case inside
    // it.
    static std::vector<Case> cases = {
        {"copy on write",
         [] {
             QbString a = sb("abc"), b = a;
             b += sb("d");
             return a == sb("abc") && b == sb("abcd");
         }},
        {"utf-8 round trip",
         [] {
             const char* t = "caf\xC3\xA9 \xF0\x9F\x98\x80";
             // Three letters, one accented letter and a space give 5 units, and the four-byte
             // sequence becomes a surrogate pair of 2, hence 7.
             return QbString(QbCharString(QbString(t))) == QbString(t) &&
                    QbString(t).getLength() == 7;
         }},
        {"view assignment",
         [] {
             QbString s = sb("pqXYZ");
             // The target view covers "p" and the source view "YZ" of the same string. The lengths
             // differ, so the rest must move: "YZ" followed by "qXYZ".
             s(0, 1) = s(3, 2);
             return s == sb("YZqXYZ");
         }},
        {"hash of abc is 26499", [] { return QbHashOnString()(sb("abc")) == 26499; }},
    };
    return cases;
}

const char containersTitle[] = "Containers";
std::vector<Case>& containerCases() {
    static std::vector<Case> cases = {
        {"array list capacity steps",
         [] {
             QbArrayListOfVoid l;
             for (intptr_t i = 1; i <= 8; ++i) l.append(reinterpret_cast<void*>(i));
             // Growth doubles the capacity and adds one, so a list that is full at 7 goes to 15
             // for the eighth element.
             return l.getCapacity() == 15;
         }},
        {"hash table grows at 93 entries",
         [] {
             QbDictionaryOf<QbString, QbString*> d{QbHashOnString()};
             // The keys differ in length, from 1 to 93 characters, so no insert meets a key
             // already present.
             for (int i = 0; i < 93; ++i) d.insert(QbString('a', uint32_t(i + 1)), nullptr);
             return d.getCore().getBucketCount() == 109;
         }},
        {"sparse matrix extent",
         [] {
             QbSparseMatrixOfVoid m;
             int v;
             m.set(3, 7, &v);
             // The extent is one past the highest index used: column 3 gives width 4 and row 7
             // gives height 8.
             return m.getWidth() == 4 && m.getHeight() == 8;
         }},
    };
    return cases;
}

const char regexTitle[] = "Regular expressions";
std::vector<Case>& regexCases() {
    static std::vector<Case> cases = {
        {"p|q in xyq", [] { return finds("p|q", "xyq", true, 2, 1); }},
        {"(pq)+ longest", [] { return finds("(pq)+", "xpqpqy", true, 1, 4); }},
        {"(pq)+ shortest", [] { return finds("(pq)+", "xpqpqy", false, 1, 2); }},
        {"\\d+ in pq123r", [] { return finds("\\d+", "pq123r", true, 2, 3); }},
        {"unclosed group",
         [] {
             try {
                 // The pattern is parsed in the constructor, which has to throw. Reaching the
                 // return false below means that it accepted the open group.
                 QbStringFindRegEx re(sb("(pq"));
             } catch (const QbStringFindRegEx::ErrorExpected& e) {
                 return e.text == sb(")");
             }
             return false;
         }},
    };
    return cases;
}

const char commandsTitle[] = "Commands";
std::vector<Case>& commandCases() {
    static std::vector<Case> cases = {
        {"undo and redo",
         [] {
             int v = 0;
             QbCmdManager m;
             m.execute(new Step(&v, QbCmd::Executed));
             m.unexecute();
             bool undone = v == 0;
             // A null command asks for a redo, which brings the counter back to 1.
             m.execute(static_cast<QbCmd*>(nullptr));
             return undone && v == 1;
         }},
        {"failure keeps the previous action",
         [] {
             int v = 0;
             QbCmdManager m;
             m.execute(new Step(&v, QbCmd::Executed));
             // May live on the stack, because a Failed result leaves the command with its caller
             // and the manager does not keep it.
             Step failing(&v, QbCmd::Failed);
             return m.execute(&failing) == QbCmd::Failed && v == 1 && m.canUnexecute();
         }},
        {"unique command ids",
         [] {
             // The expected texts start with 0 and 1, so this case relies on no unique id having
             // been drawn earlier in the process.
             QbString first = QbCmdRegistryHandle::createUniqueID();
             QbString second = QbCmdRegistryHandle::createUniqueID();
             return first == sb("0@@QbCmd@@0") && second == sb("1@@QbCmd@@0");
         }},
    };
    return cases;
}

void registerSelfTests() {
    // The registrar is gone when this function returns, but the registrations must stay: main runs
    // the tests through another registrar object.
    QbTestRegistrar tests;
    tests.registerTest(sb("basics.strings"), sb("1"), routine<stringsTitle, stringCases>);
    tests.registerTest(sb("basics.containers"), sb("2"), routine<containersTitle, containerCases>);
    tests.registerTest(sb("basics.regex"), sb("3"), routine<regexTitle, regexCases>);
    tests.registerTest(sb("basics.commands"), sb("4"), routine<commandsTitle, commandCases>);
}

void unregisterSelfTests() { QbTestRegistrar().unregisterAll(); }

// Registered while the program loads, as a library's static registrars do.
struct Registrar {
    Registrar() {
        tasks.registerTask(sb("FuncRegisterSelfTests"), 10, QB_TASK_STARTUP, registerSelfTests);
        tasks.registerTask(sb("FuncUnregisterSelfTests"), 999, QB_TASK_SHUTDOWN,
                           unregisterSelfTests);
    }
    ~Registrar() {
        // The names must match those given in the constructor.
        tasks.unregisterTask(sb("FuncRegisterSelfTests"));
        tasks.unregisterTask(sb("FuncUnregisterSelfTests"));
    }
    QbTaskRegistrar tasks;
} registrar;

}  // namespace

int main() {
    QbTaskRegistrar tasks;
    // The start-up task registers the tests, so it has to run before runTests. The shutdown task
    // takes them away again, after the result has been saved.
    tasks.runTasks(QB_TASK_STARTUP);
    bool passed = QbTestRegistrar().runTests();
    tasks.runTasks(QB_TASK_SHUTDOWN);
    return passed ? 0 : 1;
}
