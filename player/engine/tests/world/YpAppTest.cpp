// The application shut down and started again in one process, as a browser
// plug-in host does: the process-wide tables serve every later user.

#include "WorldTestSupport.h"

#include <playercore/YpBuiltinTypes.h>
#include <playercore/YpParser.h>

#include <cstring>

namespace {

using YpAppTest = WorldTest;

const std::string kWorld =
    "#VRML V2.0 utf8\n"
    "Transform { children Shape { geometry Box {} } }\n"
    "Script { url \"javascript: function initialize() {}\" }\n";

// Roots of a text parsed with no application and no scene.
int parseAlone(const std::string& text) {
    YpParser parser(nullptr);
    int r = parser.consume(text.data(), int(text.size()));
    if (r == YpParser::kNeedMore) r = parser.consume(nullptr, -1);
    return r == YpParser::kComplete ? parser.getRoots().getCount() : -1;
}

TEST_F(YpAppTest, StartShutdownStartInOneProcess) {
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        serveWorld("http://h/world.wrl", kWorld);
        ASSERT_FALSE(ypFailed(manager->waitForWorld(5000, 0)));
        EXPECT_TRUE(manager->isWorldParsed()) << info.all();

        TearDown();
        app = nullptr;
        EXPECT_EQ(ypGetApp(0), nullptr);
        // Users without an application (a parser, a node test) find the
        // built-in types, Script keyword included.
        EXPECT_NE(YpBuiltinTypes::instance().find("Transform"), nullptr);
        EXPECT_TRUE(YpBuiltinTypes::instance().hasScriptKeyword());
        EXPECT_EQ(parseAlone(kWorld), 2);

        info.lines.clear();
        SetUp();
        ASSERT_NE(app, nullptr);
    }
}

}  // namespace
