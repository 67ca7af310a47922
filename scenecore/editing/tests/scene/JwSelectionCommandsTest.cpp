/*
 * Runs the selection commands through the command manager, by text or as prepared objects, and
 * checks the undo status, the resulting selection and the logged message. The tests build a small
 * scene under root, obtain a command from make, fill its fields and pass it to execute. Selections
 * that a test needs beforehand are set on the scene inside inCommand, which gives them an undo
 * step of their own. Refused commands are expected to report FAILED with a message, and selection
 * changes to report UNDOABLE_CLEAN.
 */
#include <scenecore/JwSelectionCommands.h>
#include <scenecore/JwSelector.h>
#include <scenecore/ZvMFNode.h>
#include <scenecore/ZvShape.h>

#include "SceneTestSupport.h"

namespace {

class JwSelectionCommandsTest : public SceneTest {
protected:
    // A command made by name, with its fields set by the test.
    template <class Command>
    Command* make(const char* name) {
        // The cast is unchecked, so Command has to be the class the manager creates for this name
        // or a base of it, as JwCommand is for the four walking commands below.
        auto* command = static_cast<Command*>(manager()->createCommand(name));
        EXPECT_NE(command, nullptr);
        // This reference is never given back in the test bodies, so a command can be run again or
        // questioned after execute returns.
        command->ref();
        commands.push_back(command);
        return command;
    }
};

TEST_F(JwSelectionCommandsTest, PickIsAdditiveWithEitherKeyAndUnchangedPicksAreNotSaved) {
    ChainObject* object = addObject(root);
    SoPath* path = pathOf({root, object->getNode()});
    path->ref();
    struct Row {
        int shift;
        int control;
        // The second click on the selected object: additive deselects.
        int selectedAfter;
    };
    for (const Row& row : {Row{FALSE, FALSE, 1}, Row{TRUE, FALSE, 0}, Row{FALSE, TRUE, 0}}) {
        SCOPED_TRACE(row.shift * 2 + row.control);
        // Puts every row in the same state, whatever the undo of the row before left: the object
        // is the only selection.
        inCommand([&] { scene->selectOnly(select(object)); });
        auto* pick = make<JwPickCommand>("pick");
        pick->pickPath.setValue(path);
        pick->shiftDown.setValue(row.shift);
        pick->controlDown.setValue(row.control);
        const JwCommand::UndoStatus status = manager()->execute(pick, TRUE);
        EXPECT_EQ(scene->getNumSelections(), row.selectedAfter);
        // A plain click on the only selection changes nothing, so the command is not saved and the
        // undo below reaches the selectOnly step instead. Example: row one ends with 0 selections,
        // the two additive rows with 1.
        EXPECT_EQ(status,
                  row.selectedAfter ? JwCommand::NOTHING_TO_UNDO : JwCommand::UNDOABLE_CLEAN);
        // Selecting can be undone but does not count as a change to the scene's content.
        EXPECT_FALSE(scene->isDirty());
        // One undo takes back the pick when it was saved, else the
        // selecting before it.
        scene->getUndoBuffer()->undo(1);
        EXPECT_EQ(scene->getNumSelections(), row.selectedAfter ? 0 : 1);
    }
    path->unref();
}

TEST_F(JwSelectionCommandsTest, SelectionPolicyFromTextAndItsCheck) {
    // The text form carries the command name and its field value together, so no command object is
    // needed here.
    EXPECT_EQ(manager()->execute("selectionPolicy LOWEST"), JwCommand::UNDOABLE_CLEAN);
    EXPECT_EQ(JwManagerManager::getSceneManager()->getSelectionPolicy(),
              JwSceneManager::SELECT_LOWEST);
    auto* highest = make<JwSelectionPolicyCommand>("selectionPolicy");
    // isChecked compares the command's own policy field with the policy now in force, not whether
    // this command has run: it turns true as soon as the field says LOWEST.
    EXPECT_FALSE(highest->isChecked());
    highest->policy.setValue(JwSelectionPolicyCommand::LOWEST);
    EXPECT_TRUE(highest->isChecked());
}

TEST_F(JwSelectionCommandsTest, SelectNodeChecksItsPathAndAddition) {
    ChainObject* object = addObject(root);
    // A plain group without an object, so a path to it is well formed but ends at something that
    // cannot be selected.
    auto* bare = new ZvGroup;
    root->addChild(bare);
    auto* select = make<JwSelectCommand>("selectNode");
    // The same command object is run three times, with no path, a bad one and a good one, so a
    // failure must not stop it from working later.
    EXPECT_EQ(manager()->execute(select, TRUE), JwCommand::FAILED);
    EXPECT_TRUE(log.contains("NULL selection path"));
    SoPath* bad = pathOf({root, bare});
    bad->ref();
    select->selectionPath.setValue(bad);
    EXPECT_EQ(manager()->execute(select, TRUE), JwCommand::FAILED);
    EXPECT_TRUE(log.contains("Tail of selection path is not selectable"));

    SoPath* good = pathOf({root, object->getNode()});
    good->ref();
    select->selectionPath.setValue(good);
    EXPECT_EQ(manager()->execute(select, TRUE), JwCommand::UNDOABLE_CLEAN);
    EXPECT_EQ(scene->getNumSelections(), 1);
    // An addition the scene refuses changes nothing.
    scene->setAddSelectionCallback([](void*, JwScene*, JwSelection*) { return FALSE; }, nullptr);
    auto* also = make<JwSelectCommand>("selectNode");
    also->selectionPath.setValue(good);
    also->isAddition.setValue(TRUE);
    // The refusal is not an error: the path passes both checks above, so the status is not FAILED.
    EXPECT_EQ(manager()->execute(also, TRUE), JwCommand::NOTHING_TO_UNDO);
    bad->unref();
    good->unref();
}

TEST_F(JwSelectionCommandsTest, SubselectNodeRefusesWhatItCannotHold) {
    ChainObject* object = addObject(root);
    auto* group = static_cast<ZvBaseGroup*>(object->getNode());
    auto* shape = new ZvShape;
    group->addChild(shape);
    group->addChild(new ZvGroup);
    SoPath* path = pathOf({root, group});
    path->ref();
    struct Row {
        const char* field;
        int index;
        const char* message;  // null: it succeeds
    };
    // The group's children are the shape at 0 and the plain group at 1, so index 2 is the first
    // one past the end. An index of -1 means not set, which suits a single-node field but not a
    // list of nodes.
    for (const Row& row : {
             Row{"", -1, "Neither the fieldName nor the index is set"},
             Row{"nothing", 0, "The subselection field could not be found"},
             // Fields that hold no nodes cannot hold a sub-selection.
             Row{"bboxSize", -1, "The subselection field could not be found"},
             Row{"geometry", 3, "Cannot subselect an SField with a specified index"},
             Row{"children", 2, "Cannot subselect an MField with an invalid index"},
             Row{"children", -1, "Cannot subselect an MField with an invalid index"},
             Row{"children", 1, nullptr},
         }) {
        SCOPED_TRACE(row.field + std::string(" ") + std::to_string(row.index));
        // Two messages are expected by more than one row; without clearing, an earlier row's
        // message could satisfy a later check.
        log.messages.clear();
        auto* sub = make<JwSubselectCommand>("subselectNode");
        sub->selectionPath.setValue(path);
        sub->fieldName.setValue(row.field);
        sub->index.setValue(row.index);
        const JwCommand::UndoStatus status = manager()->execute(sub, TRUE);
        if (row.message != nullptr) {
            EXPECT_EQ(status, JwCommand::FAILED);
            EXPECT_TRUE(log.contains(row.message));
        } else {
            EXPECT_EQ(status, JwCommand::UNDOABLE_CLEAN);
            int index = -1;
            EXPECT_EQ(scene->getMasterSelection()->getSubselectionMFNodeField(index),
                      group->getChildrenField());
            EXPECT_EQ(index, 1);
            EXPECT_TRUE(scene->getSelector()->isMaster(JwSelector::HAS_SUBSELECTION_FIELD));
        }
    }
    // The tail's own field is found before those below it.
    auto* sub = make<JwSubselectCommand>("subselectNode");
    sub->selectionPath.setValue(path);
    sub->fieldName.setValue("children");
    // The field lookup needs only a selection, so it is tested without running the command.
    auto* selection = new JwSelection(path);
    selection->ref();
    EXPECT_EQ(sub->getSubSelectionField(selection), group->getChildrenField());
    sub->fieldName.setValue("geometry");
    EXPECT_EQ(sub->getSubSelectionField(selection), shape->getField("geometry"));
    selection->unref();
    path->unref();
}

TEST_F(JwSelectionCommandsTest, DeselectNodeMatchesByTailAndNavigationChecks) {
    ChainObject* object = addObject(root);
    inCommand([&] { scene->selectOnly(select(object)); });
    // Another path to the same node: only the tail counts.
    auto* other = new ZvGroup;
    other->ref();
    other->addChild(object->getNode());
    SoPath* elsewhere = pathOf({other, object->getNode()});
    elsewhere->ref();
    auto* deselect = make<JwDeselectCommand>("deselectNode");
    deselect->selectionPath.setValue(elsewhere);
    EXPECT_EQ(manager()->execute(deselect, TRUE), JwCommand::UNDOABLE_CLEAN);
    EXPECT_EQ(scene->getNumSelections(), 0);
    // The first run removed the only selection, so the same path now matches nothing.
    EXPECT_EQ(manager()->execute(deselect, TRUE), JwCommand::FAILED);
    EXPECT_TRUE(log.contains("Path does not correspond to a current selection"));

    inCommand([&] { scene->selectOnly(select(object)); });
    struct Row {
        const char* name;
        const char* message;
    };
    // The object is alone at the top level and has no child objects, so there is nowhere to walk.
    // The command must both report itself insensitive and fail when run anyway.
    for (const Row& row :
         {Row{"selectParent", "Cannot select parent of master selection"},
          Row{"selectChild", "Cannot select child of master selection"},
          Row{"selectPrevSibling", "Cannot select previous sibling of master selection"},
          Row{"selectNextSibling", "Cannot select next sibling of master selection"}}) {
        SCOPED_TRACE(row.name);
        auto* command = make<JwCommand>(row.name);
        EXPECT_FALSE(command->isSensitive());
        EXPECT_EQ(manager()->execute(command, TRUE), JwCommand::FAILED);
        EXPECT_TRUE(log.contains(row.message));
    }
    auto* all = make<JwSelectAllCommand>("selectAll");
    EXPECT_TRUE(all->isSensitive());
    // The only object is still selected at this point, yet selecting everything counts as an
    // undoable step.
    EXPECT_EQ(manager()->execute(all, TRUE), JwCommand::UNDOABLE_CLEAN);
    auto* none = make<JwDeselectAllCommand>("deselectAll");
    EXPECT_EQ(manager()->execute(none, TRUE), JwCommand::UNDOABLE_CLEAN);
    EXPECT_FALSE(none->isSensitive());
    elsewhere->unref();
    other->unref();
}

}  // namespace
