/*
 * Checks how callbacks are subscribed, dispatched and removed, above all when a callback changes
 * the subscriptions while the dispatch is running. Plain functions subscribe with a Hook as client
 * data, Receiver objects with a member function. Both append to a log string, which shows who was
 * called and in which order. Some callbacks delete the sender, the receiver or the whole table,
 * and the log then shows where the dispatch stopped.
 */
#include <basics/QbCallbackObj.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace {

class Sender : public QbCallbackObj {
public:
    using QbCallbackObj::callCallbacks;
};

const QbCallbackID kChanged(QbString("CHANGED_CB"));
const QbCallbackID kOther(QbString("OTHER_CB"));

// Each subscription is a plain function whose client data is one of these.
struct Hook {
    std::string name;
    std::string* log;
    // Runs after the name is logged; when empty, the hook only logs.
    std::function<void(QbCallbackObj*)> action;
};

// Logs before it acts, because the action may delete the sender; nothing is read from either
// object afterwards.
void hookFn(QbCallbackObj* sender, void* clientData, void*) {
    auto* h = static_cast<Hook*>(clientData);
    *h->log += h->name;
    if (h->action) h->action(sender);
}

class Receiver : public QbCallbackObj {
public:
    explicit Receiver(std::string* l) : log(l) {}
    void onChange(QbCallbackObj*, void* clientData, void*) {
        *log += static_cast<const char*>(clientData);
    }
    std::string* log;
};

// The cast gives the member pointer its base-class type; calling it is valid only on an object
// that really is a Receiver.
QbCallbackObj::Method onChange = static_cast<QbCallbackObj::Method>(&Receiver::onChange);

// Subscriptions changed before and during a dispatch, written as steps: "+x"
// subscribes hook x, "-x" removes it. A hook's own steps run when it is
// called; the log names the hooks in the order they were called.
TEST(QbCallbackObjTest, SubscriptionsChangedBeforeAndDuringADispatch) {
    // The steps in "before" run ahead of the dispatch, those in "during" when their hook is
    // called. In the first case a adds L, b removes c before its turn and d removes a, which has
    // already run, so the log is abdL. In the second, c takes the slot a left in front of b,
    // giving cb.
    struct Case {
        const char* name;
        const char* before;
        std::map<char, const char*> during;
        const char* log;
    } cases[] = {
        {"added-is-called-at-the-end-removed-later-is-skipped-earlier-no-matter",
         "+a+b+c+d",
         {{'a', "+L"}, {'b', "-c"}, {'d', "-a"}},
         "abdL"},
        {"freed-slot-is-reused-outside-a-dispatch", "+a+b-a+c", {}, "cb"},
        {"duplicate-is-called-twice", "+a+a", {}, "aa"},
        {"one-removal-takes-both-duplicates", "+a+a+b-a", {}, "b"},
        {"removing-itself-lets-the-rest-run", "+a+b", {{'a', "-a"}}, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string log;
        Sender s;
        std::map<char, Hook> hooks;
        std::function<void(const char*)> run = [&](const char* steps) {
            for (const char* p = steps; p[0] && p[1]; p += 2) {
                // Creates a plain hook on first mention and otherwise returns the existing one,
                // action included. Map elements keep their address, which matters because &h is
                // the client data.
                Hook& h =
                    hooks.try_emplace(p[1], Hook{std::string(1, p[1]), &log, {}}).first->second;
                if (p[0] == '+')
                    s.addCallback(kChanged, hookFn, &h);
                else
                    s.removeCallback(kChanged, hookFn, &h);
            }
        };
        for (const auto& [name, steps] : c.during) {
            // The lambda captures this copy of the pointer, since a structured binding cannot be
            // captured by name before C++20.
            const char* own = steps;
            hooks[name] =
                Hook{std::string(1, name), &log, [&run, own](QbCallbackObj*) { run(own); }};
        }
        run(c.before);
        s.callCallbacks(kChanged, nullptr);
        EXPECT_EQ(log, c.log);
    }
}

TEST(QbCallbackObjTest, HasCallbacksNamesOnlySubscribedIds) {
    std::string log;
    Sender s;
    EXPECT_EQ(s.hasCallbacks(kChanged), 0);
    Hook a{"a", &log, {}};
    s.addCallback(kChanged, hookFn, &a);
    EXPECT_NE(s.hasCallbacks(kChanged), 0);
    EXPECT_EQ(s.hasCallbacks(kOther), 0);
    s.callCallbacks(kOther, nullptr);
    EXPECT_EQ(log, "");
    s.removeCallback(kChanged, hookFn, &a);
    EXPECT_EQ(s.hasCallbacks(kChanged), 0);
}

TEST(QbCallbackObjTest, DestroyingTheSenderEndsTheDispatch) {
    std::string log;
    // On the heap because a deletes it in mid-dispatch; b must then not be called.
    auto* s = new Sender;
    Hook b{"b", &log, {}};
    Hook a{"a", &log, [&](QbCallbackObj* sender) { delete sender; }};
    s->addCallback(kChanged, hookFn, &a);
    s->addCallback(kChanged, hookFn, &b);
    s->callCallbacks(kChanged, nullptr);
    EXPECT_EQ(log, "a");
}

TEST(QbCallbackObjTest, ANewTableIsNotTakenForTheFreedOne) {
    // The callback frees the sender's table and builds a new one (the
    // allocator may well give it the old address): the old dispatch must stop.
    std::string log;
    Sender s;
    // fresh and late fill two slots as a and b did, so an old dispatch that carried on at the
    // second slot would log x.
    Hook fresh{"n", &log, {}};
    Hook late{"x", &log, {}};
    Hook a{"a", &log, [&](QbCallbackObj*) {
               s.removeAllCallbacks();
               s.addCallback(kChanged, hookFn, &fresh);
               s.addCallback(kChanged, hookFn, &late);
           }};
    Hook b{"b", &log, {}};
    s.addCallback(kChanged, hookFn, &a);
    s.addCallback(kChanged, hookFn, &b);
    s.callCallbacks(kChanged, nullptr);
    EXPECT_EQ(log, "a");
    s.callCallbacks(kChanged, nullptr);
    EXPECT_EQ(log, "anx");
}

TEST(QbCallbackObjTest, NestedDispatchOfTheSameSenderStopsBothWhenFreed) {
    std::string log;
    Sender s;
    bool nested = false;
    Hook b{"b", &log, {}};
    // The outer call of a starts a second dispatch, whose a frees the table; neither dispatch may
    // go on to b, so the log is aa.
    Hook a{"a", &log, [&](QbCallbackObj*) {
               if (!nested) {
                   nested = true;
                   s.callCallbacks(kChanged, nullptr);
               } else {
                   s.removeAllCallbacks();
               }
           }};
    s.addCallback(kChanged, hookFn, &a);
    s.addCallback(kChanged, hookFn, &b);
    s.callCallbacks(kChanged, nullptr);
    EXPECT_EQ(log, "aa");
}

TEST(QbCallbackObjTest, MemberSubscriptionsDetachBothWays) {
    std::string log;
    Sender s1, s2;
    auto* r = new Receiver(&log);
    s1.addCallback(kChanged, r, onChange, const_cast<char*>("1"));
    s2.addCallback(kChanged, r, onChange, const_cast<char*>("2"));
    s1.callCallbacks(kChanged, nullptr);
    s2.callCallbacks(kChanged, nullptr);
    EXPECT_EQ(log, "12");
    // Deleting the receiver has to remove it from both senders, or the next dispatches would call
    // a dead object.
    delete r;
    s1.callCallbacks(kChanged, nullptr);
    s2.callCallbacks(kChanged, nullptr);
    EXPECT_EQ(log, "12");
    EXPECT_EQ(s1.hasCallbacks(kChanged), 0);

    // A sender destroyed first leaves the receiver with nothing to detach.
    Receiver r2(&log);
    {
        Sender s3;
        s3.addCallback(kChanged, &r2, onChange, const_cast<char*>("3"));
        Sender copy(s3);  // clones register the copy with the receiver too
        copy.callCallbacks(kChanged, nullptr);
        // Detaches r2 from s3 alone; the copy keeps its subscription, which cloneCallback then
        // puts on s3 under kOther. The copy's call logged the first 3, and the kOther call logs
        // the second.
        s3.removeAllCallbacks(&r2);
        EXPECT_EQ(s3.hasCallbacks(kChanged), 0);
        copy.cloneCallback(kChanged, kOther, &s3);
        s3.callCallbacks(kOther, nullptr);
    }
    EXPECT_EQ(log, "1233");
}

TEST(QbCallbackObjTest, DestroyingAReceiverInsideADispatchSkipsIt) {
    std::string log;
    Sender s;
    auto* r = new Receiver(&log);
    // r is subscribed behind the hook that deletes it, so its turn must be skipped.
    Hook killer{"k", &log, [&](QbCallbackObj*) { delete r; }};
    s.addCallback(kChanged, hookFn, &killer);
    s.addCallback(kChanged, r, onChange, const_cast<char*>("r"));
    s.callCallbacks(kChanged, nullptr);
    EXPECT_EQ(log, "k");
}

TEST(QbCallbackIDTest, IdsAreTokensOfTheirOwnNamespace) {
    EXPECT_EQ(QbCallbackID(QbString("updateCallback")), QbCallbackObj::updateCallback);
    // Equal text is not enough: a plain token and a callback id stay different.
    EXPECT_NE(QbToken(QbString("updateCallback")), QbCallbackObj::updateCallback);
}

}  // namespace
