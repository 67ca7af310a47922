/*
 * Checks that a WriteGroup writes its children as a VRML file when it receives a fileName, and
 * which names and targets it refuses. The folder comes from a preference, which the tests point at
 * a scratch directory or leave unset. Files are compared as whole text, and a refusal is
 * recognised by its log line together with the absence of a file or an untouched one.
 */
#include "NodeTestSupport.h"

#include <playercore/YpNodeClass.h>
#include <playercore/YpWriteGroup.h>

#include <playerbase/YpPrefStore.h>

#include <platform/Registry.h>
#include <testsupport/ScratchDir.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

namespace {

// Put in front of each scene that uses the node, because the parser needs the interface declared
// before WriteGroup can appear.
const char* kDeclaration =
    "EXTERNPROTO WriteGroup [ eventIn MFNode addChildren eventIn MFNode removeChildren "
    "exposedField MFNode children field SFVec3f bboxCenter field SFVec3f bboxSize "
    "eventIn SFString fileName exposedField MFString defName exposedField MFNode defNode ] "
    "\"urn:vrml:nimbra-software.com:kelvane#YpWriteGroup\"\n";

// A registry of its own, with the preference set to the scratch folder (or
// unset).
struct Preferences {
    // Installs the registry for the whole process, so only one such object should exist at a time.
    // An empty folder writes no entry, which is how the unset case is made.
    explicit Preferences(const std::string& folder) {
        plat::Registry::setInstance(&registry);
        if (!folder.empty())
            registry.setString(YpWin32Prefs::kKey, YpWriteGroup::kFolderPreference, folder);
    }
    // Unhooked before the member registry is destroyed, so the process does not keep a pointer to
    // it.
    ~Preferences() { plat::Registry::setInstance(nullptr); }
    plat::Registry registry{""};
};

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

}  // namespace

TEST(YpWriteGroupTest, WritesItsChildrenIntoThePreferredFolder) {
    testsupport::ScratchDir dir("writegroup");
    Preferences prefs(dir.path());
    NodeScene scene;
    ASSERT_TRUE(scene.load(std::string(kDeclaration) +
                           "DEF W WriteGroup { children [ DEF T Transform { translation 1 2 3 "
                           "children DEF I WorldInfo { title \"x\" } } USE I ] }"));
    YpNode* w = scene.node("W");
    ASSERT_TRUE(w->castTo(YpWriteGroup::nodeClass().getGuid()));
    // Built on the Group, but not a Group by type.
    EXPECT_FALSE(w->castTo(YpGroup::nodeClass().getGuid()));
    // Receiving the name is what triggers the write; there is no separate save event.
    scene.cascade([&] { sendString(w, "fileName", "out.wrl"); });
    const std::string text = dir.read("out.wrl");
    const std::string expected =
        "#VRML V2.0 utf8\n\n"
        "DEF T Transform {\n"
        "    children DEF I WorldInfo {\n"
        "        title \"x\"\n"
        "    }\n"
        "    translation 1 2 3\n"
        "}\n"
        "USE I\n"
        "\n\n";
    EXPECT_EQ(text, expected);

    // It reads back to the same graph.
    NodeScene again;
    // The header line is cut off because scenes are handed to load() without one.
    ASSERT_TRUE(again.load(text.substr(std::string("#VRML V2.0 utf8\n").size())));
    YpNode* t = again.node("T");
    ASSERT_NE(t, nullptr);
    EXPECT_FLOAT_EQ(fieldAs<YpSFVec3f>(t, "translation")->value[2], 3);
    auto roots = nodesOf(again.root, "children");
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(nodesOf(t, "children")[0], roots[1]);

    // Writing again replaces the file.
    scene.cascade([&] { sendNodes(w, "children", {}); });
    // Emptying the list is finished before the name is sent, so the second write sees no children.
    scene.drain();
    scene.cascade([&] { sendString(w, "fileName", "out.wrl"); });
    EXPECT_EQ(dir.read("out.wrl"), "#VRML V2.0 utf8\n\n\n\n");
}

TEST(YpWriteGroupTest, OnlyAPlainFileNameInASetFolderIsWritten) {
    struct Case {
        const char* name;
        const char* fileName;
        bool folderSet;
    } cases[] = {
        {"parent folder", "../x.wrl", true},
        {"sub folder", "a/x.wrl", true},
        {"absolute", "/tmp/x.wrl", true},
        {"dot dot", "..", true},
        {"empty", "", true},
        {"no folder set", "x.wrl", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchDir dir("writegroup");
        // The preferred folder is one level down, so that "../x.wrl" would land inside the scratch
        // directory, where the check below can find it.
        const std::string folder = dir.path() + "/out";
        mkdir(folder.c_str(), 0700);
        Preferences prefs(c.folderSet ? folder : "");
        LogCapture capture;
        NodeScene scene;
        ASSERT_TRUE(
            scene.load(std::string(kDeclaration) + "DEF W WriteGroup { children WorldInfo {} }"));
        scene.cascade([&] { sendString(scene.node("W"), "fileName", c.fileName); });
        // The message repeats the name as it was sent, even when it is empty.
        EXPECT_TRUE(
            logged(capture, std::string("WriteGroup:Can't open ") + c.fileName + " for write"));
        EXPECT_FALSE(exists(dir.file("x.wrl")));
        // This also covers the unset case, where the folder exists but no preference names it.
        EXPECT_FALSE(exists(folder + "/x.wrl"));
    }
}

// A link or a pipe already in the folder: nothing is written through it.
TEST(YpWriteGroupTest, APlantedLinkOrPipeIsNotWrittenThrough) {
    for (const bool pipe : {false, true}) {
        SCOPED_TRACE(pipe ? "pipe" : "link");
        testsupport::ScratchDir dir("writegroup");
        const std::string folder = dir.path() + "/out";
        mkdir(folder.c_str(), 0700);
        // Lies beside the preferred folder, not in it, and serves as the target of the link.
        const std::string outside = dir.write("outside.wrl", "kept");
        // A pipe is a different hazard from a link: a plain blocking open for writing waits until
        // a reader appears, and here none does.
        if (pipe)
            ASSERT_EQ(mkfifo((folder + "/x.wrl").c_str(), 0600), 0);
        else
            ASSERT_EQ(symlink(outside.c_str(), (folder + "/x.wrl").c_str()), 0);
        Preferences prefs(folder);
        LogCapture capture;
        NodeScene scene;
        ASSERT_TRUE(
            scene.load(std::string(kDeclaration) + "DEF W WriteGroup { children WorldInfo {} }"));
        scene.cascade([&] { sendString(scene.node("W"), "fileName", "x.wrl"); });
        EXPECT_TRUE(logged(capture, "WriteGroup:Can't open x.wrl for write"));
        std::ifstream in(outside);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        // Opening the target with truncation would already lose this text, even if nothing were
        // written afterwards.
        EXPECT_EQ(text, "kept");
    }
}
