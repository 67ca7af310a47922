// Inline nodes of a world the test serves through the scene's streams.

#include "WorldTestSupport.h"

#include <playercore/YpFieldAccess.h>
#include <playercore/YpGroup.h>
#include <playercore/YpInline.h>
#include <playercore/YpNodeClass.h>

namespace {

using YpInlineTest = WorldTest;

// Plays the web host for worlds holding an Inline: a test serves the outer world, waits for the
// Inline's own request to show up in host.taken(), answers it by index and then polls until
// shown() gives the expected number of children. Requests are matched by their order, so the
// position in host.taken() is part of what is checked. Loading goes on beside the test, which is
// why results are polled with settle() and not read once.
const char* const kHeader = "#VRML V2.0 utf8\n";

// The number of children the Inline shows; -1 while it has no world.
int shown(YpSceneManager* manager, YpInline* node) {
    // Stays -1 unless a group is loaded, so a world that ended up empty (0) can be told from one
    // that has not arrived (-1).
    int count = -1;
    // The function writes the local count through a reference, so it has to have run by the time
    // submitFn returns.
    submitFn(*manager->getTransactionManager(), 1, 15, [&] {
        if (node->getLoadedGroup()) node->getChildren(count);
        return kYpSuccess;
    });
    return count;
}

TEST_F(YpInlineTest, TheFirstUrlThatGivesAWorldIsShown) {
    struct Case {
        const char* name;
        // Bodies (empty: the transfer fails) and mime types of the requests,
        // in order.
        std::vector<std::pair<std::string, const char*>> served;
        int children;
    } cases[] = {
        {"an HTML page first",
         {{"<html><body>not a world</body></html>", "text/html"},
          {std::string(kHeader) + "Transform {} Transform {}", "model/vrml"}},
         2},
        {"no URL gives a world: an empty group", {{"", nullptr}, {"", nullptr}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh scene, so the fixture's own set-up is undone and repeated. The
        // host's requests are cleared in between, under its mutex, because the loop below counts
        // them from index 0.
        TearDown();
        {
            std::lock_guard<std::mutex> lock(host.mutex);
            host.requests.clear();
        }
        SetUp();
        serveWorld("http://h/world.wrl",
                   std::string(kHeader) + "DEF I Inline { url [ \"a.html\" \"b.wrl\" ] }\n");
        ASSERT_FALSE(ypFailed(manager->waitForWorld(5000, 0)));
        auto* node = ypNodeAs<YpInline>(manager->getNamedNode("I"));
        ASSERT_NE(node, nullptr);
        for (size_t k = 0; k < c.served.size(); ++k) {
            // The Inline asks for its second URL only after the first has failed. With k = 1 this
            // waits for two requests, the second being made in reply to the answer served for k =
            // 0.
            ASSERT_TRUE(waitFor([&] { return host.taken().size() > k; }));
            const auto& [body, mime] = c.served[k];
            serve(host.taken()[k], body, mime, body.empty() ? 2 : 0);
        }
        EXPECT_TRUE(waitFor([&] {
            settle();
            // In the second case both transfers fail and the expected count is 0, not -1: the
            // Inline must hold a group even though no URL gave a world.
            return shown(manager, node) == c.children;
        })) << shown(manager, node);
        EXPECT_EQ(host.taken()[0].url, "http://h/a.html");
    }
}

TEST_F(YpInlineTest, AnExplicitBoxTooSmallForTheWorldIsReported) {
    serveWorld("http://h/world.wrl",
               std::string(kHeader) + "DEF I Inline { url \"a.wrl\" bboxSize 1 1 1 }\n");
    ASSERT_FALSE(ypFailed(manager->waitForWorld(5000, 0)));
    ASSERT_TRUE(waitFor([&] { return !host.taken().empty(); }));
    // The box reaches 2 from its centre on each axis, while a bboxSize of 1 allows only 0.5, so
    // the content sticks out on every side.
    serve(host.taken()[0], std::string(kHeader) + "Shape { geometry Box { size 4 4 4 } }",
          "model/vrml");
    EXPECT_TRUE(waitFor([&] {
        settle();
        return info.count("Inline (first url is 'a.wrl') has too small a bbox.") == 1;
    })) << info.all();
}

TEST_F(YpInlineTest, AWorldThatInlinesItselfLoadsOnce) {
    const std::string self = std::string(kHeader) + "DEF I Inline { url \"world.wrl\" }\n";
    serveWorld("http://h/world.wrl", self);
    ASSERT_FALSE(ypFailed(manager->waitForWorld(5000, 0)));
    ASSERT_TRUE(waitFor([&] { return !host.taken().empty(); }));
    EXPECT_EQ(host.taken()[0].url, "http://h/world.wrl");
    // The answer is the same text as the outer world, so the loaded copy holds an Inline that
    // names world.wrl again. That inner node is the one child counted below; it is refused with a
    // message instead of making a second request.
    serve(host.taken()[0], self, "model/vrml");
    auto* node = ypNodeAs<YpInline>(manager->getNamedNode("I"));
    EXPECT_TRUE(waitFor([&] {
        settle();
        return shown(manager, node) == 1;
    }));
    settle();
    EXPECT_EQ(info.count("Inline 'world.wrl' not loaded: recursive or too deeply nested"), 1)
        << info.all();
    EXPECT_EQ(host.taken().size(), 1u);
}

TEST_F(YpInlineTest, ANewUrlWhileLoadingShowsOnlyTheNewWorld) {
    serveWorld("http://h/world.wrl", std::string(kHeader) + "DEF I Inline { url \"a.wrl\" }\n");
    ASSERT_FALSE(ypFailed(manager->waitForWorld(5000, 0)));
    ASSERT_TRUE(waitFor([&] { return host.taken().size() == 1; }));
    auto* node = ypNodeAs<YpInline>(manager->getNamedNode("I"));
    // The URL is changed while the request for a.wrl is still open; that request is never answered
    // in this test.
    submitFn(*manager->getTransactionManager(), 1, 14, [&] {
        YpNodeFields* block = node->getFieldBlock();
        const int index = ypFindFieldIndex(block, "url", 1, 0);
        const YpString b("b.wrl");
        // Writing the value alone starts nothing here; the event sent next tells the node that its
        // url changed.
        static_cast<YpMFString*>(ypGetField(block, index))->setValues(0, 1, &b);
        ypSendEventIn(block, index);
        return kYpSuccess;
    });
    ASSERT_TRUE(waitFor([&] { return host.taken().size() == 2; }));
    EXPECT_EQ(host.taken()[1].url, "http://h/b.wrl");
    serve(host.taken()[1], std::string(kHeader) + "Transform {} Transform {}", "model/vrml");
    EXPECT_TRUE(waitFor([&] {
        settle();
        return shown(manager, node) == 2;
    }));
}

}  // namespace
