/*
 * Copies effects to VRML files and pastes their settings onto a selected effect, then reads the
 * target's property table to see what arrived. A test builds effects with made(), changes some
 * properties, writes them with copyOf(), and runs the command from paste() on the selection. The
 * effects come in an eased and a damped kind, so that settings also have to cross between easing
 * and damping. Their parts share one static proto, which SetUp loads before an effect is built and
 * TearDown releases after the document has let go of its elements.
 */
#include <app/KxAppearanceClipboard.h>
#include <app/KxPastePropertiesCmd.h>

#include <cmdtestsupport/KxCmdTestDoc.h>
#include <ease/KxEaseSubEffect.h>
#include <framework/KxEffectPolicy.h>
#include <framework/KxProtoFile.h>
#include <framework/KxSubEffect.h>
#include <framework/KxWire.h>
#include <gtest/gtest.h>
#include <managers/KxCopyDoc.h>
#include <managers/KxFileMgr.h>
#include <masterclock/KxMasterClock.h>
#include <masterclock/KxUsesTimerEffect.h>
#include <scenecore/SbTime.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvTransform.h>
#include <testsupport/TestPaths.h>

#include "TimingPageFixture.h"

#include <fstream>
#include <functional>
#include <new>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

// A sub-effect of the test effects: an instant switch, a list of keys, a
// label and an input that is no property.
class KxPastePropsPart : public KxSubEffect {
    KX_ELEMENT_HEADER()

public:
    explicit KxPastePropsPart(KxMetaMgr* meta) : KxSubEffect(meta) {}
    static KxElement* createInstance(KxMetaMgr* meta) {
        // The nothrow form turns a failed allocation into a null result, so whoever calls the
        // factory has to test for null.
        return new (std::nothrow) KxPastePropsPart(meta);
    }
    ZvProtoDef* getProtoDef() const override { return classDef; }
    InsertionType getInsertionType() const override { return INSERT_0; }
    // Shared by the instances of the class and owned by the fixture, which loads it in SetUp and
    // drops it in TearDown. It is null outside a running test, so a part must not be built there.
    static inline ZvProtoDef* classDef = nullptr;
};
// Ties the class to its base type and its factory, so an element can be created from its type
// alone, as reading a copied file requires.
KX_ELEMENT_SOURCE(KxPastePropsPart, KxSubEffect, &KxPastePropsPart::createInstance);

// A timed effect of a clock, an optional easing part and the part above.
class KxPastePropsEffect : public KxUsesTimerEffect {
public:
    KxPastePropsEffect(KxMetaMgr* meta, bool easing) : KxUsesTimerEffect(meta), eased(easing) {}
    // The timer comes first, and without it nothing else is added. The easing part, when wanted,
    // goes in before the plain part; this order decides the sub-effect numbers that setUpClass
    // hands to the policy.
    void genVrml() override {
        if (genTimerVrml() == nullptr) return;
        if (eased) add(new KxEaseSubEffect(getMetaMgr()));
        add(new KxPastePropsPart(getMetaMgr()));
        setUpClass();
    }
    int setUpClass() override {
        // The policy is static and outlives the effect, so its interface is filled by the first
        // complete instance and skipped once it has outputs. Without this test each new effect
        // would add the same inputs and outputs again.
        if (isBuiltOK() && getPolicy()->getNumOutputs() == 0)
            for (uint32_t i = 0; i < getNumSubEffects(); ++i)
                getSubEffect(i)->addInterfaceToPolicy(*getPolicy(), static_cast<int>(i));
        // Unlike the policy, the property table belongs to the single effect, so it is set up on
        // each call.
        setUpPropertyTable();
        return 1;
    }
    // Counts the clock and the plain part, and the easing part when there is one: 2 or 3. A part
    // that add() turned away leaves the count short, so the effect reports itself unbuilt.
    int isBuiltOK() override { return getNumSubEffects() == (eased ? 3u : 2u) ? 1 : 0; }
    int isOkToApply(KxAsset*) override { return 1; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }

private:
    // A part that builds is handed to the effect. One that does not is destroyed and deleted here,
    // since nothing else holds it.
    void add(KxSubEffect* part) {
        if (part->genVrml())
            addSubEffect(part);
        else {
            part->destroy();
            delete part;
        }
    }
    bool eased;
};

class KxPastePropsEased : public KxPastePropsEffect {
    KX_ELEMENT_HEADER()

public:
    explicit KxPastePropsEased(KxMetaMgr* meta) : KxPastePropsEffect(meta, true) {}
    static KxElement* createInstance(KxMetaMgr* meta) {
        return new (std::nothrow) KxPastePropsEased(meta);
    }
    // Each concrete class has a policy of its own. The eased kind has one sub-effect more, so the
    // numbers stored in a shared policy would point at the wrong part in the other kind.
    KxEffectPolicy* getPolicy() const override {
        static KxEffectPolicy policy;
        return &policy;
    }
};
// The parent type named is KxUsesTimerEffect and not the direct C++ base, because
// KxPastePropsEffect has no element type of its own.
KX_ELEMENT_SOURCE(KxPastePropsEased, KxUsesTimerEffect, &KxPastePropsEased::createInstance);

class KxPastePropsDamped : public KxPastePropsEffect {
    KX_ELEMENT_HEADER()

public:
    explicit KxPastePropsDamped(KxMetaMgr* meta) : KxPastePropsEffect(meta, false) {}
    static KxElement* createInstance(KxMetaMgr* meta) {
        return new (std::nothrow) KxPastePropsDamped(meta);
    }
    KxEffectPolicy* getPolicy() const override {
        static KxEffectPolicy policy;
        return &policy;
    }
};
KX_ELEMENT_SOURCE(KxPastePropsDamped, KxUsesTimerEffect, &KxPastePropsDamped::createInstance);

namespace {

// A group that counts the instances alive.
class PastePropsGroup : public KxTestGroup {
public:
    // The count rises and falls with the object, so a test can tell whether a group read from a
    // file was freed without holding a pointer to it.
    explicit PastePropsGroup(KxMetaMgr* meta) : KxTestGroup(meta) { ++alive; }
    ~PastePropsGroup() override { --alive; }
    static inline int alive = 0;
};

class KxPastePropertiesCmdTest : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        files.init();
        const std::string data = NIMBRA_DATA_DIR;
        database = KxLoadProtoDefFromPath(QbString((data + "/protos/databaseProto.wrl").c_str()),
                                          QbString("database"));
        ASSERT_NE(database, nullptr);
        const std::string part =
            scratch.write("part.wrl",
                          "#VRML V2.0 utf8\n"
                          "PROTO PasteProps [ field SFInt32 instantOrGradual 0\n"
                          "  field MFFloat keys [ 7 7 7 7 7 ] exposedField SFString label \"\"\n"
                          "  eventIn SFTime go ] { Group {} }\n");
        KxPastePropsPart::classDef =
            KxLoadProtoDefFromPath(QbString(part.c_str()), QbString("PasteProps"));
        ASSERT_NE(KxPastePropsPart::classDef, nullptr);
        // Static because SetUp runs before every test while the type is to be created once per
        // process. The factory makes the counting group, so a file record with this type name
        // raises `alive`.
        static const KxElementType groupType = KxElementType::createType(
            KxBasicGroupAsset::getClassTypeId(), "KxPastePropsGroup",
            [](KxMetaMgr* m) -> KxElement* { return new PastePropsGroup(m); });
        for (KxElementType type :
             {groupType, KxPastePropsPart::getClassTypeId(), KxPastePropsEased::getClassTypeId(),
              KxPastePropsDamped::getClassTypeId()})
            ASSERT_FALSE(type.isBad());
    }
    // Runs even when an ASSERT in SetUp failed, hence the null checks. The view and the commands
    // go first, while the document they refer to still exists, and the protos last, after the
    // elements built from them.
    void TearDown() override {
        view.reset();
        cmds.clear();
        KxCmdTestDoc::TearDown();
        if (database != nullptr) database->unref();
        if (KxPastePropsPart::classDef != nullptr) KxPastePropsPart::classDef->unref();
        KxPastePropsPart::classDef = nullptr;
    }

    template <class Effect>
    Effect* made() {
        auto* e = new Effect(&meta);
        e->genVrml();
        // EXPECT and not ASSERT, since ASSERT needs a function that returns void.
        EXPECT_TRUE(e->isBuiltOK());
        effects.addEffect(e, 0);
        return e;
    }
    // Copies the elements to a file as the copy command does and answers
    // its path; `header` replaces the file's first line when given.
    std::string copyOf(const std::vector<KxSelectableElement*>& elements,
                       const std::string& header = "#VRML V2.0 utf8 Nimbra Velora v25") {
        KxCopyDoc copy(&meta);
        copy.setDatabaseProto(database);
        // Three passes put assets first, then effects, then wires, whatever order the caller
        // listed them in. Within a kind the caller's order is kept, which the test with two
        // sources relies on.
        for (KxSelectableElement* element : elements)
            if (auto* asset = dynamic_cast<KxAsset*>(element)) copy.addAsset(asset, 0);
        for (KxSelectableElement* element : elements)
            if (auto* e = dynamic_cast<KxEffect*>(element)) copy.addEffect(e, 0);
        for (KxSelectableElement* element : elements)
            if (auto* w = dynamic_cast<KxWire*>(element)) copy.addWire(w);
        // The counter gives each copy its own name, so a test can hold several files at once.
        const std::string path = scratch.file("copy" + std::to_string(++copies) + ".wrl");
        FILE* fp = std::fopen(path.c_str(), "wb");
        EXPECT_NE(fp, nullptr);
        if (fp == nullptr) return path;
        EXPECT_TRUE(copy.write(fp, &meta));
        std::fclose(fp);
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::string body = text.str();
        // Only the text before the first line break is exchanged; the break itself stays with the
        // rest. This lets a test claim any version in the header over an otherwise normal body.
        body = header + body.substr(body.find('\n'));
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed out.
        std::ofstream(path, std::ios::trunc) << body;
        return path;
    }
    // Puts a group asset, number 77, at the front of a copy file.
    static std::string withGroup(const std::string& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::string body = text.str();
        const size_t header = body.find('\n') + 1;
        // Goes in right behind the header line, which has to stay first. The proto is declared
        // ahead of the node that uses it.
        body.insert(
            header,
            "PROTO PastePropsG [ exposedField MFNode children [] ] "
            "{ Group { children IS children } }\n"
            "Group { children DEF ASSETX77 Transform { "
            "children DEF ASSETSX77 Transform { children DEF ASSET77 PastePropsG {} } } }\n");
        // The inner search starts at the database node, so an earlier "text" in the file is not
        // taken for the field that holds the records.
        const size_t records = body.find("text", body.find("DEF DOC__DATABASE_PROTO"));
        const size_t quote = body.find('"', records);
        EXPECT_NE(quote, std::string::npos);
        // The new record goes just inside the opening quote, ahead of the records already there.
        // Its number 77 is what links it to the node named ASSET77.
        body.insert(quote + 1, "PastePropsGroup 77  -1 \n\t0\n0 ");
        std::ofstream(path, std::ios::trunc) << body;
        return path;
    }
    KxPastePropertiesCmd* paste(const std::string& path, bool timingOnly) {
        auto* cmd = new KxPastePropertiesCmd(QbString(""), &meta);
        cmd->setPath(QbString(path.c_str()));
        cmd->setTimingOnly(timingOnly);
        return cmd;
    }

    static double seconds(KxEffect* e, const char* name) {
        SbTime t(0.0);
        e->getPropertyTable().getValue(QbString(name), t);
        return t.getValue();
    }
    static int integer(KxEffect* e, const char* name) {
        // None of the rows expects -99, so a read that leaves `v` untouched fails its comparison
        // and does not pass for 0 or 1.
        int v = -99;
        e->getPropertyTable().getValue(QbString(name), v);
        return v;
    }
    static void setSeconds(KxEffect* e, const char* name, double v) {
        e->getPropertyTable().setValue(QbString(name), SbTime(v));
    }
    static void setInteger(KxEffect* e, const char* name, int v) {
        e->getPropertyTable().setValue(QbString(name), v);
    }
    static std::vector<float> keys(KxEffect* e) {
        auto* f = static_cast<SoMFFloat*>(e->getPropertyTable().getField(QbString("keys")));
        return std::vector<float>(f->getValues(0), f->getValues(0) + f->getNum());
    }
    static void setKeys(KxEffect* e, const std::vector<float>& values) {
        auto* f = static_cast<SoMFFloat*>(e->getPropertyTable().getField(QbString("keys")));
        f->setValues(0, static_cast<int>(values.size()), values.data());
        // setValues overwrites from index 0 and does not shorten the list. With {1, 2} over five
        // sevens it leaves 1 2 7 7 7, and setNum then cuts that down to two.
        f->setNum(static_cast<int>(values.size()));
    }

    KxFileMgr files{&meta};
    ZvProtoDef* database = nullptr;
    KxTimingTestHost host;
    // Declared after the host whose address it takes, so it is destroyed first. It records
    // rewiring requests in `rewired`, as pairs of an effect and an output index.
    std::unique_ptr<KxRecordingTopLevel> view = std::make_unique<KxRecordingTopLevel>(&meta, &host);
    int copies = 0;
};

TEST_F(KxPastePropertiesCmdTest, PastesWhatTheCopiedEffectsHaveInCommon) {
    // One paste per row. `before` prepares the two effects ahead of the copy, `check` looks at the
    // result, and the last three members default to a version 25 header, an eased source and a
    // damped target.
    struct Row {
        const char* what;
        bool timingOnly;
        std::function<void(KxEffect* source, KxEffect* target)> before;
        std::function<void(KxPastePropertiesCmd&, KxEffect* target)> check;
        const char* header = "#VRML V2.0 utf8 Nimbra Velora v25";
        bool easedSource = true;
        bool easedTarget = false;
    };
    const Row rows[] = {
        {"a header prefix alone reads as the newest version", false,
         [](KxEffect* s, KxEffect*) { setSeconds(s, "cycleInterval", 0.75); },
         [](KxPastePropertiesCmd& cmd, KxEffect* t) {
             // The header ends in a bare "v" with no number, and the version then reads as 25. The
             // pasted 0.75 shows that the file was really used.
             EXPECT_EQ(cmd.getFileVersion(), 25);
             EXPECT_DOUBLE_EQ(seconds(t, "cycleInterval"), 0.75);
         },
         "#VRML V2.0 utf8 Nimbra Velora v"},
        {"easing becomes damping with the fraction eased", false,
         [](KxEffect* s, KxEffect*) {
             setSeconds(s, "easeInTime", 0.5);
             setSeconds(s, "easeOutTime", 0.25);
         },
         [this](KxPastePropertiesCmd&, KxEffect* t) {
             // The ease-in time lands in the start duration and the ease-out time in the stop
             // duration. The target's fraction becomes 1 to mark the change of kind.
             EXPECT_DOUBLE_EQ(seconds(t, "dampStartDuration"), 0.5);
             EXPECT_DOUBLE_EQ(seconds(t, "dampStopDuration"), 0.25);
             EXPECT_EQ(integer(t, "easeFraction"), 1);
             EXPECT_TRUE(view->rewired.empty());
         }},
        {"gradual to instant rewires the former stop output", true,
         [](KxEffect* s, KxEffect*) { setInteger(s, "instantOrGradual", 1); },
         [this](KxPastePropertiesCmd&, KxEffect* t) {
             // The target starts at the proto's 0 and takes the source's 1. Its stop output loses
             // its meaning with that, so one rewiring is requested, naming the target and the
             // index of stopTime.
             EXPECT_EQ(integer(t, "instantOrGradual"), 1);
             ASSERT_EQ(view->rewired.size(), 1u);
             EXPECT_EQ(view->rewired[0].first, t);
             EXPECT_EQ(view->rewired[0].second, t->findOutputIndex(QbString("stopTime")));
         }},
        {"instant to gradual with a finite duration does not rewire", true,
         [](KxEffect*, KxEffect* t) { setInteger(t, "instantOrGradual", 1); },
         [this](KxPastePropertiesCmd&, KxEffect* t) {
             // The source still has the proto's 0, which replaces the 1 set on the target. Nothing
             // is to be rewired in this direction.
             EXPECT_EQ(integer(t, "instantOrGradual"), 0);
             EXPECT_TRUE(view->rewired.empty());
         }},
        {"a shorter list sets its own values and leaves the rest", false,
         [](KxEffect* s, KxEffect*) {
             setKeys(s, {1, 2});
         },
         [](KxPastePropertiesCmd&, KxEffect* t) {
             // The target had five sevens. The two copied values replace the first two, and the
             // list keeps its length.
             EXPECT_EQ(keys(t), (std::vector<float>{1, 2, 7, 7, 7}));
         }},
        {"a there-and-back cycle keeps its duration", true,
         [](KxEffect* s, KxEffect*) {
             setInteger(s, "direction", 2);
             setSeconds(s, "cycleInterval", 1.5);
         },
         [](KxPastePropertiesCmd&, KxEffect* t) {
             // The interval is the time of one way, so it is pasted as 1.5, neither halved nor
             // doubled, while the duration counts both ways and comes to 3.
             EXPECT_DOUBLE_EQ(seconds(t, "cycleInterval"), 1.5);
             EXPECT_FLOAT_EQ(t->getDuration(), 3.0f);
         },
         "#VRML V2.0 utf8 Nimbra Velora v25", false},
        {"damping becomes easing with the fraction linear", false,
         [](KxEffect* s, KxEffect* t) {
             setSeconds(s, "dampStartDuration", 0.4);
             setSeconds(s, "dampStopDuration", 0.3);
             // Set to 1 beforehand so that the 0 expected afterwards must come from the paste and
             // not from a default.
             setInteger(t, "easeFraction", 1);
         },
         [](KxPastePropertiesCmd&, KxEffect* t) {
             EXPECT_DOUBLE_EQ(seconds(t, "easeInTime"), 0.4);
             EXPECT_DOUBLE_EQ(seconds(t, "easeOutTime"), 0.3);
             EXPECT_EQ(integer(t, "easeFraction"), 0);
         },
         "#VRML V2.0 utf8 Nimbra Velora v25", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The view is shared by the rows, so requests from an earlier row would spoil the counts
        // in this one.
        view->rewired.clear();
        KxEffect* source = row.easedSource ? static_cast<KxEffect*>(made<KxPastePropsEased>())
                                           : made<KxPastePropsDamped>();
        KxEffect* target = row.easedTarget ? static_cast<KxEffect*>(made<KxPastePropsEased>())
                                           : made<KxPastePropsDamped>();
        KxTestLeaf* asset = leaf();
        row.before(source, target);
        const std::string path = copyOf({source}, row.header);
        const SbVec3f at = asset->getTransform()->translation.getValue();
        const std::string name(QbCharString(asset->getName()));
        // The asset is selected beside the target to show that the command passes over it: its
        // position and name, noted just before, must be the same afterwards.
        select({asset, target});
        KxPastePropertiesCmd* cmd = paste(path, row.timingOnly);
        ASSERT_EQ(run(cmd), QbCmd::Executed);
        row.check(*cmd, target);
        // Only effects take settings.
        EXPECT_EQ(asset->getTransform()->translation.getValue(), at);
        EXPECT_EQ(std::string(QbCharString(asset->getName())), name);
        EXPECT_EQ(properties.refreshed.back(), target);
    }
}

// Both sources are applied in file order, so the second overwrites the first. cycleInterval goes
// from 2 to 0.5 to 0.9; fixedDuration goes to 4 and then back to 2, the value the second source
// never changed.
TEST_F(KxPastePropertiesCmdTest, EverySourceInOrderThenOneUndoStep) {
    KxEffect* first = made<KxPastePropsEased>();
    KxEffect* second = made<KxPastePropsDamped>();
    KxEffect* target = made<KxPastePropsDamped>();
    setSeconds(first, "cycleInterval", 0.5);
    setSeconds(first, "fixedDuration", 4);
    setSeconds(second, "cycleInterval", 0.9);
    // The group and the wire read with them are freed with the rest of the
    // file.
    auto* wire = new KxWire(
        &meta, first, static_cast<uint32_t>(first->findOutputIndex(QbString("stopTime"))), second,
        static_cast<uint32_t>(second->findInputIndex(QbString("start"))));
    ASSERT_TRUE(effects.addWire(wire, 1));
    // The file holds two effects, a wire and the added group. The command keeps the two effects,
    // and the group count must be back at 0 once it has run.
    const std::string path = withGroup(copyOf({first, second, wire}));
    select({target});
    const uint32_t before = cmds.getNumExecuted();
    KxPastePropertiesCmd* cmd = paste(path, false);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    EXPECT_EQ(cmd->getEffects().size(), 2u);
    EXPECT_EQ(PastePropsGroup::alive, 0) << "what is not pasted from is freed";
    EXPECT_DOUBLE_EQ(seconds(target, "cycleInterval"), 0.9) << "the last source wins";
    EXPECT_DOUBLE_EQ(seconds(target, "fixedDuration"), 2) << "the second source's own value";
    // However many sources and properties were involved, the history grows by one entry, so a
    // single undo brings both values back to 2.
    EXPECT_EQ(cmds.getNumExecuted(), before + 1);
    EXPECT_EQ(undo(), QbCmd::Unexecuted);
    EXPECT_DOUBLE_EQ(seconds(target, "cycleInterval"), 2);
    EXPECT_DOUBLE_EQ(seconds(target, "fixedDuration"), 2);
}

TEST_F(KxPastePropertiesCmdTest, UnreadableFilesFailAndChangeNothing) {
    KxEffect* source = made<KxPastePropsDamped>();
    KxEffect* target = made<KxPastePropsDamped>();
    setSeconds(source, "cycleInterval", 0.5);
    select({target});
    // A valid VRML file that was not made by the copy command, so it has no database to read
    // effects from.
    const std::string noDatabase = scratch.write("plain.wrl", "#VRML V2.0 utf8\nGroup {}\n");
    // The four failures are a file that does not exist, one without a database, a version newer
    // than 25 and a version that is not a number. The source holds 0.5, so a paste that got
    // partway would show as a target no longer at 2.
    for (const std::string& path : {scratch.file("absent.wrl"), noDatabase,
                                    copyOf({source}, "#VRML V2.0 utf8 Nimbra Velora v26"),
                                    copyOf({source}, "#VRML V2.0 utf8 Nimbra Velora vX")}) {
        EXPECT_EQ(run(paste(path, false)), QbCmd::Failed) << path;
        EXPECT_DOUBLE_EQ(seconds(target, "cycleInterval"), 2) << path;
    }
}

}  // namespace
