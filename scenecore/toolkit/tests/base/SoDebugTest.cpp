// The debugging aids: cached environment lookups, pointer names, trace
// lines in batches, and quick dumps of nodes and fields.

#include "FieldTestSupport.h"

#include <scenecore/SoDebug.h>

#include <testsupport/ScratchDir.h>
#include <testsupport/StreamCapture.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class SoDebugTest : public FieldTest {};

TEST_F(SoDebugTest, DebugAids) {
    setenv("SCENEFILES_DEBUG_VALUE", "first", 1);
    EXPECT_STREQ(SoDebug::GetEnv("SCENEFILES_DEBUG_VALUE"), "first");
    // The first lookup's answer is kept, so a later change to the environment is not seen and
    // "first" comes back again.
    setenv("SCENEFILES_DEBUG_VALUE", "second", 1);
    EXPECT_STREQ(SoDebug::GetEnv("SCENEFILES_DEBUG_VALUE"), "first");
    unsetenv("SCENEFILES_DEBUG_VALUE");
    EXPECT_EQ(SoDebug::GetEnv("SCENEFILES_DEBUG_UNSET"), nullptr);

    int thing = 0;
    EXPECT_STREQ(SoDebug::PtrName(&thing), "<noName>");
    SoDebug::NamePtr("thing", &thing);
    EXPECT_STREQ(SoDebug::PtrName(&thing), "thing");

    FieldNode* node = held(new FieldNode);
    node->f.setValue(4.0f);
    {
        // One capture spans the three printing calls, so the expected text is their output joined:
        // the placeholder with its spaces while the node has no name, the name once it is set,
        // then the field report, which ends with the whole node in file form.
        testsupport::StreamCapture out(stdout);
        SoDebug::printName(node);
        node->setName("named");
        SoDebug::printName(node);
        SoDebug::writeField(&node->f);
        EXPECT_EQ(out.text(),
                  " not named \nnamed\nField name is: f\nField is part of node:\n"
                  "#Ostrel V2.1 ascii\n\nDEF named FieldNode {\n  f\t4\n}\n");
    }

    testsupport::ScratchDir scratch("scenefiles-debug");
    SoDebug::writeFile(node, scratch.file("debug.ot").c_str());
    EXPECT_EQ(scratch.read("debug.ot"), "#Ostrel V2.1 ascii\n\nDEF named FieldNode {\n  f\t4\n}\n");
    node->setName("");
    node->unref();
}

TEST_F(SoDebugTest, TraceLinesComeInBatches) {
    // The batch length is read once, when the first line is traced.
    setenv("OT_DEBUG_BUFLEN", "3", 1);
    {
        testsupport::StreamCapture err(stderr);
        SoDebug::RTPrintf("a%d", 1);
        SoDebug::RTPrintf("b");
        // Two lines are still short of the batch length of three, so nothing has reached stderr.
        EXPECT_EQ(err.text(), "");
    }
    testsupport::StreamCapture err(stderr);
    // The third line completes the batch and lets out "a1", "b" and "c" joined together, with a
    // single newline at the end. The fourth starts the next batch and stays held.
    SoDebug::RTPrintf("c");
    SoDebug::RTPrintf("d");
    unsetenv("OT_DEBUG_BUFLEN");
    EXPECT_EQ(err.text(), "a1bc\n");
}

}  // namespace
