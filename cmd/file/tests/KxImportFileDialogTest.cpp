/*
 * Checks the import dialog first through its two static functions, fed from tables of cases, and
 * then through whole runs of DoModal. In the runs the harness is given the file dialog's answer
 * beforehand, and the fixture supplies the temporary folder, the document's file records and the
 * meta object. What the dialog reports is then compared with the same rules the tables spell out.
 */
#include "FileCmdDocument.h"

#include <file/KxImportFileDialog.h>

#include <string>

namespace {

// Expected texts are loaded by id from the "file" module, so the tests don't depend on their
// wording. The returned string is built before the temporary QbCharString is destroyed.
std::string fileString(unsigned int id) {
    QbString text;
    KxResourceMgr::loadString(QbString("file"), id, text);
    return static_cast<const char*>(QbCharString(text));
}

using KxImportFileDialogTest = FileCmdDocument;

TEST_F(KxImportFileDialogTest, CopyBoxFollowsWhatTheLocationAllows) {
    using Box = KxImportFileDialog::CopyBox;
    struct Case {
        const char* name;
        bool canCopy, canLink, defaultCopy;
        Box expected;
    };
    // The first expected value is the tick, the second whether the user may change it. Only a real
    // choice enables the box; with one possibility or none, the default is ignored, so "link only"
    // stays unticked although its default is to copy.
    const Case cases[] = {
        {"both, copy by default", true, true, true, {true, true}},
        {"both, link by default", true, true, false, {false, true}},
        {"copy only", true, false, false, {true, false}},
        {"neither", false, false, true, {false, false}},
        {"link only", false, true, true, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KxImportFileDialog::copyBoxFor(c.canCopy, c.canLink, c.defaultCopy), c.expected);
    }
}

TEST_F(KxImportFileDialogTest, InformationLineNamesTheFileStatus) {
    struct Case {
        const char* name;
        bool nameGiven, exists;
        long uses;
        std::string expected;
    };
    const std::string described = "12 KB, 4 s";
    // A missing name or file wins over the use count: "no such file" passes 2 uses and still
    // expects only the bare message. A count of -1 means not known, which has a different text
    // from 0.
    const Case cases[] = {
        {"no name", false, false, -1, fileString(65007)},
        {"no such file", true, false, 2, fileString(65008)},
        {"not known", true, true, -1, described + fileString(65009)},
        {"unused", true, true, 0, described + fileString(65010)},
        {"used once", true, true, 1, described + fileString(65011)},
        {"used three times", true, true, 3, described + ", used 3 times in this document"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KxImportFileDialog::informationLine(c.nameGiven, c.exists, c.uses, described),
                  c.expected);
    }
}

TEST_F(KxImportFileDialogTest, ChosenFileSetsTheBoxAndTheLine) {
    ASSERT_TRUE(files->setPublishFile(temp.file("pub/world.wrl")));
    const std::string image = temp.write("media/a.gif", "GIF89a");
    // Three references here give the count expected in the information line below.
    for (int i = 0; i < 3; ++i) files->ref(image);

    // The answer must be queued before DoModal, which takes it in place of a user's choice.
    harness.files().answer({plat::ui::IDOK, temp.path() + "/media", {"a.gif"}});
    KxImportFileDialog dialog(&meta, true, "gif", nullptr, "Import Image",
                              ofn::FileMustExist | ofn::HideReadOnly, "Images|*.gif||");
    ASSERT_EQ(dialog.DoModal(), plat::ui::IDOK);
    const plat::ui::FileRequest& request = harness.files().requests().back();
    EXPECT_EQ(request.mode, plat::ui::FileRequest::Open);
    EXPECT_TRUE(request.mustExist);
    EXPECT_EQ(request.title, "Import Image");
    EXPECT_EQ(dialog.getPathName(), image);
    // Outside the publish folder: copied by default, and the user may change it.
    EXPECT_TRUE(dialog.getCopy());
    EXPECT_TRUE(dialog.isCopyEnabled());
    EXPECT_EQ(dialog.getInformation(), "12 KB, 4 s, used 3 times in this document");
    dialog.OnImportCopyCheck();
    EXPECT_FALSE(dialog.getCopy());

    // A file in the publish folder itself can only be linked.
    const std::string there = temp.write("pub/b.gif", "GIF89a");
    harness.files().answer({plat::ui::IDOK, temp.path() + "/pub", {"b.gif"}});
    KxImportFileDialog second(&meta, true);
    // Ticked beforehand to show that choosing a file in the publish folder overrides the earlier
    // setting. This file was never referenced, so its line ends with the "not known" text, not the
    // "unused" one.
    second.setCopy(true);
    ASSERT_EQ(second.DoModal(), plat::ui::IDOK);
    EXPECT_FALSE(second.getCopy());
    EXPECT_FALSE(second.isCopyEnabled());
    EXPECT_EQ(second.getInformation(), "12 KB, 4 s" + fileString(65009));
    EXPECT_EQ(second.getMetaMgr(), &meta);
}

TEST_F(KxImportFileDialogTest, CancelChangesNothing) {
    harness.files().answer({plat::ui::IDCANCEL, "", {}});
    KxImportFileDialog dialog(&meta, true);
    // Tick and enabled state get opposite values, so a cancel that reset or swapped them would
    // show.
    dialog.setCopy(true);
    dialog.enableCopy(false);
    EXPECT_EQ(dialog.DoModal(), plat::ui::IDCANCEL);
    EXPECT_TRUE(dialog.getCopy());
    EXPECT_FALSE(dialog.isCopyEnabled());
    EXPECT_EQ(dialog.getInformation(), "");
}

}  // namespace
