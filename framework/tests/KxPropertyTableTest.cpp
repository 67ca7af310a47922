/*
 * Checks a table that maps names to scene fields, first alone with plain fields and then through
 * an element that registers its own field there. SoDB is initialised once for the suite, before
 * any test builds a field. In the url test the fake file manager and the element are built on one
 * KxMetaMgr, and the element's preWrite, postWrite and reconnect calls switch the stored urls
 * between relative and absolute. The last test runs the start-up tasks and then examines the
 * element types by name.
 */
#include <basics/QbTaskRegistrar.h>
#include <framework/KxFieldSheetElement.h>
#include <framework/KxFileMgrServices.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxMgr.h>
#include <gtest/gtest.h>
#include <scenecore/SoDB.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoMFInt32.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFString.h>
#include <scenecore/SoSFTime.h>

#include <string>
#include <vector>

namespace {
class KxPropertyTableTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SoDB::init(); }
};

// A file manager that makes "/project/x" relative as "x" and back.
class FakeFileMgr : public KxMgr, public KxFileMgrServices {
public:
    explicit FakeFileMgr(KxMetaMgr* mgr) : KxMgr(mgr) {}
    const char* getName() const override { return "KxFileMgr"; }
    // Cuts nine characters without comparing them, so "/project/a.wrl" gives "a.wrl". On a shorter
    // text substr throws std::out_of_range, so empty urls must be kept away from this call.
    QbString convertURLToRelative(const QbString& url) override {
        const std::string text = static_cast<const char*>(QbCharString(url));
        return QbString(text.substr(std::string("/project/").size()).c_str());
    }
    QbString convertURLToAbsolute(const QbString& url) override {
        return QbString("/project/") + url;
    }
};

class SheetElement : public KxFieldSheetElement {
public:
    // The url member is already constructed when this body runs, so its address can be registered
    // here. A virtual call made in a constructor reaches this class's own override.
    explicit SheetElement(KxMetaMgr* mgr) : KxFieldSheetElement(mgr, getClassTypeId()) {
        setUpPropertyTable();
    }
    void setUpPropertyTable() override { getPropertyTable().addEntry(QbString("url"), &url); }
    void updateProperties(KxCPropertySheet* sheet, bool notify) override {
        KxFieldSheetElement::updateProperties(sheet, notify);
    }
    QbString getDllName() const override { return QbString("test"); }
    unsigned int getTitleId() const override { return 1; }

    SoMFString url;
};

std::vector<std::string> values(const SoMFString& field) {
    std::vector<std::string> out;
    for (int i = 0; i < field.getNum(); ++i) out.emplace_back(field[i].getString());
    return out;
}
}  // namespace

TEST_F(KxPropertyTableTest, IntSetterChoosesAmongFieldTypes) {
    SoSFBool flag;
    SoSFInt32 count;
    SoSFFloat size;
    SoSFTime when;
    SoSFString label;
    label.setValue("keep");
    KxPropertyTable table;
    table.addEntry(QbString("flag"), &flag);
    table.addEntry(QbString("count"), &count);
    table.addEntry(QbString("size"), &size);
    table.addEntry(QbString("when"), &when);
    table.addEntry(QbString("label"), &label);
    // A nonzero int turns the bool true and converts to 3.0 for the float and the time. The string
    // field and the unregistered name must be left alone without failing.
    for (const char* name : {"flag", "count", "size", "when", "label", "missing"})
        table.setValue(QbString(name), 3);
    EXPECT_TRUE(flag.getValue());
    EXPECT_EQ(count.getValue(), 3);
    EXPECT_FLOAT_EQ(size.getValue(), 3.0f);
    EXPECT_DOUBLE_EQ(when.getValue().getValue(), 3.0);
    EXPECT_STREQ(label.getValue().getString(), "keep");

    // The int getter is narrower than the setter: it does not convert a float, and the untouched
    // -7 shows that nothing was written.
    int out = -7;
    table.getValue(QbString("size"), out);
    EXPECT_EQ(out, -7);
    table.getValue(QbString("count"), out);
    EXPECT_EQ(out, 3);
    // Clearing the flag first gives the check meaning: the reset marks the field as default again
    // but keeps its value of 3.
    size.setDefault(FALSE);
    table.resetProperty(QbString("size"));
    EXPECT_TRUE(size.isDefault());
    EXPECT_FLOAT_EQ(size.getValue(), 3.0f);
}

TEST_F(KxPropertyTableTest, MultipleValuesOnlyWithinTheirRange) {
    SoMFInt32 ints;
    SoMFFloat floats;
    // Starting from no values, a write at index 1 must grow the field to 2, while the write at -1
    // must change nothing. Element 0 was never set, so it is not checked.
    ints.setNum(0);
    KxPropertyTable table;
    table.addEntry(QbString("ints"), &ints);
    table.addEntry(QbString("floats"), &floats);
    table.set1Value(QbString("ints"), 1, 5);
    table.set1Value(QbString("ints"), -1, 9);
    table.set1Value(QbString("floats"), 0, 2);
    ASSERT_EQ(ints.getNum(), 2);
    EXPECT_EQ(ints[1], 5);
    EXPECT_FLOAT_EQ(floats[0], 2.0f);
    // With two values the valid indexes are 0 and 1, so 2 is the first one outside. An expected -1
    // means that out kept its starting value.
    struct Case {
        const char* name;
        int index;
        int expected;
    } cases[] = {{"inside", 1, 5}, {"at the count", 2, -1}, {"negative", -1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int out = -1;
        table.get1Value(QbString("ints"), c.index, out);
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(KxPropertyTableTest, UrlsAreRelativeOnlyWhileSavedToTheOwnFile) {
    // Locals are destroyed in reverse order, so the element and the file manager go before the
    // manager they point to.
    KxMetaMgr metaMgr;
    FakeFileMgr files(&metaMgr);
    SheetElement element(&metaMgr);
    const char* absolute[] = {"/project/a.wrl", "", "/project/b.png"};
    element.url.setValues(0, 3, absolute);

    element.preWrite(KxElement::SAVE_COPY);
    EXPECT_EQ(values(element.url),
              (std::vector<std::string>{"/project/a.wrl", "", "/project/b.png"}));
    element.postWrite(KxElement::SAVE_COPY);

    // Unlike SAVE_COPY, SAVE rewrites the field itself, so postWrite has to follow to bring the
    // absolute urls back.
    element.preWrite(KxElement::SAVE);
    EXPECT_EQ(values(element.url), (std::vector<std::string>{"a.wrl", "", "b.png"}));
    element.postWrite(KxElement::SAVE);
    EXPECT_EQ(values(element.url),
              (std::vector<std::string>{"/project/a.wrl", "", "/project/b.png"}));

    const char* relative[] = {"c.wrl", ""};
    element.url.setValues(0, 2, relative);
    // The field still holds three values from before; this cuts off the old third one.
    element.url.setNum(2);
    element.reconnect(KxElement::SAVE);
    EXPECT_EQ(values(element.url), (std::vector<std::string>{"/project/c.wrl", ""}));
    element.destroy();
}

TEST_F(KxPropertyTableTest, ChangeNotificationOnlyWhenAsked) {
    SheetElement element(nullptr);
    int calls = 0;
    // The lambda captures nothing, so the counter travels through the user data pointer.
    element.addCallback(
        KxSelectableElement::ELEMENT_CHANGED_CB,
        [](QbCallbackObj*, void* count, void*) { ++*static_cast<int*>(count); }, &calls);
    element.updateProperties(nullptr, false);
    EXPECT_EQ(calls, 0);
    element.updateProperties(nullptr, true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(element.getAppearancePrefs(), nullptr);
}

TEST_F(KxPropertyTableTest, SelectableTypesRegisterAtStartUpUnderTheirParents) {
    QbTaskRegistrar tasks;
    EXPECT_TRUE(tasks.isMember(QbString("FuncKxSelectableElementForceInitOfTypeID")));
    EXPECT_TRUE(tasks.isMember(QbString("FuncKxFieldSheetElementForceInitOfTypeID")));
    // The types are looked up by name only after the start-up tasks have run.
    tasks.runTasks(QB_TASK_STARTUP);
    const KxElementType selectable = KxElementType::fromName(QbString("SelectableElement"));
    const KxElementType sheet = KxElementType::fromName(QbString("FieldSheetElement"));
    ASSERT_FALSE(selectable.isBad());
    EXPECT_EQ(selectable.getParent(), KxElementType::fromName(QbString("Element")));
    EXPECT_EQ(sheet.getParent(), selectable);
    // Each parent must order before its child. The loop ends at a bad type, so the last comparison
    // also needs that bad type to order before the root.
    for (KxElementType t = sheet; !t.isBad(); t = t.getParent()) EXPECT_LT(t.getParent(), t);
    EXPECT_EQ(sheet.createInstance(nullptr), nullptr);
}
