// Native node libraries: only lib<name>.so of the player's folder, only the
// procedures of the table a library registers, and the engine's own classes
// under "__default__".

#include "WorldTestSupport.h"

#include <playercore/YpNativeLibrary.h>
#include <playercore/YpNodeFactory.h>

namespace {

using YpNativeLibraryTest = WorldTest;

// Checks how native URNs lead to node procedures, first by calling the resolver directly and then
// through EXTERNPROTOs in a served world. In a URN the part after the slash names the library and
// the part after '#' the class; without a '#' part the declared name is used. A URN that cannot be
// resolved makes an EXTERNPROTO go on to its next URL, which the test sees as a request to the
// host.
std::string urn(const std::string& rest) { return std::string(kYpNativeUrnPrefix) + rest; }

TEST_F(YpNativeLibraryTest, ResolvingNativeUrns) {
    struct Case {
        const char* name;
        std::string url;
        const char* declared;
        bool found;
        const char* message;
    } cases[] = {
        {"engine class", urn("#YpBox"), "Box", true, nullptr},
        {"engine by declared name", urn(""), "YpGroup", true, nullptr},
        {"default library", urn("/__default__#YpScript"), "X", true, nullptr},
        {"library table", urn("/playerscript#Javascript"), "X", true, nullptr},
        {"library by declared name", urn("/playerscript"), "Javascript", true, nullptr},
        {"symbol outside the table", urn("/playerscript#RecordedCalls"), "X", false, nullptr},
        {"missing library", urn("/mylib#Gear"), "Gear", false,
         "Library 'mylib' could not be loaded"},
        {"no slash", urn("x#Gear"), "Gear", false, "unrecognized urn format"},
        {"climbing library name", urn("/../evil#Gear"), "Gear", false,
         "Library '../evil' could not be loaded"},
        {"path as library name", urn("/tmp/evil#Gear"), "Gear", false,
         "Library 'tmp/evil' could not be loaded"},
        {"not native", "http://h/gear.wrl#Gear", "Gear", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Messages pile up over the whole loop, so a case checks for exactly one more than before.
        // A null message means that only the result is checked.
        const int before = c.message ? info.count(c.message) : 0;
        EXPECT_EQ(ypResolveNativeProc(c.url.c_str(), c.declared) != nullptr, c.found);
        if (c.message) {
            EXPECT_EQ(info.count(c.message), before + 1) << info.all();
        }
    }
    // Letters, digits and underscores pass, while a dot is refused. A name such as '../evil'
    // therefore fails as well.
    EXPECT_TRUE(YpNativeLibraryTable::isValidName("my_lib2"));
    EXPECT_FALSE(YpNativeLibraryTable::isValidName("a.b"));
}

TEST_F(YpNativeLibraryTest, AnExternProtoOfAMissingLibraryFetchesItsNextUrl) {
    serveWorld("http://h/world.wrl",
               "#VRML V2.0 utf8\n"
               "EXTERNPROTO Gear [ field SFFloat size ] [ \"" +
                   urn("/mylib#Gear") +
                   "\" \"gear.wrl#Gear\" ]\n"
                   "EXTERNPROTO Evil [ ] \"" +
                   urn("/../evil#Gear") +
                   "\"\n"
                   "DEF G Gear { size 2 }\nDEF E Evil {}\n");
    // Only Gear has a second URL, so one request is all that is expected: Evil's single URN leaves
    // nothing to fetch.
    ASSERT_TRUE(waitFor([&] { return host.taken().size() == 1; }));
    EXPECT_EQ(host.taken()[0].url, "http://h/gear.wrl#Gear");
    serve(host.taken()[0], "#VRML V2.0 utf8\nPROTO Gear [ field SFFloat size 1 ] { Group {} }\n",
          "model/vrml");
    // Waiting comes after serving gear.wrl because this thread also plays the host: blocked here
    // first, it could not answer the request the world depends on.
    ASSERT_FALSE(ypFailed(manager->waitForWorld(5000, 0)));
    YpNode* gear = manager->getNamedNode("G");
    ASSERT_NE(gear, nullptr);
    EXPECT_FALSE(gear->isTemplate());
    // The climbing library loads nothing; its instance is an empty PROTO.
    EXPECT_EQ(info.count("Library '../evil' could not be loaded"), 1);
}

}  // namespace
