// The scene manager: the initial world and its gate, the URL's fragment, and
// the Browser operations.

#include "WorldTestSupport.h"

#include <playercore/YpFieldAccess.h>
#include <playercore/YpNode.h>

#include <playerbase/YpArray.h>

#include <thread>

namespace {

using YpSceneManagerTest = WorldTest;

// Drives the scene manager from outside: each test serves an initial world, waits for its gate
// with waitForWorld, and then calls Browser operations such as creating nodes, replacing the
// world, routing and loading URLs. Some operations finish within the call, others only queue work,
// so the latter are followed by settle() or a polled condition before the result is read. Failures
// are mostly seen as messages counted in info. The fixture world has two viewpoints, of which
// First is bound unless something picks another.
const std::string kViewpoints =
    "#VRML V2.0 utf8\n"
    "DEF First Viewpoint { description \"first\" }\n"
    "Transform { children DEF Entry Viewpoint { description \"entry\" } }\n"
    "DEF Box Transform {}\n";

// The roots an array from createVrmlFromString holds; drops them.
std::vector<std::string> takeRoots(YpArray* nodes) {
    std::vector<std::string> names;
    // A null array, which is what a failed parse returns, gives an empty list; deleting null
    // afterwards does nothing.
    for (int i = 0; nodes && i < nodes->getLength(); ++i) {
        YpNode* n = *static_cast<YpNode**>(nodes->at(i));
        // The name is copied before the unref, since that may drop the last reference and free the
        // node.
        names.push_back(n->getTypeName());
        n->unref();
    }
    delete nodes;
    return names;
}

TEST_F(YpSceneManagerTest, TheUrlFragmentChoosesTheViewpoint) {
    struct Case {
        const char* name;
        const char* url;
        const char* bound;
        const char* message;
    } cases[] = {
        {"no fragment", "http://h/world.wrl", "First", nullptr},
        {"entry", "http://h/world.wrl#Entry", "Entry", nullptr},
        {"nowhere", "http://h/world.wrl#Nowhere", "First",
         "Viewpoint node named 'Nowhere' not found"},
        {"not a viewpoint", "http://h/world.wrl#Box", "First",
         "Anchor tried to jump to non-Viewpoint node named Box"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs a manager that has not loaded a world yet, so the fixture is rebuilt
        // each time.
        TearDown();
        SetUp();
        // With no time to wait this must fail: no world has been served, so the gate is still
        // closed.
        EXPECT_TRUE(ypFailed(manager->waitForWorld(0, 0)));
        serveWorld(c.url, kViewpoints);
        ASSERT_FALSE(ypFailed(manager->waitForWorld(5000, 0)));
        EXPECT_TRUE(manager->isWorldParsed());
        // A fragment that names nothing, or names a node that is no viewpoint, leaves the default
        // in place: '#Box' reports its message and First stays bound.
        EXPECT_EQ(manager->getBoundViewpointName(), c.bound);
        if (c.message) {
            EXPECT_EQ(info.count(c.message), 1) << info.all();
        }
        // The URL comes back with its fragment, in a string the caller has to delete.
        YpString* url = manager->getWorldURL();
        EXPECT_EQ(std::string(url->getString()), c.url);
        delete url;
    }
}

TEST_F(YpSceneManagerTest, AWorldThatFailsIsAnEmptyWorldAndTheGateOpens) {
    YpString* before = manager->getWorldURL();
    EXPECT_STREQ(before->getString(), "");
    delete before;
    serveWorld("http://h/missing.wrl", "<html><body>404</body></html>" + std::string(30, ' '),
               "text/html");
    // An open gate means only that loading has ended. Whether a world was really read is what
    // isWorldParsed tells, and here it is false although the wait succeeds and a root exists.
    ASSERT_FALSE(ypFailed(manager->waitForWorld(5000, 0)));
    EXPECT_FALSE(manager->isWorldParsed());
    EXPECT_EQ(info.count("Assuming URL is not found"), 1);
    ASSERT_NE(manager->getWorldRoot(), nullptr);
}

TEST_F(YpSceneManagerTest, CreateVrmlFromString) {
    serveWorld("http://h/world.wrl", "#VRML V2.0 utf8\n");
    ASSERT_FALSE(ypFailed(manager->waitForWorld(5000, 0)));
    EXPECT_EQ(takeRoots(manager->createVrmlFromString("Transform {}")),
              std::vector<std::string>{"Transform"});
    // A text that breaks off or names an unknown field gives null, not the nodes read up to that
    // point.
    EXPECT_EQ(manager->createVrmlFromString("Transform { children [ Group { }"), nullptr);
    EXPECT_EQ(manager->createVrmlFromString("Transform { nonsense 1 }"), nullptr);
    EXPECT_EQ(info.count("Unexpected end of file at line 3"), 1) << info.all();
    EXPECT_EQ(info.count("Error parsing 'nonsense' at line 3: field not found"), 1);
    // takeRoots gives an empty list for null and for an empty array alike, so either answer passes
    // here.
    EXPECT_EQ(takeRoots(manager->createVrmlFromString("")), std::vector<std::string>{});
}

TEST_F(YpSceneManagerTest, CreateVrmlFromStringWaitsForAnExternProto) {
    serveWorld("http://h/world.wrl", "#VRML V2.0 utf8\n");
    ASSERT_FALSE(ypFailed(manager->waitForWorld(5000, 0)));
    YpArray* result = nullptr;
    // The call blocks until the EXTERNPROTO's file has come, and this thread has to serve that
    // file, so the call gets a thread of its own.
    std::thread caller([&] {
        result = manager->createVrmlFromString(
            "EXTERNPROTO Gear [ field SFFloat size ] \"http://h/gear.wrl#Gear\"\n"
            "Gear { size 2 }");
    });
    ASSERT_TRUE(waitFor([&] { return !host.taken().empty(); }));
    // Result is assigned only when the call returns, so null here shows that the caller is still
    // waiting for gear.wrl.
    EXPECT_EQ(result, nullptr);
    serve(host.taken()[0],
          "#VRML V2.0 utf8\nPROTO Gear [ field SFFloat size 1 ] { Transform {} }\n", "model/vrml");
    caller.join();
    ASSERT_NE(result, nullptr);
    ASSERT_EQ(result->getLength(), 1);
    // This pointer is borrowed from the array, whose reference keeps the node alive; it must not
    // be used after takeRoots below.
    YpNode* gear = *static_cast<YpNode**>(result->at(0));
    EXPECT_FALSE(gear->isTemplate());
    EXPECT_EQ(std::string(gear->getTypeName()), "Gear");
    takeRoots(result);
}

TEST_F(YpSceneManagerTest, CreateVrmlFromUrl) {
    serveWorld("http://h/world.wrl", "#VRML V2.0 utf8\nDEF G Group {}\n");
    ASSERT_FALSE(ypFailed(manager->waitForWorld(5000, 0)));
    YpNode* group = manager->getNamedNode("G");
    ASSERT_NE(group, nullptr);
    YpMFString urls;
    const YpString inlineUrl("inline.wrl");
    urls.setValues(0, 1, &inlineUrl);
    // The name children_changed is an eventOut, so it is refused at once with 0 and no request is
    // made; the request checked below as the first is the one for the accepted call.
    EXPECT_EQ(manager->createVrmlFromURL(urls, group, "children_changed"), 0);
    EXPECT_EQ(info.count("Invalid eventIn argument in createVrmlFromURL"), 1);

    // A return of 1 says only that the load was started. The nodes arrive later as an event to the
    // field, hence the polling further down.
    ASSERT_EQ(manager->createVrmlFromURL(urls, group, "children"), 1);
    ASSERT_TRUE(waitFor([&] { return !host.taken().empty(); }));
    EXPECT_EQ(host.taken()[0].url, "http://h/inline.wrl");
    serve(host.taken()[0], "#VRML V2.0 utf8\nTransform {} Transform {}\n", "model/vrml");
    YpNodeFields* block = group->getFieldBlock();
    auto* children = static_cast<YpMFNode*>(ypGetFieldByName(block, YpString("children")));
    EXPECT_TRUE(waitFor([&] {
        settle();
        return children->getCount() == 2;
    }));

    // A list that delivers nothing sends nothing, and nothing waits forever.
    const YpString gone("gone.wrl");
    urls.setValues(0, 1, &gone);
    ASSERT_EQ(manager->createVrmlFromURL(urls, group, "children"), 1);
    ASSERT_TRUE(waitFor([&] { return host.taken().size() == 2; }));
    serve(host.taken()[1], "", nullptr, 2);
    settle();
    EXPECT_EQ(children->getCount(), 2);
}

TEST_F(YpSceneManagerTest, RoutesViewpointsAndTheHost) {
    serveWorld("http://h/world.wrl", kViewpoints + "DEF T TimeSensor {} DEF S Script {}\n");
    ASSERT_FALSE(ypFailed(manager->waitForWorld(5000, 0)));
    YpNode* first = manager->getNamedNode("First");
    YpNode* entry = manager->getNamedNode("Entry");
    ASSERT_TRUE(first && entry);
    // The return value is 1 even though no such route exists; the error appears only once the
    // queued work has run.
    EXPECT_EQ(manager->deleteRoute(first, "isBound", entry, "set_bind"), 1);
    settle();
    EXPECT_EQ(info.count("Error: attempt to delete nonexistent ROUTE from 'isBound' to 'set_bind'"),
              1);
    EXPECT_EQ(manager->addRoute(first, "isBound", entry, "set_bind"), 1);
    settle();
    EXPECT_EQ(manager->deleteRoute(first, "isBound", entry, "set_bind"), 1);
    settle();
    // Still 1, the message from the first attempt: the second deletion found the route that
    // addRoute had made.
    EXPECT_EQ(info.count("attempt to delete nonexistent ROUTE"), 1);

    const YpString vp[] = {"#Entry"};
    const YpString frame[] = {"target=frame2"};
    // With a target frame given, the fragment does not move this scene's viewpoint, so First stays
    // bound; the same URL without parameters binds Entry.
    manager->loadURL(vp, 1, frame, 1, 0);
    EXPECT_EQ(manager->getBoundViewpointName(), "First");
    manager->loadURL(vp, 1, nullptr, 0, 0);
    EXPECT_EQ(manager->getBoundViewpointName(), "Entry");
    const YpString none[] = {"#Nothing"};
    manager->loadURL(none, 1, nullptr, 0, 0);
    EXPECT_EQ(info.count("Viewpoint node named 'Nothing' not found"), 1);
    manager->loadURL(nullptr, 0, nullptr, 0, 0);
    EXPECT_EQ(info.count("Ignoring load of NULL url"), 1);
    const YpString page[] = {"other.html"};
    // A URL that is more than a fragment goes to the host, made absolute against the world's URL
    // and with '_self' as target when no parameter names one.
    EXPECT_EQ(manager->loadURL(page, 1, nullptr, 0, 0), 1);
    EXPECT_EQ(host.taken().back().url, "http://h/other.html");
    EXPECT_EQ(host.taken().back().target, "_self");

    EXPECT_EQ(manager->setDescription("hello"), 0x20000000);
    EXPECT_EQ(host.statuses, std::vector<std::string>{"hello"});
}

TEST_F(YpSceneManagerTest, ReplaceWorldBindsTheNewWorldsViewpoint) {
    serveWorld("http://h/world.wrl", kViewpoints);
    ASSERT_FALSE(ypFailed(manager->waitForWorld(5000, 0)));
    // Kept only to compare addresses; the old root may be gone after the replacement and must not
    // be dereferenced.
    YpNode* oldRoot = manager->getWorldRoot();
    YpArray* nodes = manager->createVrmlFromString("DEF Other Viewpoint {} Transform {}");
    ASSERT_NE(nodes, nullptr);
    manager->replaceWorld(static_cast<YpNode* const*>(nodes->getData()), nodes->getLength());
    // The array's references are dropped only after replaceWorld has been given the nodes. Other
    // is still bound afterwards, so the new world holds references of its own.
    takeRoots(nodes);
    settle();
    EXPECT_NE(manager->getWorldRoot(), oldRoot);
    // Replacing the world leaves the gate open, so a wait of zero succeeds.
    EXPECT_FALSE(ypFailed(manager->waitForWorld(0, 0)));
    EXPECT_EQ(manager->getBoundViewpointName(), "Other");
    EXPECT_EQ(manager->getNamedNode("First"), nullptr);
}

// Each watcher hears one close, on the manager thread: the one after it
// registered, be it a replaced world or the scene's shutdown.
TEST_F(YpSceneManagerTest, WatchersHearTheNextCloseOfTheWorldOnce) {
    serveWorld("http://h/world.wrl", kViewpoints);
    ASSERT_FALSE(ypFailed(manager->waitForWorld(5000, 0)));
    std::atomic<int> first{0}, second{0};
    std::atomic<bool> offThread{false};
    // The callback keeps a reference to the caller's counter, so the counter has to outlive the
    // watcher. The flag offThread is only ever set, never reset, so a single call on the wrong
    // thread stays visible.
    auto watch = [&](std::atomic<int>& count) {
        return manager->whenWorldCloses([&] {
            if (!manager->getTransactionManager()->isManagerThread()) offThread = true;
            ++count;
        });
    };
    ASSERT_TRUE(watch(first));
    settle();
    // Registering must not count as a close: nothing is heard until the world is really replaced.
    EXPECT_EQ(first, 0);

    YpArray* nodes = manager->createVrmlFromString("Transform {}");
    ASSERT_NE(nodes, nullptr);
    manager->replaceWorld(static_cast<YpNode* const*>(nodes->getData()), nodes->getLength());
    takeRoots(nodes);
    settle();
    EXPECT_EQ(first, 1);
    EXPECT_FALSE(offThread);

    ASSERT_TRUE(watch(second));
    // Replacing with no nodes at all also closes the current world. It reaches second but not
    // first, whose one call was used up by the earlier replacement.
    manager->replaceWorld(nullptr, 0);
    settle();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // The last watcher hears the scene go.
    std::atomic<int> last{0};
    ASSERT_TRUE(manager->whenWorldCloses([&] { ++last; }));
    app->terminateApplication();
    app = nullptr;
    // Read without settling: the watcher must have been called by the time terminateApplication
    // returns.
    EXPECT_EQ(last, 1);
}

TEST_F(YpSceneManagerTest, BindingRecords) {
    // The second value of a record is what dispatchRecords matches and the third what
    // removeRecords matches. Two records carry 7, giving 2; removing 30 takes the first and third,
    // which leaves one for 7 and none for 9. The second dispatch for 7 still finds a record, so
    // dispatching does not use records up.
    manager->addRecord({1, 7, 30, 0, 5, 6, 7, 8});
    manager->addRecord({2, 7, 31, 0, 5, 6, 7, 8});
    manager->addRecord({3, 9, 30, 0, 5, 6, 7, 8});
    EXPECT_EQ(manager->dispatchRecords(7), 2);
    manager->removeRecords(30);
    EXPECT_EQ(manager->dispatchRecords(7), 1);
    EXPECT_EQ(manager->dispatchRecords(9), 0);
}

}  // namespace
