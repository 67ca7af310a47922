/*
 * Checks the commands that add a wire, set an effect's asset or duration, rename an element and
 * change an asset's URL. The pattern is to build a small document, run a command through the
 * history, and compare the element's state after execution, undo and sometimes redo. Undo must
 * return exact earlier state, such as list positions, default names and raw URL text, and requests
 * that fail or change nothing must leave no step.
 */
#include <framework/KxWire.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGRowList.h>
#include <managers/KxFileMgr.h>
#include <scenecore/SoMFString.h>
#include <selection/KxAddWireCmd.h>
#include <selection/KxAssetSetUrlCmd.h>
#include <selection/KxSetAssetCommand.h>
#include <selection/KxSetEffectDurationCmd.h>
#include <selection/KxSetElementNameCmd.h>

#include <cmdtestsupport/KxCmdTestDoc.h>

#include <string>

namespace {
using Effects = std::vector<KxEffect*>;
using Members = std::vector<KxSelectableElement*>;

class KxElementCmdsTest : public KxCmdTestDoc {
protected:
    // Builds the command without running it, so a test can keep the pointer and ask for its wire
    // after execution, undo and redo.
    KxAddWireCmd* wireCmd(KxEffect* from, KxEffect* to) {
        auto* cmd = new KxAddWireCmd(QbString("Wire"), nullptr);
        cmd->setEventOut(from->getId(), 0);
        cmd->setEventIn(to->getId(), 0);
        return cmd;
    }
    // A null asset leaves the asset id unset, which is how the command is told to empty the slot.
    // Slot 0, the default, holds the primary asset.
    KxSetAssetCommand* setAssetCmd(KxEffect* effect, KxAsset* asset, unsigned long slot = 0) {
        auto* cmd = new KxSetAssetCommand(QbString("SetAsset"), nullptr);
        cmd->setEffectId(effect->getId());
        if (asset != nullptr) cmd->setAssetId(asset->getId());
        cmd->setIndex(slot);
        return cmd;
    }
    // Gives an empty string when the field is missing, holds no values or holds an empty first
    // value. A test that must tell these apart has to check the field's count as well.
    static std::string firstUrl(KxAsset* asset) {
        auto* field = static_cast<SoMFString*>(asset->getPropertyTable().getField(QbString("url")));
        return field != nullptr && field->getNum() > 0 ? (*field)[0].getString() : "";
    }
};

TEST_F(KxElementCmdsTest, AddedWireKeepsItsIdThroughUndoAndRedo) {
    KxTestEffect* from = effect();
    KxTestEffect* to = effect();
    KxAddWireCmd* cmd = wireCmd(from, to);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    KxWire* wire = cmd->getWire();
    ASSERT_NE(wire, nullptr);
    // Saved as a number because undo removes the wire and the command then answers null. Redo has
    // to make the wire under this same number, so that later steps which name it by id still find
    // it.
    const uint32_t number = wire->getId()->getIdNum();
    EXPECT_EQ(from->getOutputWire(0), wire);

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(cmd->getWire(), nullptr);
    EXPECT_TRUE(effects.getAllWires().empty());
    ASSERT_EQ(redo(), QbCmd::Executed);
    ASSERT_NE(cmd->getWire(), nullptr);
    EXPECT_EQ(cmd->getWire()->getId()->getIdNum(), number);

    // The same wire again: nothing to do and no step; a copy has no wire yet.
    std::unique_ptr<QbCmd> copy(cmd->clone());
    EXPECT_EQ(static_cast<KxAddWireCmd*>(copy.get())->getWire(), nullptr);
    // An identical wire already joins these taps, so the command succeeds without recording. The
    // step count and the wire count both stay at one.
    EXPECT_EQ(run(wireCmd(from, to)), QbCmd::ExecutedNoRecord);
    EXPECT_EQ(cmds.getNumExecuted(), 1u);
    EXPECT_EQ(effects.getAllWires().size(), 1u);
}

TEST_F(KxElementCmdsTest, WireToAMissingEffectFails) {
    KxTestEffect* from = effect();
    KxTestEffect* gone = effect();
    // The id is copied first, since deleting the effect frees the object that holds it.
    const KxElementId goneId = *gone->getId();
    effects.deleteEffect(gone, 1);  // destroys and deletes it
    auto* cmd = new KxAddWireCmd(QbString("Wire"), nullptr);
    cmd->setEventOut(from->getId(), 0);
    cmd->setEventIn(&goneId, 0);
    EXPECT_EQ(run(cmd), QbCmd::Failed);
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
}

// The middle of three effects is moved, so its position matters: undo must give {e1, e2, e3},
// whereas simply appending would give {e1, e3, e2}.
TEST_F(KxElementCmdsTest, NewPrimaryAssetUndoPutsTheEffectBackAmongItsAssetsEffects) {
    KxTestLeaf* a = leaf();
    KxTestLeaf* b = leaf();
    new KxLGAssetRow(a);
    new KxLGAssetRow(b);
    KxTestEffect* e1 = effect(a);
    KxTestEffect* e2 = effect(a);
    KxTestEffect* e3 = effect(a);
    ASSERT_EQ(a->getEffectList(), (Effects{e1, e2, e3}));

    ASSERT_EQ(run(setAssetCmd(e2, b)), QbCmd::Executed);
    EXPECT_EQ(e2->getAsset(0), b);
    EXPECT_EQ(a->getEffectList(), (Effects{e1, e3}));
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(e2->getAsset(0), a);
    EXPECT_EQ(a->getEffectList(), (Effects{e1, e2, e3}));
}

// Undo has to place the row relative to a neighbour, not by a stored index. The list starts as x,
// before, e and is changed after the command to before, x; putting e back behind before gives
// before, e, x, while index 2 or the end would give before, x, e.
TEST_F(KxElementCmdsTest, PrimaryAssetUndoPutsTheRowBackInTheGroupsListBehindTheSameElement) {
    KxTestLeaf* x = leaf();
    KxBasicGroupAsset* g = group({x});
    auto* list = new KxLGRowList(g);
    KxTestEffect* before = effect();
    KxTestEffect* e = effect();
    new KxLGEffectRow(before);
    new KxLGEffectRow(e);
    list->addElement(x, KxLGRowList::atEnd);
    list->addElement(before, KxLGRowList::atEnd);
    list->addElement(e, KxLGRowList::atEnd);
    KxTestLeaf* target = leaf();

    ASSERT_EQ(run(setAssetCmd(e, target)), QbCmd::Executed);
    EXPECT_EQ(e->getAsset(0), target);
    // The wiring view shows the effect under its asset now: its row leaves
    // the group's list, and the list changes on.
    list->removeElement(e);
    // A null neighbour moves the row to the front, as the next check confirms.
    list->moveElement(before, nullptr);
    ASSERT_EQ(list->getMembers(), (Members{before, x}));

    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_EQ(e->getAsset(0), nullptr);
    EXPECT_EQ(list->getMembers(), (Members{before, e, x}));
}

// Fills slot 1 and then empties it as two steps. The single undo takes back only the emptying, so
// the path returns, and slot 0 must not be disturbed by either.
TEST_F(KxElementCmdsTest, EmptyingASlotAndUndoRefillsIt) {
    KxTestLeaf* a = leaf();
    KxTestLeaf* path = leaf();
    KxTestEffect* e = effect(a, 2);
    ASSERT_EQ(run(setAssetCmd(e, path, 1)), QbCmd::Executed);
    EXPECT_EQ(e->getAsset(1), path);
    ASSERT_EQ(run(setAssetCmd(e, nullptr, 1)), QbCmd::Executed);
    EXPECT_EQ(e->getAsset(1), nullptr);
    undo();
    EXPECT_EQ(e->getAsset(1), path);
    EXPECT_EQ(e->getAsset(0), a);
}

TEST_F(KxElementCmdsTest, DurationAndNameUndoAndRefreshTheProperties) {
    KxTestLeaf* a = leaf();
    KxTestEffect* e = effect(a);
    auto* duration = new KxSetEffectDurationCmd(QbString("Duration"));
    duration->setEffectId(e->getId());
    duration->setDuration(3.5f);
    ASSERT_EQ(run(duration), QbCmd::Executed);
    EXPECT_FLOAT_EQ(e->duration, 3.5f);
    undo();
    EXPECT_FLOAT_EQ(e->duration, 1.0f);
    // One refresh from the execution and one from the undo; without the second, the properties
    // would go on showing the undone value.
    EXPECT_EQ(properties.refreshed, (Members{e, e}));

    struct Case {
        const char* name;
        KxSelectableElement* element;
    };
    for (const Case& c : {Case{"asset", a}, Case{"effect", e}}) {
        SCOPED_TRACE(c.name);
        // Clears the refreshes left by the duration check or the previous case, so the pair
        // expected below belongs to this rename.
        properties.refreshed.clear();
        c.element->setName(QbString("Old"));
        auto* rename = new KxSetElementNameCmd(QbString("Rename"), nullptr);
        rename->setElementId(c.element->getId());
        rename->setName(QbString("New"));
        ASSERT_EQ(run(rename), QbCmd::Executed);
        EXPECT_TRUE(c.element->getName() == QbString("New"));
        undo();
        EXPECT_TRUE(c.element->getName() == QbString("Old"));
        EXPECT_EQ(properties.refreshed, (Members{c.element, c.element}));
    }

    // A default name comes back as the default, not as a name of its own.
    a->setName(QbString());
    // Guards the check after undo, which would mean nothing if the name had not been a default one
    // to begin with.
    ASSERT_TRUE(a->isDefaultName());
    auto* renameDefault = new KxSetElementNameCmd(QbString("Rename"), nullptr);
    renameDefault->setElementId(a->getId());
    renameDefault->setName(QbString("New"));
    ASSERT_EQ(run(renameDefault), QbCmd::Executed);
    undo();
    // Writing the old displayed text back as a name would look the same to the user but fail here,
    // since the asset would then own that name.
    EXPECT_TRUE(a->isDefaultName());

    // A wire is neither: nothing renamed, no step.
    KxWire* wire =
        effects.createWire(e->getId(), 0, effect()->getId(), 0, &KxElementId::mygInvalidID);
    ASSERT_NE(wire, nullptr);
    auto* rename = new KxSetElementNameCmd(QbString("Rename"), nullptr);
    rename->setElementId(wire->getId());
    rename->setName(QbString("New"));
    // Compared with the count before the attempt, so the check does not depend on what the earlier
    // steps left in the history.
    const uint32_t steps = cmds.getNumExecuted();
    EXPECT_EQ(run(rename), QbCmd::Failed);
    EXPECT_EQ(cmds.getNumExecuted(), steps);
}

TEST_F(KxElementCmdsTest, UrlChangeUndoesToTheOldFileAndARefusalLeavesNoStep) {
    KxTestUrlAsset* image = urlAsset();
    const std::string oldPath = scratch.file("old.png");
    const std::string newPath = scratch.file("new.png");
    // Set directly on the asset, not by a command, so the old file is the starting state and adds
    // no undo step.
    ASSERT_EQ(image->setUrl(QbString(oldPath.c_str()), &meta), 1);
    auto setUrl = [&](const std::string& path) {
        auto* cmd = new KxAssetSetUrlCmd(QbString("Url"), nullptr);
        cmd->setAssetId(image->getId());
        cmd->setUrl(QbString(path.c_str()));
        return run(cmd);
    };
    ASSERT_EQ(setUrl(newPath), QbCmd::Executed);
    std::string path;
    // The field stores a URL while the test holds a file path, so it is converted back before
    // comparing.
    ASSERT_TRUE(KxFileMgr::convertUrlToDos(firstUrl(image), path));
    EXPECT_EQ(path, newPath);
    ASSERT_EQ(undo(), QbCmd::Unexecuted);
    ASSERT_TRUE(KxFileMgr::convertUrlToDos(firstUrl(image), path));
    EXPECT_EQ(path, oldPath);

    // From here the asset turns down a new URL. The command must report that as a failure and
    // leave the old file in the field; the count is zero because the first change was already
    // undone.
    image->refuse = true;
    EXPECT_EQ(setUrl(newPath), QbCmd::Failed);
    EXPECT_EQ(cmds.getNumExecuted(), 0u);
    ASSERT_TRUE(KxFileMgr::convertUrlToDos(firstUrl(image), path));
    EXPECT_EQ(path, oldPath);
}
}  // namespace

// The asset takes local paths only; undo must still give back the old URL
// exactly, whatever it was.
TEST_F(KxElementCmdsTest, UrlUndoRestoresTheOldUrlExactly) {
    const std::string newPath = scratch.file("new.png");
    // A web address, a file URL with an escaped slash, and an empty string. Converting to a path
    // and back would lose the first and could change %2F in the second, so undo has to restore the
    // stored text itself.
    for (const char* old : {"http://example.com/pics/a.png", "file:///pics/a%2Fb.png", ""}) {
        SCOPED_TRACE(old);
        KxTestUrlAsset* image = urlAsset();
        auto* field = static_cast<SoMFString*>(image->getPropertyTable().getField(QbString("url")));
        ASSERT_NE(field, nullptr);
        // Written straight into the field because the asset's own setter would not take these
        // values.
        field->set1Value(0, SbString(old));
        auto* cmd = new KxAssetSetUrlCmd(QbString("Url"), nullptr);
        cmd->setAssetId(image->getId());
        cmd->setUrl(QbString(newPath.c_str()));
        ASSERT_EQ(run(cmd), QbCmd::Executed);
        // The second round shows that redo keeps the saved old URL; if redo captured state
        // wrongly, the next undo would bring back the wrong text.
        for (int round = 0; round < 2; ++round) {
            ASSERT_EQ(undo(), QbCmd::Unexecuted);
            EXPECT_EQ(firstUrl(image), old);
            // Needed for the empty case: firstUrl gives the same answer for a field with no
            // values, but undo must leave one empty value.
            EXPECT_EQ(field->getNum(), 1);
            ASSERT_EQ(redo(), QbCmd::Executed);
            std::string path;
            ASSERT_TRUE(KxFileMgr::convertUrlToDos(firstUrl(image), path));
            EXPECT_EQ(path, newPath);
        }
    }
}
