#pragma once
// A goal document with the controls started and an effect's own page open.

#include <goalmove/KxGoalPropPage.h>
#include <platformui/Controls.h>
#include <uikit/uikit.h>

#include "GoalCloneFixture.h"

#include <string>
#include <vector>

class GoalPageFixture : public GoalCloneFixture {
protected:
    void SetUp() override {
        GoalCloneFixture::SetUp();
        ASSERT_TRUE(uikitStart());
    }
    void TearDown() override {
        page = nullptr;
        uikitStop();
        GoalCloneFixture::TearDown();
    }
    // The effect's own sheet page, opened.
    template <class E>
    void openPage(E* e) {
        e->addPropertySheetPages(&meta, nullptr);
        page = dynamic_cast<KxGoalPropPage*>(e->getOwnPage());
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(page->Create(page->ids.dialog, nullptr));
    }
    plat::ui::ComboBox& combo() { return page->control<plat::ui::ComboBox>(page->ids.combo); }
    std::vector<std::string> entries() {
        std::vector<std::string> texts;
        for (int i = 0; i < combo().count(); ++i) texts.push_back(combo().itemText(i));
        return texts;
    }
    int entry(const char* text) { return combo().findExact(text); }

    KxGoalPropPage* page = nullptr;  // owned by the effect
};
