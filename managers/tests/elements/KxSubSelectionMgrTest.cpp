#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxDocServices.h>
#include <framework/KxMetaMgr.h>
#include <gtest/gtest.h>
#include <managers/KxSelectionMgr.h>
#include <managers/KxSubSelectionMgr.h>

#include <map>
#include <string>
#include <vector>

namespace {
class SubPartsAsset : public KxAsset {
public:
    explicit SubPartsAsset(KxMetaMgr* mgr) : KxAsset(mgr) {}
    ZvProtoDef* getProtoDef() const override { return nullptr; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    static KxElementType type() {
        static KxElementType t =
            KxElementType::createType(KxAsset::getClassTypeId(), "KxSubPartsAsset", &create);
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
    static KxElement* create(KxMetaMgr* mgr) { return new SubPartsAsset(mgr); }
    // A count rather than a flag, so dropping the parts twice would show.
    void deselectAllParts() override { ++partsDropped; }
    int partsDropped = 0;
};

class SubAssetMgr : public KxMgr, public KxAssetMgrServices {
public:
    explicit SubAssetMgr(KxMetaMgr* mgr) : KxMgr(mgr) {}
    const char* getName() const override { return KxMetaMgr::mygAssetMgrToken; }
    // Resolves ids to the fixture's assets and gives null for an id not entered in SetUp.
    KxAsset* findAsset(uint32_t number) override {
        auto it = known.find(number);
        return it != known.end() ? it->second : nullptr;
    }
    std::map<uint32_t, KxAsset*> known;
};

// Both typing calls go into one log, so their order relative to each other can be checked. The
// modified flag is ignored.
class TypingDoc : public KxDocServices {
public:
    void SetModifiedFlag(bool) override {}
    void updateTypingMode(const KxElementId* id) override {
        log.push_back("update " + std::to_string(id->getIdNum()));
    }
    void setTypingMode(bool on) override { log.push_back(on ? "on" : "off"); }
    std::vector<std::string> log;
};

struct SubHeard {
    int calls = 0;
    KxSubSelectionChange last;
    static void heard(QbCallbackObj*, void* self, void* data) {
        auto* h = static_cast<SubHeard*>(self);
        ++h->calls;
        // Copied because the data is only borrowed for the length of the callback.
        h->last = *static_cast<KxSubSelectionChange*>(data);
    }
};

class KxSubSelectionMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets.known[a.getId()->getIdNum()] = &a;
        assets.known[b.getId()->getIdNum()] = &b;
        sub.addCallback(KxSubSelectionMgr::SUBSELECTION_CHANGED_CB, &SubHeard::heard, &heard);
    }
    // Must build the same text as TypingDoc::updateTypingMode: an asset with id 7 gives "update 7"
    // in both.
    std::string update(const KxAsset& asset) const {
        return "update " + std::to_string(asset.getId()->getIdNum());
    }

    // Comes before meta, which is given its address.
    TypingDoc doc;
    KxMetaMgr meta{&doc};
    KxSelectionMgr selection{&meta};
    SubAssetMgr assets{&meta};
    KxSubSelectionMgr sub{&meta};
    SubPartsAsset a{&meta};
    SubPartsAsset b{&meta};
    SubHeard heard;
};
}  // namespace

TEST_F(KxSubSelectionMgrTest, MovingTheSubSelectionDropsTheOldPartsAndSwitchesTypingOnce) {
    EXPECT_EQ(sub.numSubSelectedElems(), 0);
    // With nothing sub-selected the id is still readable and carries the invalid number.
    EXPECT_EQ(sub.getSubSelectedElementId().getIdNum(), KxElementId::invalidNumber);

    sub.subSelect(&a);
    sub.subSelect(&a);  // the same again: nothing
    EXPECT_EQ(heard.calls, 1);
    EXPECT_EQ(sub.getSubSelectedElement(), &a);

    // Forgets what the first sub-selection logged, so the check below covers the move from a to b
    // alone.
    doc.log.clear();
    sub.subSelect(&b);
    EXPECT_EQ(heard.calls, 2);
    // Only the element being left drops its parts; the one being entered keeps them.
    EXPECT_EQ(a.partsDropped, 1);
    EXPECT_EQ(b.partsDropped, 0);
    EXPECT_EQ(heard.last.newId.getIdNum(), b.getId()->getIdNum());
    EXPECT_EQ(heard.last.previousId.getIdNum(), a.getId()->getIdNum());
    // Typing goes off for the old element before it is pointed at the new one, each exactly once.
    EXPECT_EQ(doc.log, (std::vector<std::string>{"off", update(b)}));

    sub.deSubSelect(&a);  // not the sub-selected one
    EXPECT_EQ(heard.calls, 2);
}

TEST_F(KxSubSelectionMgrTest, FollowsTheSelection) {
    sub.subSelect(&a);
    selection.beginChangeSelection();
    selection.select(&a, false);  // adds exactly the sub-selected element
    selection.endChangeSelection();
    EXPECT_TRUE(sub.elementIsSubSelected(&a));

    selection.beginChangeSelection();
    // Extending onto an element already selected toggles it off, so this change has a removal and
    // no addition, and that ends the sub-selection.
    selection.select(&a, true);  // only removes
    selection.endChangeSelection();
    EXPECT_FALSE(sub.hasSubSelection());
    // Exactly one drop over both brackets: selecting the sub-selected element itself cost it
    // nothing.
    EXPECT_EQ(a.partsDropped, 1);
    // The end of a sub-selection is announced as a change to the invalid id.
    EXPECT_EQ(heard.last.newId.getIdNum(), KxElementId::invalidNumber);
    EXPECT_EQ(doc.log.back(), "off");
}
