#include <framework/KxAsset.h>
#include <framework/KxAssetMgrServices.h>
#include <framework/KxMetaMgr.h>
#include <gtest/gtest.h>
#include <managers/KxSelectionMgr.h>

#include <map>
#include <memory>
#include <vector>

namespace {
// Assets without a scene part: the selection only needs ids and types.
template <int Kind>
class SelAsset : public KxAsset {
public:
    explicit SelAsset(KxMetaMgr* mgr) : KxAsset(mgr) {}
    ZvProtoDef* getProtoDef() const override { return nullptr; }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 0; }
    // Each Kind has its own static, so SelAsset<0> and SelAsset<1> become two distinct types below
    // KxAsset. The type is created on the first call and reused afterwards.
    static KxElementType type() {
        static KxElementType t = KxElementType::createType(
            KxAsset::getClassTypeId(), Kind == 0 ? "KxSelAssetA" : "KxSelAssetB", &create);
        return t;
    }
    KxElementType getTypeId() const override { return type(); }
    static KxElement* create(KxMetaMgr* mgr) { return new SelAsset(mgr); }
};

class SelAssetMgr : public KxMgr, public KxAssetMgrServices {
public:
    explicit SelAssetMgr(KxMetaMgr* mgr) : KxMgr(mgr) {}
    const char* getName() const override { return KxMetaMgr::mygAssetMgrToken; }
    KxAsset* findAsset(uint32_t number) override {
        // Uses find because indexing the map would insert an entry for an unknown id. An id that
        // is not entered resolves to null, which lets a test make an asset vanish by erasing it.
        auto it = known.find(number);
        return it != known.end() ? it->second : nullptr;
    }
    std::map<uint32_t, KxAsset*> known;
};

struct ChangeLog {
    int calls = 0;
    KxSelectionChange last;
    // Takes the log as client data and copies the change, so the assertions don't depend on the
    // sender's object after the callback returns.
    static void heard(QbCallbackObj*, void* self, void* data) {
        auto* log = static_cast<ChangeLog*>(self);
        ++log->calls;
        log->last = *static_cast<KxSelectionChange*>(data);
    }
};

using Elements = std::vector<KxSelectableElement*>;

class KxSelectionMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Loops over addresses because a unique_ptr cannot be copied into an initializer list.
        for (auto* asset : {&a, &b, &c}) assets.known[(*asset)->getId()->getIdNum()] = asset->get();
        selection.addCallback(KxSelectionMgr::SELECTION_CHANGED_CB, &ChangeLog::heard, &log);
    }
    // One click is one whole bracket. With extend false the element replaces the selection or
    // moves to its front; with extend true it is added or toggled off.
    void click(KxSelectableElement* e, bool extend) {
        selection.beginChangeSelection();
        selection.select(e, extend);
        changed = selection.endChangeSelection();
    }
    // Lists the selection front first. An id that no longer resolves appears as a null entry.
    Elements current() const {
        Elements out;
        for (unsigned long i = 0; i < selection.numSelectedElems(); ++i)
            out.push_back(selection.getSelectedElement(static_cast<int>(i)));
        return out;
    }

    // Members are destroyed in reverse order, so the assets go before the managers and meta goes
    // last.
    KxMetaMgr meta;
    SelAssetMgr assets{&meta};
    KxSelectionMgr selection{&meta};
    std::unique_ptr<KxAsset> a{new SelAsset<0>(&meta)};
    std::unique_ptr<KxAsset> b{new SelAsset<0>(&meta)};
    std::unique_ptr<KxAsset> c{new SelAsset<1>(&meta)};
    ChangeLog log;
    bool changed = false;
};
}  // namespace

TEST(KxSelectionRulesTest, EveryRowOfTheRuleTable) {
    struct Row {
        const char* name;
        bool valid, extend, selected, first, empty;
        // The expected values combine as flags: replace is 21, which is deselect all (20 = 16 + 4)
        // joined with add (17 = 16 + 1). Toggle off is the one row without 16.
        int rules;
    };
    const Row rows[] = {
        {"invalid, extend: nothing", false, true, false, false, false, 16},
        {"invalid on empty: nothing", false, false, false, false, true, 16},
        {"invalid: deselect all", false, false, false, false, false, 20},
        {"extend on selected: toggle off", true, true, true, false, false, 2},
        {"extend on unselected: add", true, true, false, false, false, 17},
        {"click on unselected: replace", true, false, false, false, false, 21},
        {"click on first: nothing", true, false, true, true, false, 16},
        {"click on selected: to front", true, false, true, false, false, 24},
    };
    // The arguments are not in the order of the row's fields: selected and first come before
    // extend in the call.
    for (const Row& r : rows)
        EXPECT_EQ(KxSelectionMgr::selectionRules(r.valid, r.selected, r.first, r.extend, r.empty),
                  r.rules)
            << r.name;
}

TEST_F(KxSelectionMgrTest, ClickReplacesTheSelectionWithOneNotification) {
    click(a.get(), true);
    click(b.get(), true);
    // An added element goes to the front, so clicking a and then b gives b, a.
    EXPECT_EQ(current(), (Elements{b.get(), a.get()}));
    log.calls = 0;

    click(c.get(), false);
    EXPECT_TRUE(changed);
    EXPECT_EQ(log.calls, 1);
    // Removed elements are reported in the order they had in the selection, in one change together
    // with the added one.
    EXPECT_EQ(log.last.removed, (Elements{b.get(), a.get()}));
    EXPECT_EQ(log.last.added, (Elements{c.get()}));
    EXPECT_EQ(log.last.previousFirst, b.get());
    EXPECT_TRUE(log.last.continuable);
    EXPECT_EQ(current(), (Elements{c.get()}));

    click(c.get(), false);  // already first
    EXPECT_FALSE(changed);
    EXPECT_EQ(log.calls, 1);
    EXPECT_TRUE(selection.lastChangeWasContinuable());
}

TEST_F(KxSelectionMgrTest, MoveToFrontToggleAndCommittedQueries) {
    click(a.get(), true);
    click(b.get(), true);
    click(a.get(), false);  // selected, not first
    EXPECT_TRUE(changed);
    // Moving to the front changes only the order, so listeners are told although nothing was added
    // or removed.
    EXPECT_TRUE(log.last.added.empty());
    EXPECT_TRUE(log.last.removed.empty());
    EXPECT_EQ(current(), (Elements{a.get(), b.get()}));

    // Inside a bracket the plain query answers for the committed state.
    selection.beginChangeSelection();
    selection.select(b.get(), true);
    unsigned long pos = 99;
    // The overload with a position sees the pending list, where b is already toggled off. The
    // plain one below still reports b until the bracket closes.
    EXPECT_FALSE(selection.elementIsSelected(b.get(), pos));
    EXPECT_TRUE(selection.elementIsSelected(b.get()));
    EXPECT_TRUE(selection.endChangeSelection());
    EXPECT_FALSE(selection.elementIsSelected(b.get()));
    // Toggling an element off is the change that cannot be continued, unlike the replacement in
    // the test above.
    EXPECT_FALSE(selection.lastChangeWasContinuable());
    EXPECT_EQ(log.last.removed, (Elements{b.get()}));

    click(nullptr, true);  // empty space, extended: nothing
    EXPECT_FALSE(changed);
    click(nullptr, false);  // empty space: deselect all
    EXPECT_TRUE(changed);
    EXPECT_EQ(selection.numSelectedElems(), 0u);
    // An index out of range gives null.
    EXPECT_EQ(selection.getSelectedElement(-1), nullptr);
}

TEST_F(KxSelectionMgrTest, WholeListAndTypeQueries) {
    KxElementType type;
    EXPECT_FALSE(selection.checkSelectionType(&type));
    // An empty selection has no common type to report, yet the check against a given type passes
    // because no element contradicts it.
    EXPECT_TRUE(selection.checkSelectionFundamentalType(KxAsset::getClassTypeId()));

    click(a.get(), true);
    click(c.get(), true);
    const int before = log.calls;
    selection.beginChangeSelection();
    // Before this the order is c, a. The list holds the same two elements the other way round, so
    // the change is one of order only, and still a single notification.
    selection.select(std::vector<KxElementId>{*a->getId(), *c->getId()});
    EXPECT_TRUE(selection.endChangeSelection());
    EXPECT_EQ(log.calls, before + 1);
    EXPECT_TRUE(log.last.added.empty());
    EXPECT_TRUE(log.last.removed.empty());
    EXPECT_EQ(current(), (Elements{a.get(), c.get()}));

    // Two kinds of asset are one uniform selection of assets.
    ASSERT_TRUE(selection.checkSelectionType(&type));
    // The reported type is the shared base, not the type of either element.
    EXPECT_TRUE(type == KxAsset::getClassTypeId());
    EXPECT_TRUE(selection.isElementOfTypeSelected(SelAsset<1>::type()));
    EXPECT_TRUE(selection.isTangibleAssetSelected());

    // An element that has gone stays as an id and resolves to nothing.
    assets.known.erase(c->getId()->getIdNum());
    // Position 1 is c. The object itself still exists; only its lookup entry is gone.
    EXPECT_EQ(selection.getSelectedElement(1), nullptr);
    EXPECT_FALSE(selection.isElementOfTypeSelected(SelAsset<1>::type()));
    selection.flush();
    // Only a can be reported, since the id of c no longer leads to an element.
    EXPECT_EQ(log.last.removed, (Elements{a.get()}));
}
