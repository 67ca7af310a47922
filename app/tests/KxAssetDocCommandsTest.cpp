// Undo and redo items: their text names the step and they are enabled only
// when there is one.

#include "ShellFixture.h"

#include <app/KxDoc.h>
#include <managers/KxCmd.h>
#include <managers/KxCmdMgr.h>

namespace {

class AssetDocFakeStep : public KxCmd {
public:
    explicit AssetDocFakeStep(KxMetaMgr* meta, int* counter)
        : KxCmd(QbString("AssetDocFakeStep"), meta), value(counter) {
        setLocalName(QbString("tarnel"), 61474);
    }
    QbCmd* clone() const override { return new AssetDocFakeStep(*this); }
    Result doExecute() override {
        ++*value;
        return Executed;
    }
    Result doUnexecute() override {
        --*value;
        return Unexecuted;
    }
    int* value;
};

class KxAssetDocCommandsTest : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        ASSERT_TRUE(KxResourceMgr::Register(QbString("tarnel")));
        doc = app.newDocument();
        ASSERT_NE(doc, nullptr);
    }
    void TearDown() override {
        while (!app.getDocuments().empty()) app.closeDocument(app.getDocuments().front().get());
        ShellFixture::TearDown();
    }
    plat::ui::CommandState state(int id) {
        plat::ui::CommandState s(id);
        doc->commands().update(s);
        return s;
    }
    KxDoc* doc = nullptr;
};

TEST_F(KxAssetDocCommandsTest, UndoAndRedoNameTheStepAndRunIt) {
    EXPECT_FALSE(state(57643).enabled());
    EXPECT_EQ(state(57643).text(), "Can't Undo");
    EXPECT_EQ(state(57644).text(), "Can't Redo");

    int value = 0;
    ASSERT_EQ(KxCmdMgr::executeFor(doc->getMetaMgr(), new AssetDocFakeStep(nullptr, &value)),
              QbCmd::Executed);
    EXPECT_TRUE(state(57643).enabled());
    EXPECT_EQ(state(57643).text(), "&Undo Duplicate\tCtrl+Z");
    EXPECT_FALSE(state(57644).enabled());

    ASSERT_TRUE(doc->commands().run(57643));
    EXPECT_EQ(value, 0);
    EXPECT_EQ(state(57644).text(), "&Redo Duplicate\tCtrl+Y");
    ASSERT_TRUE(doc->commands().run(57644));
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(state(57644).enabled());
}

}  // namespace
