#pragma once
// Handle on the process-wide registry of self-test routines: each routine
// gives a title and a number of cases, then runs one case per call; the run
// writes a table of the cases with their outcome and lists the failures.
#include <basics/QbDictionaryOf.h>
#include <basics/QbString.h>

#include <iosfwd>

struct QbTestEntry {
    const char* text;  // title (index -1) or case name
    int32_t value;     // number of cases (index -1), or nonzero when the case passed
};

// Index -1 asks for the title and the number of cases; 0..n-1 run a case.
using QbTestRoutine = QbTestEntry* (*)(int32_t index);

struct QbTestData {
    QbString order;
    QbTestRoutine routine;
};

class QbTestRegistrar {
public:
    QbTestRegistrar();
    QbTestRegistrar(const QbTestRegistrar&) = delete;
    QbTestRegistrar& operator=(const QbTestRegistrar&) = delete;
    ~QbTestRegistrar();

    void registerTest(const QbString& name, const QbString& order, QbTestRoutine routine);
    void unregisterTest(const QbString& name);
    bool isMember(const QbString& name) const;
    void unregisterAll();
    void setStreams(std::ostream& log, std::ostream& failure);
    // True when every case of every test passed.
    bool runTests();

private:
    static QbDictionaryOf<QbString, QbTestData*>* theTestDictionary;
    static uint32_t theReferenceCount;
    static std::ostream* os;
    static std::ostream* osfail;
};
