#pragma once
// A command-test document with one effect whose property table holds the
// fields a motion page reads, and helpers to use a page as a user does.
// Shared by the move, turn and spin page tests.

#include <cmdtestsupport/KxCmdTestDoc.h>
#include <cmdtestsupport/KxCmdTestFakes.h>
#include <platformui/Controls.h>
#include <platformui_testing/Harness.h>
#include <uikit/uikit.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// An effect with the caller's fields as its properties.
class KxMotionPageEffect : public KxStubEffect {
public:
    KxMotionPageEffect(KxMetaMgr* meta, std::vector<std::pair<const char*, SoField*>> fields)
        : KxStubEffect(meta, nullptr) {
        for (const auto& [label, field] : fields)
            getPropertyTable().addEntry(QbString(label), field);
    }
    void setUpPropertyTable() override {}
};

class MotionPageFixture : public KxCmdTestDoc {
protected:
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        ASSERT_TRUE(uikitStart());
    }
    void TearDown() override {
        page.reset();
        harness.prompts().verify();
        uikitStop();
        KxCmdTestDoc::TearDown();
        KxResourceMgr::reset();
    }
    // An effect in the document holding `fields`.
    void makeEffect(std::vector<std::pair<const char*, SoField*>> fields) {
        effect = new KxMotionPageEffect(&meta, std::move(fields));
        effects.addEffect(effect, 0);
    }
    // Opens `made` on the effect, as the effect's sheet does.
    void show(plat::ui::Dialog* made, const char* module, unsigned int templateId) {
        page.reset(made);
        ASSERT_TRUE(KxResourceMgr::Register(QbString(module)));
        auto* asPage = dynamic_cast<KxCPropertyPage*>(made);
        ASSERT_NE(asPage, nullptr);
        asPage->setMetaMgr(&meta);
        asPage->setEffect(effect);
        ASSERT_TRUE(asPage->Create(templateId, nullptr));
        base = cmds.getNumExecuted();
    }
    void enter(plat::ui::ControlId id, const char* value) {
        harness.type(*page, id, value);
        harness.key(*page, id, plat::ui::Key::Return);
    }
    void click(plat::ui::ControlId id) { harness.click(*page, id); }
    std::string text(plat::ui::ControlId id) { return page->control<plat::ui::EditBox>(id).text(); }
    bool checked(plat::ui::ControlId id) {
        return page->control<plat::ui::RadioButton>(id).checked();
    }
    uint32_t steps() const { return cmds.getNumExecuted() - base; }

    plat::ui::testing::Harness harness;
    std::unique_ptr<plat::ui::Dialog> page;
    KxMotionPageEffect* effect = nullptr;
    uint32_t base = 0;
};
