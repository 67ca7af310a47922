/*
 * Checks the link open effect from its registered command to the upgrade of old files. The tests
 * drive the page's change handlers directly, without a window, then read the PROTO fields to see
 * what was really stored. Undo, wiring and tap lookups run against the fixture's document. The
 * upgrade test parses small scenes instead and replaces their node through a subclass that opens
 * up the protected call.
 */
#include <basics/QbCmdRegistryHandle.h>
#include <initiator/KxOnLoadInitiator.h>
#include <linkopen/KxLinkOpenEffect.h>
#include <managers/KxCmdMgr.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoMFString.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvGroup.h>
#include <scenecore/ZvProtoUse.h>

#include "OscillationFixture.h"

#include <string>

namespace {

class KxLinkOpenTest : public OscillationFixture {
protected:
    void SetUp() override {
        OscillationFixture::SetUp();
        // Registers the module under the name the effect uses to look up its strings, such as the
        // default name.
        KxResourceMgr::Register(QbString("linkopen"));
    }
    KxLinkOpenEffect* added() { return attached<KxLinkOpenEffect>(); }
    static std::string stored(const KxEffect& e, const char* field) {
        SoField* f = e.getSubEffect(0)->findFieldByName(QbString(field));
        auto* strings = static_cast<SoMFString*>(f);
        return strings != nullptr && strings->getNum() > 0 ? (*strings)[0].getString() : "<none>";
    }
    // Adding the pages with no sheet is enough to get a page bound to the effect. The effect owns
    // it, so tests must not delete it.
    KxLinkOpenPropPage* boundPage(KxLinkOpenEffect& e) {
        e.addPropertySheetPages(&meta, nullptr);
        return e.getGenPage();
    }
};

TEST_F(KxLinkOpenTest, RegisteredCommandMakesAnUntimedEffectForAnyAsset) {
    RegisterKxLinkOpenDll();
    // The command is made by its type name, so the library has to be registered before this.
    QbCmdRegistryHandle commands;
    auto* cmd =
        dynamic_cast<KxCreateEffectCommand*>(commands.create(QbString("KxCreateLinkOpenCmd")));
    ASSERT_NE(cmd, nullptr);
    ASSERT_EQ(run(cmd), QbCmd::Executed);
    auto* e = dynamic_cast<KxLinkOpenEffect*>(cmd->getEffect());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->isBuiltOK(), 1);
    EXPECT_EQ(e->getNumSubEffects(), 1u);
    EXPECT_EQ(e->getTypeId().getName(), QbString("LinkOpenEffect"));
    EXPECT_EQ(e->getDefaultName(), QbString("Link Open"));
    EXPECT_EQ(KxLinkOpenEffect::okToApply(asset), 1);
    // Opening a link changes nothing on the asset, so the policy lists no modified attributes.
    EXPECT_TRUE(kxModifiedAttributes(*e->getPolicy()).empty());
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_START), 0);
    EXPECT_GE(e->getTapIndex(KxEffect::TAP_START_TIME), 0);
    // The effect is untimed: it has no stop or cycle taps, and the base class answers -1 for them.
    for (KxEffect::TapType type : {KxEffect::TAP_STOP, KxEffect::TAP_STOP_TIME,
                                   KxEffect::TAP_BEGIN_CYCLE_TIME, KxEffect::TAP_END_CYCLE_TIME})
        EXPECT_EQ(e->getTapIndex(type), -1) << type;
    EXPECT_EQ(e->getInputTapTypeFromIndex(e->getTapIndex(KxEffect::TAP_START)),
              KxEffect::TAP_START);
    EXPECT_EQ(e->getOutputTapTypeFromIndex(e->getTapIndex(KxEffect::TAP_START_TIME)),
              KxEffect::TAP_START_TIME);
    // -1 is what a failed tap search returns, so passing it back has to be harmless.
    EXPECT_EQ(e->getInputTapTypeFromIndex(-1), KxEffect::TAP_NONE);
    EXPECT_EQ(e->setAsset(asset, 1), 0);
}

// The page stores the address as typed and the target as "target=<name>";
// an empty target stores nothing. Each change is one undo step.
TEST_F(KxLinkOpenTest, PageStoresAddressAndTarget) {
    KxLinkOpenEffect* e = added();
    KxLinkOpenPropPage* page = boundPage(*e);
    ASSERT_NE(page, nullptr);
    page->OnChangeUrl("http://example.org/next.html");
    EXPECT_EQ(stored(*e, "url"), "http://example.org/next.html");
    page->OnChangeTarget("x");
    EXPECT_EQ(stored(*e, "parameter"), "target=x");
    EXPECT_EQ(e->getTarget(), "x");
    // Binding again rereads the stored "target=x", so the text compared next has been through
    // targetOf and is not just what was typed.
    page->setEffect(e);
    EXPECT_EQ(page->getTargetText(), "x");
    page->OnChangeTarget("");
    EXPECT_EQ(stored(*e, "parameter"), "");
    page->setEffect(e);
    EXPECT_EQ(page->getTargetText(), "");
    // One undo takes back only the clearing, so the earlier target returns.
    undo();
    EXPECT_EQ(stored(*e, "parameter"), "target=x");
}

TEST_F(KxLinkOpenTest, TargetOfShortOrEmptyParameterIsEmpty) {
    EXPECT_EQ(KxLinkOpenEffect::targetOf(""), "");
    // Four characters are fewer than the seven of the prefix, so there is no name to cut out.
    EXPECT_EQ(KxLinkOpenEffect::targetOf("targ"), "");
    EXPECT_EQ(KxLinkOpenEffect::targetOf("target=_blank"), "_blank");
    EXPECT_EQ(KxLinkOpenEffect::parameterOf(""), "");
}

// Started by an on-load initiator it warns; unwired it answers as any
// effect does.
TEST_F(KxLinkOpenTest, OnLoadInitiatorStartingItIsWarned) {
    KxLinkOpenEffect* e = added();
    long id = 0;
    QbString module;
    const KxEffect::QueryResult base = e->whatsWrong(id, module);
    EXPECT_NE(module, QbString("linkopen"));
    auto* onLoad = new KxOnLoadInitiator(&meta);
    // The wire below names both ends by element id, so the initiator joins the document first.
    effects.addEffect(onLoad, 0);
    const long out = onLoad->findOutputIndex(QbString("loadTime"));
    ASSERT_GE(out, 0);
    ASSERT_NE(effects.createWire(onLoad->getId(), static_cast<unsigned long>(out), e->getId(),
                                 static_cast<unsigned long>(e->getTapIndex(KxEffect::TAP_START)),
                                 nullptr),
              nullptr);
    EXPECT_EQ(e->whatsWrong(id, module), KxEffect::QUERY_WARNING);
    EXPECT_EQ(id, KxLinkOpenEffect::kOnLoadMessage);
    EXPECT_EQ(module, QbString("linkopen"));
    (void)base;
}

// The instance of a file as it was read, put in place of the current one.
class KxReadLinkOpen : public KxLinkOpenSubEffect {
public:
    using KxLinkOpenSubEffect::KxLinkOpenSubEffect;
    // Makes the parsed node the current instance, so that replaceProto finds it as the old one to
    // read from.
    void upgrade(ZvProtoUse* old, SoNode* parent, int version) {
        setProto(old);
        replaceProto(parent, version);
    }
};

// Files before version 12 kept a single address in "urlToLoad"; later
// files, and an old node with no single address, keep "url" as it was.
TEST_F(KxLinkOpenTest, OldFilesGiveTheirAddressToUrl) {
    // Version 11 with one address copies it. With two addresses the count is not 1, so "url" stays
    // without a value. Version 12 skips the copy even though "urlToLoad" is filled.
    const struct {
        const char* old;
        int version;
        std::string url;
    } cases[] = {
        {"urlToLoad \"http://a.example/\"", 11, "http://a.example/"},
        {"urlToLoad [ \"http://a.example/\" \"http://b.example/\" ]", 11, "<none>"},
        {"urlToLoad \"http://a.example/\"", 12, "<none>"},
    };
    for (const auto& c : cases) {
        // The scene declares its own LinkOpen with "urlToLoad" and no "url", so an address found
        // in "url" later can only have come from the upgrade.
        const std::string scene = std::string(
                                      "#VRML V2.0 utf8\n"
                                      "PROTO LinkOpen [ field MFString urlToLoad [] "
                                      "eventIn SFTime start ] { Group {} }\n"
                                      "Group { children LinkOpen { ") +
                                  c.old + " } }\n";
        SoInput in;
        in.setBuffer(scene.data(), scene.size());
        ZvFileContext context;
        SoNodeList nodes;
        ASSERT_EQ(ZvDB::readAll(&in, &context, nodes), 1) << scene;
        auto* group = static_cast<ZvGroup*>(nodes[0]);
        // Holds the parsed tree while its child is replaced and the new fields are read; released
        // at the end of each case.
        group->ref();
        auto* old = dynamic_cast<ZvProtoUse*>(group->getChild(0));
        ASSERT_NE(old, nullptr);
        KxReadLinkOpen sub(&meta);
        sub.upgrade(old, group, c.version);
        ASSERT_NE(sub.getProto(), old);
        // The new instance has to take the old one's place in the group, not just be held by the
        // sub-effect.
        EXPECT_EQ(group->getChild(0), sub.getProto());
        SoField* url = sub.findFieldByName(QbString("url"));
        ASSERT_NE(url, nullptr);
        auto* strings = static_cast<SoMFString*>(url);
        EXPECT_EQ(strings->getNum() > 0 ? (*strings)[0].getString() : "<none>", c.url)
            << c.version << " " << c.old;
        group->unref();
    }
}

}  // namespace
