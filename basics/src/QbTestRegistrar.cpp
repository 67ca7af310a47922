#include <basics/QbComparatorOf.h>
#include <basics/QbHashOnString.h>
#include <basics/QbTestRegistrar.h>

#include "QbSharedRegistry.h"

#include <algorithm>
#include <iostream>
#include <vector>

QbDictionaryOf<QbString, QbTestData*>* QbTestRegistrar::theTestDictionary = nullptr;
uint32_t QbTestRegistrar::theReferenceCount = 0;
std::ostream* QbTestRegistrar::os = &std::cout;
std::ostream* QbTestRegistrar::osfail = &std::cerr;

namespace {
QbTestRegistrar libraryHandle;

const char* textOf(const QbTestEntry* e) { return e && e->text ? e->text : ""; }
}  // namespace

QbTestRegistrar::QbTestRegistrar() {
    qb_registry::acquire<QbHashOnString>(theTestDictionary, theReferenceCount);
}

QbTestRegistrar::~QbTestRegistrar() { qb_registry::release(theTestDictionary, theReferenceCount); }

void QbTestRegistrar::registerTest(const QbString& name, const QbString& order,
                                   QbTestRoutine routine) {
    unregisterTest(name);
    theTestDictionary->insert(name, new QbTestData{order, routine});
}

void QbTestRegistrar::unregisterTest(const QbString& name) {
    qb_registry::erase(*theTestDictionary, name);
}

bool QbTestRegistrar::isMember(const QbString& name) const {
    return theTestDictionary->isMember(name);
}

void QbTestRegistrar::unregisterAll() { theTestDictionary->removeAndDestroyAll(); }

void QbTestRegistrar::setStreams(std::ostream& log, std::ostream& failure) {
    os = &log;
    osfail = &failure;
}

bool QbTestRegistrar::runTests() {
    os->setf(std::ios::left, std::ios::adjustfield);
    osfail->setf(std::ios::left, std::ios::adjustfield);
    std::vector<QbTestData*> tests;
    QbIteratorOnDictionaryOf<QbString, QbTestData*> it(*theTestDictionary);
    for (; !it.isDone(); it.next()) tests.push_back(it.get());
    QbComparatorOfString order;
    std::sort(tests.begin(), tests.end(), [&](const QbTestData* a, const QbTestData* b) {
        return order(a->order, b->order) < 0;
    });

    bool allPassed = true;
    for (QbTestData* t : tests) {
        const QbTestEntry* head = t->routine(-1);
        QbString title(textOf(head));
        int32_t cases = head ? head->value : 0;
        *os << "Running Test \"" << title << "\":" << std::endl;
        bool firstFailure = true;
        for (int32_t i = 0; i < cases; ++i) {
            const QbTestEntry* e = t->routine(i);
            QbString name(textOf(e));
            bool passed = e && e->value != 0;
            os->fill('.');
            os->width(5);
            *os << (i + 1);
            os->width(40);
            *os << name;
            os->width(0);
            os->fill(' ');
            *os << (passed ? "passed" : "failed") << std::endl;
            if (passed) continue;
            if (firstFailure) {
                *osfail << "Test \"" << title << "\" FAILED." << std::endl;
                firstFailure = false;
                allPassed = false;
            }
            osfail->fill('>');
            osfail->width(50);
            *osfail << name + QbString(" ");
            osfail->width(0);
            osfail->fill(' ');
            *osfail << " failed" << std::endl;
        }
        *os << std::endl;
    }
    return allPassed;
}
