// File nodes: included files read into hidden children, read errors, files
// that include themselves, name changes, writing and copying.

#include "NodeTestSupport.h"

#include <scenecore/SoChildList.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoFile.h>
#include <scenecore/SoInfo.h>
#include <testsupport/ScratchDir.h>

#include <cstdio>
#include <string>

namespace {

// Writes small scene files to a scratch directory and reads them through file nodes, to check what
// becomes of their contents and which errors appear. A name can arrive by reading a scene or by
// setting the field, and both lead to the included file being read into the node's children.
// Errors are gathered by a capture object that lives just around the read in question. The scratch
// directory is declared first in each test, so it outlives the nodes that refer to its files.
class SoFileTest : public NodeTest {
protected:
    static std::string including(const std::string& path) {
        return "#Ostrel V2.1 ascii\nFile { name \"" + path + "\" }\n";
    }
    // The read errors of reading `text`, and whether the read succeeded.
    static std::vector<std::string> readErrors(const std::string& text, bool& ok) {
        // The capture must exist before the read starts, and the messages are returned by value
        // because it ends with this function.
        ErrorCapture errors;
        SoSeparator* root = readScene(text);
        ok = root != nullptr;
        if (root != nullptr) root->unref();
        return errors.messages;
    }
};

bool anyContains(const std::vector<std::string>& messages, const std::string& text) {
    for (const std::string& m : messages)
        if (m.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(SoFileTest, AnIncludedFileBecomesHiddenChildrenAndOnlyTheNameIsWritten) {
    testsupport::ScratchDir dir("file-node");
    std::string inner = dir.write("inner.iv", "#Ostrel V2.1 ascii\nCube {} Info {}\n");
    SoSeparator* root =
        readScene("#Ostrel V2.1 ascii\nSeparator { File { name \"" + inner + "\" } }");
    ASSERT_NE(root, nullptr);
    auto* file = findNode<SoFile>(root);
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(file->getChildren()->getLength(), 2);
    EXPECT_TRUE((*file->getChildren())[0]->isOfType(SoCube::getClassTypeId()));
    // Hidden children are missing from what is written, yet they still take part in rendering and
    // in the bounding box.
    EXPECT_FALSE(linesWith(renderRecorded(root), "glBegin").empty());
    SoGetBoundingBoxAction box(SbViewportRegion(100, 100));
    box.apply(root);
    EXPECT_TRUE(NearVec(box.getBoundingBox().getMax(), SbVec3f(1, 1, 1)));

    std::string written = writeScene(root);
    EXPECT_NE(written.find("inner.iv"), std::string::npos);
    EXPECT_EQ(written.find("Cube"), std::string::npos) << written;

    // A copy takes the children without reading the file again.
    std::remove(inner.c_str());
    auto* copy = static_cast<SoFile*>(file->copy());
    copy->ref();
    EXPECT_EQ(copy->getChildren()->getLength(), 2);
    // The copied children are new nodes and are not shared with the original.
    EXPECT_NE((*copy->getChildren())[0], (*file->getChildren())[0]);
    SoGroup* children = file->copyChildren();
    children->ref();
    EXPECT_EQ(children->getNumChildren(), 2);
    children->unref();
    copy->unref();

    // A new name reads the new file at once.
    std::string other = dir.write("other.iv", "#Ostrel V2.1 ascii\nInfo {}\n");
    file->name.setValue(other.c_str());
    // The count drops from 2 to 1, which shows that the new contents replace the old children and
    // are not added to them.
    ASSERT_EQ(file->getChildren()->getLength(), 1);
    EXPECT_TRUE((*file->getChildren())[0]->isOfType(SoInfo::getClassTypeId()));
    root->unref();
}

TEST_F(SoFileTest, BadIncludesFailTheReadWithAMessage) {
    testsupport::ScratchDir dir("file-node");
    const std::string self = dir.file("self.iv");
    dir.write("self.iv", including(self));
    const std::string first = dir.file("first.iv");
    const std::string second = dir.file("second.iv");
    // The second file does not exist yet when its name is written into the first; the names are
    // followed when the scene is read.
    dir.write("first.iv", including(second));
    dir.write("second.iv", including(first));
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"no name", "#Ostrel V2.1 ascii\nFile {}", "\"name\" field of SoFile node was never set"},
        {"missing file", including(dir.file("missing.iv")),
         "Can't open included file \"" + dir.file("missing.iv") + "\" in File node"},
        {"a file that includes itself", including(self),
         "File node includes \"" + self + "\", which is already being read"},
        {"two files that include each other", including(first),
         "File node includes \"" + first + "\", which is already being read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as true so that the failure expected below must have been set by the read.
        bool ok = true;
        std::vector<std::string> errors = readErrors(c.text, ok);
        EXPECT_FALSE(ok);
        EXPECT_TRUE(anyContains(errors, c.message)) << (errors.empty() ? "" : errors[0]);
    }
}

TEST_F(SoFileTest, ANodeThatFailsToReadEndsTheFileButKeepsWhatCameBefore) {
    testsupport::ScratchDir dir("file-node");
    // The second cube fails because x is not a number for its width; the first is complete by
    // then.
    std::string broken = dir.write("broken.iv", "#Ostrel V2.1 ascii\nCube {} Cube { width x }\n");
    auto* file = new SoFile;
    file->ref();
    {
        ErrorCapture errors;
        file->name.setValue(broken.c_str());
        EXPECT_FALSE(errors.messages.empty());
    }
    // The check asks for at least one child, so it holds whether or not the half-read second cube
    // is kept.
    ASSERT_GE(file->getChildren()->getLength(), 1);
    EXPECT_TRUE((*file->getChildren())[0]->isOfType(SoCube::getClassTypeId()));
    file->unref();
}
