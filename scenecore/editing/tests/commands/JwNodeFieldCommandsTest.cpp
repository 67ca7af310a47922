/*
 * Edits named nodes through text commands that set, insert and remove field values, name nodes and
 * make or remove routes, then checks the log, the field text, the dirty flag and undo. SetUp reads
 * a small VRML scene and keeps its nodes by the names they were read with, so valueOf finds the
 * same node after a command has renamed or copied it. A refused command has to leave the scene
 * untouched and clean. An accepted one has to be reversible in one undo step, so the rows of a
 * table can share one scene.
 */
#include <scenecore/JwI18N.h>
#include <scenecore/JwNameManager.h>
#include <scenecore/JwNodeFieldCommands.h>
#include <scenecore/SoInput.h>
#include <scenecore/ZvFileContext.h>

#include "../scene/SceneTestSupport.h"

namespace {

class JwNodeFieldCommandsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        const std::string text =
            "#VRML V2.0 utf8\n"
            "DEF T TimeSensor {} DEF P PositionInterpolator { key [0 1] keyValue [0 0 0, 1 1 1] }\n"
            "DEF S Transform { translation 1 2 3 }\n"
            "DEF X Shape { geometry DEF TX Text { string [\"a\" \"b\"] length [1 2] } }\n"
            "DEF BAD Shape { geometry DEF TB Text { length [1] } }\n"
            "DEF W WorldInfo { title \"old\" }\n";
        SoInput in;
        in.setBuffer(text.data(), text.size());
        SoNodeList nodes;
        // Stops SetUp if the text does not read, because the loops below would otherwise work with
        // missing nodes.
        ASSERT_EQ(ZvDB::readAll(&in, &context, nodes), 1);
        for (int i = 0; i < nodes.getLength(); ++i) root->addChild(static_cast<ZvNode*>(nodes[i]));
        // Reading checks nodes: the invalid one is made here.
        for (const char* name : {"T", "P", "S", "TX", "TB", "W"})
            named[name] = SoNode::getByName(name);
        // Makes TB invalid from the start. The test of accepted edits needs such a node to show
        // that a further bad value, -5, is let through where the valid TX refuses -3.
        named["TB"]->getField("length")->set("-1");
    }
    // Found by the names read: a copy kept for undo may carry the name too.
    std::string valueOf(const char* node, const char* name) {
        SoNode* found = named[node];
        SoField* field = found != nullptr ? found->getField(name) : nullptr;
        if (field == nullptr) return "<none>";
        SbString text;
        // Gives the value as it would stand in a file: strings in quotes, and several values in
        // brackets with commas, such as "[ 1, 7 ]", but a single one bare, such as "2". The
        // expected texts in the tables follow this form.
        field->get(text);
        return text.getString();
    }
    static std::string text(unsigned int id) { return JwI18N::getString(id); }
    // The messages of the last command, joined.
    std::string messages() const {
        std::string all;
        for (const MessageLog::Message& m : log.messages) all += m.text + "\n";
        return all;
    }

    ZvFileContext context;
    // Plain pointers without a reference: the nodes stay alive because they hang below root,
    // directly or, like TX and TB, through the geometry field of a Shape.
    std::map<std::string, SoNode*> named;
};

TEST_F(JwNodeFieldCommandsTest, RefusedCommandTextNamesTheReasonAndChangesNothing) {
    // One command that must fail, the message text it must give by its id, and the field whose
    // value must stay as it was.
    struct Row {
        const char* command;
        unsigned int textId;
        const char* extra;  // more of the message, or null
        const char* node;
        const char* field;
    };
    // P starts with two keys and two key values. Index 2 is therefore past the end for removing or
    // setting a key, and inserting or removing one key leaves 3 or 1 keys against 2 key values,
    // which is the reported mismatch. TX has lengths 1 and 2, so one negative entry is enough to
    // make it invalid.
    const Row rows[] = {
        // The name is checked before the path.
        {"nameNode -nodePath EMPTY -nodeName 1abc", 180, nullptr, "T", "enabled"},
        {"nameNode -nodePath T -nodeName \"a b\"", 180, nullptr, "T", "enabled"},
        {"nameNode -nodePath EMPTY -nodeName fine", 181, nullptr, "T", "enabled"},
        {"createRoute -fromNodePath EMPTY -toNodePath EMPTY -fromFieldName a -toFieldName b", 184,
         nullptr, "S", "translation"},
        {"createRoute -fromNodePath T -toNodePath P -fromFieldName fraction_changed "
         "-toFieldName nothing",
         185, nullptr, "S", "translation"},
        {"setFieldValue -nodePath S -fieldName nothing -value 1", 182, nullptr, "S", "translation"},
        {"setIndexedFieldValue -nodePath S -fieldName translation -index 0 -indexedValue 1", 183,
         nullptr, "S", "translation"},
        {"removeFieldValue -nodePath P -fieldName key -index -1", 189, nullptr, "P", "key"},
        {"removeFieldValue -nodePath P -fieldName key -index 2", 189, nullptr, "P", "key"},
        {"setIndexedFieldValue -nodePath P -fieldName key -index 2 -indexedValue 3", 189, nullptr,
         "P", "key"},
        {"insertFieldValue -nodePath P -fieldName key -index -1 -indexedValue 3", 189, nullptr, "P",
         "key"},
        {"insertFieldValue -nodePath P -fieldName key -index 1000000 -indexedValue 3", 189, nullptr,
         "P", "key"},
        // A value the field cannot read.
        {"setFieldValue -nodePath S -fieldName translation -value abc", 186, " [", "S",
         "translation"},
        {"insertFieldValue -nodePath P -fieldName key -index 0 -indexedValue abc", 187, " [", "P",
         "key"},
        // Values that make a valid node invalid, with the problems.
        {"setFieldValue -nodePath TX -fieldName length -value \"[1 -2]\"", 186,
         " [length value is negative ]", "TX", "length"},
        {"setIndexedFieldValue -nodePath TX -fieldName length -index 0 -indexedValue -3", 186,
         " [length value is negative ]", "TX", "length"},
        {"insertFieldValue -nodePath P -fieldName key -index 1 -indexedValue 0.5", 187,
         " [different number of keys and key values ]", "P", "key"},
        {"removeFieldValue -nodePath P -fieldName key -index 0", 188,
         " [different number of keys and key values ]", "P", "key"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        log.messages.clear();
        // Read before the command runs and not written into the table, so the check holds whatever
        // form the field's text takes.
        const std::string before = valueOf(row.node, row.field);
        EXPECT_EQ(manager()->execute(row.command), JwCommand::FAILED);
        // The problem list follows the text directly, so text 186 with " [length value is negative
        // ]" must appear as one unbroken piece. For an unreadable value just " [" is required,
        // since the rest is the reader's own wording.
        std::string expected = text(row.textId);
        if (row.extra != nullptr) expected += row.extra;
        EXPECT_NE(messages().find(expected), std::string::npos) << messages();
        EXPECT_EQ(valueOf(row.node, row.field), before);
        // The nameNode rows could rename T without changing its enabled field, so the name is
        // compared separately.
        EXPECT_EQ(named["T"]->getName(), SbName("T"));
        EXPECT_FALSE(scene->isDirty());
    }
    // An identical source and destination are refused in the scene's words.
    log.messages.clear();
    // Both ends name the same field of the same node. The path and field checks pass, and the
    // refusal comes from the attempt to add the route.
    EXPECT_EQ(manager()->execute("createRoute -fromNodePath S -toNodePath S -fromFieldName "
                                 "translation -toFieldName translation"),
              JwCommand::FAILED);
    EXPECT_NE(messages().find("Identical fields"), std::string::npos) << messages();
}

// The rows depend on undo: each one is taken back before the next runs. TX's length is [1 2] again
// for the insertion at index 2, which equals the number of values and so appends.
TEST_F(JwNodeFieldCommandsTest, EachEditIsOneUndoStep) {
    struct Row {
        const char* command;
        const char* node;
        const char* field;
        const char* after;
    };
    // With -keepNodeConsistent the new key 0.5 lies halfway between keys 0 and 1, so the
    // interpolator gains the key value 0.5 0.5 0.5, halfway between 0 0 0 and 1 1 1. Without the
    // option the same insertion is refused, as the table of refusals shows.
    const Row rows[] = {
        {"setFieldValue -nodePath S -fieldName translation -value \"4 5 6\"", "S", "translation",
         "4 5 6"},
        // A string field takes the text as it stands.
        {"setFieldValue -nodePath W -fieldName title -value \"a \\\"b\\\"\"", "W", "title",
         "\"a \\\"b\\\"\""},
        {"setIndexedFieldValue -nodePath TX -fieldName length -index 1 -indexedValue 7", "TX",
         "length", "[ 1, 7 ]"},
        {"setIndexedFieldValue -nodePath TX -fieldName string -index 0 -indexedValue \"x y\"", "TX",
         "string", "[ \"x y\", \"b\" ]"},
        {"insertFieldValue -nodePath TX -fieldName length -index 2 -indexedValue 3", "TX", "length",
         "[ 1, 2, 3 ]"},
        {"removeFieldValue -nodePath TX -fieldName length -index 0", "TX", "length", "2"},
        // The interpolator keeps its key values in step, so the insertion
        // checks out.
        {"insertFieldValue -nodePath P -fieldName key -index 1 -indexedValue 0.5 "
         "-keepNodeConsistent TRUE",
         "P", "keyValue", "[ 0 0 0, 0.5 0.5 0.5, 1 1 1 ]"},
        // An already invalid node is never blocked.
        {"setIndexedFieldValue -nodePath TB -fieldName length -index 0 -indexedValue -5", "TB",
         "length", "-5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        log.messages.clear();
        const std::string before = valueOf(row.node, row.field);
        // ASSERT, because undoing after a failed command would take back something else or nothing
        // and confuse the later rows.
        ASSERT_EQ(manager()->execute(row.command), JwCommand::UNDOABLE) << messages();
        EXPECT_EQ(valueOf(row.node, row.field), row.after);
        EXPECT_TRUE(scene->isDirty());
        scene->getUndoBuffer()->undo(1);
        EXPECT_EQ(valueOf(row.node, row.field), before);
    }
}

TEST_F(JwNodeFieldCommandsTest, NamingAndRoutesUndo) {
    ZvNode* sensor = static_cast<ZvNode*>(named["T"]);
    ASSERT_EQ(manager()->execute("nameNode -nodePath T -nodeName Clock"), JwCommand::UNDOABLE);
    EXPECT_EQ(sensor->getName(), SbName("Clock"));
    // The path is looked up by the current name, so the second command has to say Clock; T no
    // longer finds the sensor.
    ASSERT_EQ(manager()->execute("nameNode -nodePath Clock -nodeName \"\""), JwCommand::UNDOABLE);
    EXPECT_EQ(sensor->getName(), SbName(""));
    // Two namings made two steps, and undoing both brings back the name that was read.
    scene->getUndoBuffer()->undo(2);
    EXPECT_EQ(sensor->getName(), SbName("T"));

    SoField* fraction = sensor->getField("fraction_changed");
    SoField* setFraction = named["P"]->getField("set_fraction");
    const char* route =
        " -fromNodePath T -toNodePath P -fromFieldName fraction_changed -toFieldName set_fraction";
    // Removing a route that is not there passes the check.
    EXPECT_NE(manager()->execute((std::string("removeRoute") + route).c_str()), JwCommand::FAILED);
    EXPECT_FALSE(setFraction->isConnectedFromField());
    ASSERT_EQ(manager()->execute((std::string("createRoute") + route).c_str()),
              JwCommand::UNDOABLE);
    SoField* source = nullptr;
    // getConnectedField hands back the source through its argument, so the test can tell that the
    // route starts at fraction_changed and not merely that some route exists.
    ASSERT_TRUE(setFraction->getConnectedField(source));
    EXPECT_EQ(source, fraction);
    ASSERT_EQ(manager()->execute((std::string("removeRoute") + route).c_str()),
              JwCommand::UNDOABLE);
    EXPECT_FALSE(setFraction->isConnectedFromField());
    // Steps come back newest first: this undoes the removal and restores the route, and the next
    // undo takes back its creation.
    scene->getUndoBuffer()->undo(1);
    EXPECT_TRUE(setFraction->isConnectedFromField());
    scene->getUndoBuffer()->undo(1);
    EXPECT_FALSE(setFraction->isConnectedFromField());
}

// Calls execute() on the command itself and so skips the check the manager makes first. The
// command has to notice the unreadable value on its own.
TEST_F(JwNodeFieldCommandsTest, ExecuteWithoutVerificationFailsOnUnreadableValue) {
    auto* command = static_cast<JwSetFieldValueCommand*>(manager()->createCommand("setFieldValue"));
    ASSERT_NE(command, nullptr);
    command->ref();
    command->nodePath.setValue(JwNameManager::getPathFromName("S"));
    command->fieldName.setValue("translation");
    // Two numbers read well before "zz" fails. The field must still hold 1 2 3 afterwards and not
    // a mixture of old and new components.
    command->value.setValue("1 2 zz");
    EXPECT_EQ(command->execute(), JwCommand::FAILED);
    EXPECT_EQ(valueOf("S", "translation"), "1 2 3");
    EXPECT_FALSE(scene->isDirty());
    command->unref();
}

// The base classes have names like the real commands, but asking for them by name yields null
// instead of a command that could not run.
TEST_F(JwNodeFieldCommandsTest, AbstractBasesCannotBeMadeFromText) {
    for (const char* name : {"routeCommand", "fieldValueCommand"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(manager()->createCommand(name), nullptr);
    }
    auto* command = manager()->createCommand("setFieldValue");
    ASSERT_NE(command, nullptr);
    // Holds the new command while its name is read and lets the unref below dispose of it.
    command->ref();
    EXPECT_EQ(command->getUndoName(), JwCommandManager::fromUtf8(text(153).c_str()));
    command->unref();
}

}  // namespace
