#pragma once
// What the appearance pages' tests share: the headless harness with the
// asset kit's layouts and texts, and appearances whose fields are known but
// mixed, as a selection of differing elements gives them.

#include <assetkit/KxAppearance.h>
#include <assetkit/KxArchive.h>
#include <cmdtestsupport/KxCmdTestDoc.h>
#include <gtest/gtest.h>
#include <managers/KxResourceMgr.h>
#include <platformui/Controls.h>
#include <platformui_testing/Harness.h>
#include <uikit/uikit.h>

#include <vector>

class AppearanceUiFixture : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(uikitStart());
        KxResourceMgr::startup();
        for (const char* module : {"assetkit", "file"})
            ASSERT_TRUE(KxResourceMgr::Register(QbString(module))) << module;
    }
    void TearDown() override {
        uikitStop();
        KxCmdTestDoc::TearDown();
    }

    // `a` with `flags` marked mixed, through the archive the clipboard uses.
    static KxAppearance mixed(const KxAppearance& a, uint32_t flags) {
        KxAppearance copy = a;
        KxArchive out;
        copy.serialize(out);
        std::vector<uint8_t> bytes = out.getBytes();
        // The union flag and three flag words come before the mixed word.
        constexpr size_t at = 16;
        for (int i = 0; i < 4; ++i) bytes.at(at + i) |= static_cast<uint8_t>(flags >> (8 * i));
        KxArchive in(bytes);
        KxAppearance result;
        EXPECT_TRUE(result.serialize(in));
        EXPECT_EQ(result.getTrivalueFlags() & flags, flags);
        return result;
    }

    void enter(plat::ui::Window& w, plat::ui::ControlId id, const char* text) {
        // Typing goes where the caret is: start from an empty field.
        auto* edit = dynamic_cast<plat::ui::EditBox*>(&harness.target(w, id));
        ASSERT_NE(edit, nullptr);
        edit->setText("");
        harness.type(w, id, text);
        harness.key(w, id, plat::ui::Key::Return);
    }
    static std::string text(plat::ui::Dialog& d, plat::ui::ControlId id) {
        return d.control<plat::ui::EditBox>(id).text();
    }
    static int slider(plat::ui::Dialog& d, plat::ui::ControlId id) {
        return d.control<plat::ui::Slider>(id).position();
    }

    plat::ui::testing::Harness harness;
};
