#include "ShellFixture.h"

#include <app/KxStartupTasks.h>
#include <basics/QbTaskRegistrar.h>
#include <managers/KxAppDefaultMgr.h>
#include <scenecore/SoDB.h>
#include <testsupport/ScratchDir.h>

#include <cstdlib>
#include <string>

namespace {

using KxStartupTasksTest = ShellFixture;

std::string kxDefaultSeenByLaterTask;
void kxRecordDefaultModule() { kxDefaultSeenByLaterTask = kxUtf8(KxResourceMgr::GetDefault()); }

TEST_F(KxStartupTasksTest, TasksRunByPriorityAndSetFactoryValues) {
    QbTaskRegistrar tasks;
    // A priority-11 task sees the resource module made default at 10.
    tasks.registerTask(QbString("ProbeDefaultModule"), 11, QB_TASK_STARTUP, &kxRecordDefaultModule);
    // Registering a name again replaces the earlier task.
    tasks.registerTask(QbString("FuncSetDocumentDefaults"), 11, QB_TASK_STARTUP,
                       &FuncSetDocumentDefaults);
    kxDefaultSeenByLaterTask.clear();
    tasks.runTasks(QB_TASK_STARTUP);
    tasks.unregisterTask(QbString("ProbeDefaultModule"));
    EXPECT_EQ(kxDefaultSeenByLaterTask, "tarnel");

    KxAppDefaultMgr defaults;
    struct Case {
        const char* name;
        long value;
    };
    for (const Case& c :
         {Case{"Document Compressed", 1}, Case{"Document Width", 200}, Case{"Document Height", 150},
          Case{"Document Fallback Option", 0}, Case{"First Time", 1}, Case{"PI Visible", 1},
          Case{"AI Visible", 0}, Case{"ogl acceleration", 0}}) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(defaults.isMember(QbString(c.name)));
        EXPECT_EQ(defaults.getIntValue(QbString(c.name)), c.value);
    }
}

TEST_F(KxStartupTasksTest, HeadersOfEveryVersionAreRegistered) {
    KxAppImplementation::registerHeaders();
    EXPECT_STREQ(app.getFileHeader(1), "#VRML V2.0 utf8 Nimbra Velora");
    EXPECT_STREQ(app.getFileHeader(0), "#VRML V2.0 utf8 Nimbra Velora v25");
    for (const char* header :
         {"#VRML V2.0 utf8 Nimbra Vel Ora v1", "#VRML V2.0 utf8 Nimbra Vel Ora v5",
          "#VRML V2.0 utf8 Nimbra Velora v6", "#VRML V2.0 utf8 Nimbra Velora v25"}) {
        SCOPED_TRACE(header);
        EXPECT_TRUE(SoDB::isValidHeader(header));
    }
    EXPECT_FALSE(SoDB::isValidHeader("#VRML V2.0 utf8 Nimbra Velora v26"));
    EXPECT_FALSE(SoDB::isValidHeader("#VRML V2.0 utf8 Nimbra Vel Ora v6"));
}

TEST_F(KxStartupTasksTest, MissingDataFoldersEndStartUp) {
    struct Case {
        const char* name;
        bool protos, palettes;
        int message;
    };
    for (const Case& c :
         {Case{"no palettes", true, false, 32}, Case{"no protos", false, true, 33}}) {
        SCOPED_TRACE(c.name);
        testsupport::ScratchDir data{"velora-data"};
        if (c.protos) data.write("protos/README", "x");
        if (c.palettes) data.write("palettes/README", "x");
        setenv("TARNEL_DATA_DIR", data.path().c_str(), 1);
        KxAppImplementation started{std::string(NIMBRA_BIN_DIR) + "/velora"};
        harness.prompts().clear();
        expectMessage(c.message);
        EXPECT_FALSE(started.initInstance());
        unsetenv("TARNEL_DATA_DIR");
        EXPECT_EQ(shownMessages(), std::vector<std::string>{std::to_string(c.message)});
    }
    KxAppImplementation started{std::string(NIMBRA_BIN_DIR) + "/velora"};
    harness.prompts().clear();
    EXPECT_TRUE(started.initInstance());
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(KxStartupTasksTest, ConsoleLogTakesStatusLines) {
    testsupport::ScratchDir dir{"velora-console"};
    const std::string log = dir.file("console.log");
    setenv("TARNEL_CONSOLE", "1", 1);
    setenv("TARNEL_CONSOLE_LOG", log.c_str(), 1);
    app.openConsole();
    unsetenv("TARNEL_CONSOLE");
    unsetenv("TARNEL_CONSOLE_LOG");
    app.setStatusText(0, "Ready");
    EXPECT_EQ(dir.read("console.log"), "Status Bar: Ready\n");
}

}  // namespace
