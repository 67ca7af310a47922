/*
 * Checks the text in which link graph containers save their state, and the reading of that text
 * back under different version numbers. Elements come from the fixture. A container attaches
 * itself to its element when constructed and is found again by name through getGenericData. The
 * tests go from single payloads, to reads of good and damaged text, to creation by type name, and
 * end with a round trip from one set of elements to a fresh one. In that last step row lists hold
 * only ids until reconstruct is given a map from saved ids to elements.
 */
#include <basics/QbTaskRegistrar.h>
#include <framework/KxElementId.h>
#include <framework/KxHashOnUint32_t.h>
#include <linkgraph/KxLGAssetRow.h>
#include <linkgraph/KxLGEffectRow.h>
#include <linkgraph/KxLGFactories.h>
#include <linkgraph/KxLGRowList.h>
#include <linkgraph/KxLGSequence.h>

#include "KxLGFixture.h"

#include <string>

namespace {
// The QbCharString is a temporary, so its characters are copied into the returned std::string
// before the statement ends and the temporary goes away.
std::string persistStr(const QbString& s) { return static_cast<const char*>(QbCharString(s)); }

// Gives the payload alone, without the container name that writeGenericData puts before it.
// Expected values start with a blank because a blank comes before each token, as in " 1 0".
std::string written(KxGenericDataContainer& c) {
    QbString out;
    c.write(out);
    return persistStr(out);
}

// Ids are handed out at run time, so expected texts are put together from the elements instead of
// being spelled out.
std::string num(const KxElement* e) { return std::to_string(e->getId()->getIdNum()); }

class KxLGPersistTest : public KxLGTest {
protected:
    // Only the asset is returned. Tests that need the row ask the asset for its "Row" container.
    FxAsset* rowAsset(bool expanded) {
        FxAsset* a = asset();
        (new KxLGAssetRow(a))->setExpanded(expanded);
        return a;
    }
};
}  // namespace

TEST_F(KxLGPersistTest, PayloadsAsWritten) {
    FxAsset* a = rowAsset(true);
    FxAsset* b = rowAsset(false);
    FxEffect* e = timed(1);
    auto* effectRow = new KxLGEffectRow(e);
    auto* list = new KxLGRowList(group("FxGroup"));
    list->addElement(a, KxLGRowList::atEnd);
    list->addElement(b, KxLGRowList::atEnd);
    auto* empty = new KxLGRowList(group("FxGroup"));
    empty->setExpanded(false);
    auto* sequence = new KxLGSequence(onLoad());

    EXPECT_EQ(written(*dynamic_cast<KxLGAssetRow*>(a->getGenericData("Row"))), " 1");
    EXPECT_EQ(written(*dynamic_cast<KxLGAssetRow*>(b->getGenericData("Row"))), " 0");
    EXPECT_EQ(written(*effectRow), "");
    // The order is expanded flag, member count, then member ids in list order. With ids 17 and 25
    // the text would be " 1 2 17 25".
    EXPECT_EQ(written(*list), " 1 2 " + num(a) + " " + num(b));
    // The first 0 is the collapsed flag, the second the member count.
    EXPECT_EQ(written(*empty), " 0 0");
    // A new sequence is expanded with its moments collapsed. Both flags are then turned round, so
    // " 0 1" also proves which flag is written first.
    EXPECT_EQ(written(*sequence), " 1 0");
    sequence->setExpanded(false);
    sequence->setMomentsExpanded(true);
    EXPECT_EQ(written(*sequence), " 0 1");

    // The element's frame: one line per container, name then payload.
    QbString frame;
    a->writeGenericData(frame);
    EXPECT_EQ(persistStr(frame), "\n\t1\n\tRow 1\n");
    // A fresh string keeps the asset's text out of the comparison for the effect. An effect row
    // has no payload, so its line is the bare name with no blank after it.
    frame = QbString();
    e->writeGenericData(frame);
    EXPECT_EQ(persistStr(frame), "\n\t1\n\tRow\n");
}

// The version decides how much is read: nothing at 7, the flag at 9, flag, count and skipped pairs
// at 12, flag, count and ids at 15. A new list is expanded, so cases that fail before a flag is
// read still expect true.
TEST_F(KxLGPersistTest, RowListReadsByVersion) {
    struct Case {
        const char* name;
        int version;
        const char* text;
        bool ok;
        bool expanded;
        std::vector<uint32_t> ids;
        const char* rest;  // what the read leaves, without leading blanks
    };
    // In the version 12 case the count of 2 stands for two pairs, so 17 25 and 3 4 are consumed
    // and 9 is left over. With only 17 25 3 the second pair is incomplete and the read fails,
    // though the flag already read is kept. At version 15 a count larger than the ids present is
    // no failure: reading ends at the end of the text or at the first token that is no number, and
    // that token stays in the text for the next container.
    const Case cases[] = {
        {"version 15: flag, count and ids", 15, " 1 2 17 25", true, true, {17, 25}, ""},
        {"version 12: older pairs are dropped", 12, " 0 2 17 25 3 4 9", true, false, {}, "9"},
        {"version 9: the flag alone", 9, " 0 2 17", true, false, {}, "2 17"},
        {"version 7: nothing", 7, " 0 2 17", true, true, {}, "0 2 17"},
        {"a flag of 2 is false", 15, " 2 0", true, false, {}, ""},
        {"a flag without digits is false", 15, " x 0", true, false, {}, ""},
        {"count -1 keeps the ids there are", 15, " 1 -1 17 25", true, true, {17, 25}, ""},
        {"count of four billion", 15, " 1 4000000000 17 25", true, true, {17, 25}, ""},
        {"an oversized count stops at the next container",
         15,
         " 1 9 17 25\n\tSequence 1 0",
         true,
         true,
         {17, 25},
         "Sequence 1 0"},
        {"no count", 15, " 1", false, true, {}, ""},
        {"no flag", 15, "", false, true, {}, ""},
        {"version 12 pairs cut short", 12, " 1 2 17 25 3", false, true, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new list for each case, so that flag and ids left by one read can't satisfy the next.
        auto& list = *new KxLGRowList(group("FxGroup"));
        QbString text(c.text);
        EXPECT_EQ(list.read(text, c.version), c.ok);
        EXPECT_EQ(list.isExpanded(), c.expanded);
        EXPECT_EQ(list.getSavedIds(), c.ids);
        // Ids are kept as they are read: no array sized by the count.
        EXPECT_LT(list.getSavedIds().capacity(), 64u);
        // Taking a token and putting it back strips the blanks before it, so the table can give
        // the remainder without them. An empty text stays empty.
        QbString rest;
        KxElement::getToken(text, rest, 0);
        KxElement::putBackToken(text, rest, 0);
        EXPECT_EQ(persistStr(text), c.rest);
    }
}

// Version 1 text holds neither flag, version 2 the expanded flag, version 3 both. Unlike a row
// list, a sequence that finds no expanded flag ends up collapsed as well as reporting failure.
TEST_F(KxLGPersistTest, SequenceAndAssetRowReadsByVersion) {
    struct Case {
        const char* name;
        int version;
        const char* text;
        bool ok;
        bool expanded, moments;
        const char* rest;
    };
    // With " 1" at version 3 the first flag is taken and the second is missing, so the read fails
    // yet the sequence stays expanded. Only 1 counts as true, so " 2 2" reads successfully as two
    // false flags.
    const Case cases[] = {
        {"version 1 keeps the defaults", 1, " 0 1", true, true, false, "0 1"},
        {"version 2 reads the expanded flag only", 2, " 0 1", true, false, false, "1"},
        {"version 2 without a token fails as collapsed", 2, "", false, false, false, ""},
        {"version 3 reads both flags", 3, " 0 1", true, false, true, ""},
        {"version 3 without the moments flag", 3, " 1", false, true, false, ""},
        {"a flag of 2 is false", 16, " 2 2", true, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& sequence = *new KxLGSequence(onLoad());
        QbString text(c.text);
        EXPECT_EQ(sequence.read(text, c.version), c.ok);
        EXPECT_EQ(sequence.isExpanded(), c.expanded);
        EXPECT_EQ(sequence.areMomentsExpanded(), c.moments);
        QbString rest;
        KxElement::getToken(text, rest, 0);
        KxElement::putBackToken(text, rest, 0);
        EXPECT_EQ(persistStr(text), c.rest);
    }

    const struct {
        const char* text;
        bool ok, expanded;
    } rows[] = {{" 1", true, true}, {" 2", true, false}, {" 0", true, false}, {"", false, false}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.text);
        // The row starts expanded, so a false afterwards must come from the read. That includes
        // the empty text, which fails and still collapses the row.
        FxAsset* a = rowAsset(true);
        auto* row = dynamic_cast<KxLGAssetRow*>(a->getGenericData("Row"));
        QbString text(r.text);
        EXPECT_EQ(row->read(text, 16), r.ok);
        EXPECT_EQ(row->isExpanded(), r.expanded);
    }
}

TEST_F(KxLGPersistTest, StartUpTasksRegisterTheFactories) {
    const char* tasks[] = {
        "FuncRegisterKxLinkGraphDll",         "FuncregisterKxLGAssetRowContainer",
        "FuncregisterKxLGEffectRowContainer", "FuncregisterKxLGRowContainer",
        "FuncregisterKxLGRowListContainer",   "FuncregisterKxLGSequenceContainer"};
    // Nothing is added to this registrar here, so the names it finds must have been registered
    // before the test body runs.
    QbTaskRegistrar registrar;
    for (const char* task : tasks) EXPECT_TRUE(registrar.isMember(QbString(task))) << task;

    // The factories are registered by direct calls because the check above only looks the task
    // names up and doesn't run them. createType below depends on these registrations.
    registerKxLGAssetRowContainer();
    registerKxLGEffectRowContainer();
    registerKxLGRowContainer();
    registerKxLGRowListContainer();
    registerKxLGSequenceContainer();
    struct Case {
        const char* name;
        KxElement* element;
        // A plain function pointer is enough for the checks below, since lambdas without captures
        // convert to it.
        bool (*made)(KxGenericDataContainer*);
    };
    auto isAssetRow = [](KxGenericDataContainer* c) {
        return dynamic_cast<KxLGAssetRow*>(c) != nullptr;
    };
    auto isEffectRow = [](KxGenericDataContainer* c) {
        return dynamic_cast<KxLGEffectRow*>(c) != nullptr;
    };
    auto isList = [](KxGenericDataContainer* c) {
        return dynamic_cast<KxLGRowList*>(c) != nullptr;
    };
    auto isSequence = [](KxGenericDataContainer* c) {
        return dynamic_cast<KxLGSequence*>(c) != nullptr;
    };
    auto isNull = [](KxGenericDataContainer* c) { return c == nullptr; };
    // "Row" leaves the choice to the element: an asset gets an asset row, an effect an effect row.
    // The specific names insist on their own kind of element and give null for another, and
    // "RowList" gives null for an asset that is no group.
    const Case cases[] = {
        {"Row", asset(), isAssetRow},          {"Row", timed(1), isEffectRow},
        {"AssetRow", asset(), isAssetRow},     {"AssetRow", timed(1), isNull},
        {"EffectRow", timed(1), isEffectRow},  {"EffectRow", asset(), isNull},
        {"RowList", group("FxGroup"), isList}, {"RowList", asset(), isNull},
        {"Sequence", onLoad(), isSequence},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KxGenericDataContainer* made =
            KxGenericDataContainer::createType(QbString(c.name), c.element);
        // A null result is fine for the type checks too: dynamic_cast of null is null, so they
        // answer false and the case fails without a crash.
        EXPECT_TRUE(c.made(made));
        // An "AssetRow" or "EffectRow" is kept and written as "Row".
        const std::string name = c.name;
        if (made != nullptr && name != "RowList" && name != "Sequence") {
            EXPECT_EQ(c.element->getGenericData("Row"), made);
        }
    }
}

// Writing the records and reading them into fresh elements gives back the
// flags and, after reconstruct, the order of the rows.
TEST_F(KxLGPersistTest, RecordsReadBackAsTheyWere) {
    // The fresh elements start without containers, so reading has to make them by type name, and
    // the types must be known by then.
    KxLGRegisterContainerTypes();
    KxBasicGroupAsset* g = group("FxGroup");
    auto* list = new KxLGRowList(g);
    FxAsset* a = rowAsset(false);
    FxAsset* b = rowAsset(true);
    FxEffect* e = timed(1);
    new KxLGEffectRow(e);
    // The members go in as b, e, a, which differs from the order they were made in, so a list that
    // merely followed creation order would be caught.
    list->addElement(b, KxLGRowList::atEnd);
    list->addElement(e, KxLGRowList::atEnd);
    list->addElement(a, KxLGRowList::atEnd);
    list->setExpanded(false);
    FxEffect* load = onLoad();
    auto* sequence = new KxLGSequence(load);
    // Both flags are set against their defaults. A copy whose payload was ignored would show
    // expanded and no moments, and fail below.
    sequence->setExpanded(false);
    sequence->setMomentsExpanded(true);

    // Maps an id as written in the records to the element that takes its place. The copies have
    // ids of their own, so the key is the original's id.
    KxElementIdMap saved{KxHashOnUint32_t()};
    KxBasicGroupAsset* g2 = group("FxGroup");
    FxAsset* a2 = asset();
    FxAsset* b2 = asset();
    FxEffect* e2 = timed(1);
    FxEffect* load2 = onLoad();
    // The group is read first, before its members are in the map. That works because the list
    // merely stores the ids it reads and is resolved after the loop.
    const std::pair<KxElement*, KxElement*> copies[] = {
        {g, g2}, {a, a2}, {b, b2}, {e, e2}, {load, load2}};
    for (const auto& [from, to] : copies) {
        QbString record;
        from->writeGenericData(record);
        SCOPED_TRACE(persistStr(record));
        ASSERT_TRUE(to->readGenericData(record, 16));
        saved.insert(from->getId()->getIdNum(), to);
    }
    auto* list2 = dynamic_cast<KxLGRowList*>(g2->getGenericData("RowList"));
    ASSERT_NE(list2, nullptr);
    EXPECT_FALSE(list2->isExpanded());
    // Turns the stored ids of b, e and a into b2, e2 and a2 in that order, so the map must be
    // complete before this call.
    list2->reconstruct(saved);
    EXPECT_EQ(list2->getMembers(), (std::vector<KxSelectableElement*>{b2, e2, a2}));
    // The two assets were saved with opposite flags, so a record read into the wrong copy would
    // show here.
    EXPECT_TRUE(dynamic_cast<KxLGAssetRow*>(b2->getGenericData("Row"))->isExpanded());
    EXPECT_FALSE(dynamic_cast<KxLGAssetRow*>(a2->getGenericData("Row"))->isExpanded());
    EXPECT_NE(dynamic_cast<KxLGEffectRow*>(e2->getGenericData("Row")), nullptr);
    KxLGSequence* sequence2 = dynamic_cast<KxLGSequence*>(load2->getGenericData("Sequence"));
    ASSERT_NE(sequence2, nullptr);
    EXPECT_FALSE(sequence2->isExpanded());
    EXPECT_TRUE(sequence2->areMomentsExpanded());
}
