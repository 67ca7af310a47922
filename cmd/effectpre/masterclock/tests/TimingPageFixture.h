/*
 * Gives the timing page tests a document, a stand-alone timed effect and shortcuts for user input,
 * with no real clock behind them. A test sets the effect's fields and passes a page to show(),
 * which binds the two and notes the command count that steps() measures from. After that enter()
 * edits a box, text() and enabled() read the page, and expectMessage() announces a message before
 * the action that causes it. The property table points at the effect's own members, so a page and
 * a test see the same storage.
 */
#pragma once
// A command-test document with one timed effect whose property table holds
// the timing fields the pages read, a wiring view that records what it is
// asked to rewire, and helpers to type into a page as a user does.

#include <cmdtestsupport/KxCmdTestDoc.h>
#include <linkgraph/KxLGHost.h>
#include <linkgraph/KxLGTopLevel.h>
#include <platformui/Controls.h>
#include <platformui/Dialog.h>
#include <platformui_testing/Harness.h>
#include <scenecore/SbTime.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFInt32.h>
#include <scenecore/SoSFTime.h>
#include <uikit/uikit.h>

#include <string>
#include <utility>
#include <vector>

// A timed effect as the pages see it: the clock's and easing fields, a
// stop-time output that an instant effect does not answer.
class KxTimingTestEffect : public KxStubEffect {
public:
    // The base gets no policy and is pointed at the effect's own one in the body. With
    // withIsInstant false the table lacks the "isInstant" entry, though the member still exists.
    explicit KxTimingTestEffect(KxMetaMgr* meta, bool withIsInstant = true)
        : KxStubEffect(meta, nullptr) {
        policy = &ownPolicy;
        ownPolicy.addInput("start", 0, SoSFTime::getClassTypeId(), KxEffectPolicy::APPEND);
        ownPolicy.addOutput("startTime", 0, SoSFTime::getClassTypeId(), KxEffectPolicy::APPEND);
        ownPolicy.addOutput("stopTime", 0, SoSFTime::getClassTypeId(), KxEffectPolicy::APPEND);
        KxPropertyTable& t = getPropertyTable();
        // Labels equal the member names, so what a page finds by label can be checked directly on
        // the member.
        const std::pair<const char*, SoSFTime*> times[] = {
            {"fixedDuration", &fixedDuration},
            {"fixedDurationDelta", &fixedDurationDelta},
            {"cycleInterval", &cycleInterval},
            {"cycleIntervalDelta", &cycleIntervalDelta},
            {"dampStartDuration", &dampStartDuration},
            {"dampStopDuration", &dampStopDuration},
            {"easeInTime", &easeInTime},
            {"easeOutTime", &easeOutTime}};
        for (const auto& [label, field] : times) t.addEntry(QbString(label), field);
        t.addEntry(QbString("fixedDurationFlag"), &fixedDurationFlag);
        t.addEntry(QbString("hardStop"), &hardStop);
        t.addEntry(QbString("continueFromCurrentParam"), &continueFromCurrentParam);
        t.addEntry(QbString("instantOrGradual"), &instantOrGradual);
        if (withIsInstant) t.addEntry(QbString("isInstant"), &isInstant);
        t.addEntry(QbString("limitVelocity"), &limitVelocity);
        t.addEntry(QbString("maxVelocity"), &maxVelocity);
        // The tests reckon with these defaults: eases that add up to more than 2 s do not fit a
        // one-shot, and a cycle variation above 1 s is refused.
        fixedDuration.setValue(SbTime(2.0));
        cycleInterval.setValue(SbTime(1.0));
        maxVelocity.setValue(1.0f);
    }
    // Does nothing, as the constructor has already filled the table.
    void setUpPropertyTable() override {}
    // The stop time answers -1 as soon as instantOrGradual is not 0, and otherwise gives the index
    // of the "stopTime" output. Other tap types go to the base.
    long getTapIndex(TapType type) const override {
        if (type == TAP_STOP_TIME)
            return instantOrGradual.getValue() != 0 ? -1 : findOutputIndex(QbString("stopTime"));
        return KxStubEffect::getTapIndex(type);
    }
    static float secs(const SoSFTime& f) { return static_cast<float>(f.getValue().getValue()); }

    SoSFTime fixedDuration, fixedDurationDelta, cycleInterval, cycleIntervalDelta,
        dampStartDuration, dampStopDuration, easeInTime, easeOutTime;
    SoSFBool fixedDurationFlag, hardStop, continueFromCurrentParam, isInstant, limitVelocity;
    SoSFInt32 instantOrGradual;
    SoSFFloat maxVelocity;

private:
    KxEffectPolicy ownPolicy;
};

// Ignores each request and reports a default scroll origin, which is enough to construct a wiring
// view without a window.
class KxTimingTestHost : public KxLGHost {
public:
    void setSizeDirty() override {}
    void setLayoutDirty() override {}
    void updateLayout() override {}
    plat::ui::Point getScrollOrigin() const override { return {}; }
    void setCapture(bool) override {}
    void setCursor(unsigned int) override {}
};

// Records the rewiring requests instead of moving wires.
class KxRecordingTopLevel : public KxLGTopLevel {
public:
    using KxLGTopLevel::KxLGTopLevel;
    void rewireStopOutput(KxEffect* effect, long formerStopIndex) override {
        rewired.emplace_back(effect, formerStopIndex);
    }
    // Kept in the order of the calls, so a test can check both how many requests came and what
    // they held. The effects are not owned.
    std::vector<std::pair<KxEffect*, long>> rewired;
};

class TimingPageFixture : public KxCmdTestDoc {
protected:
    // The effect is made last, once the base has set up the meta manager. It is added to the
    // document's effects, and this fixture does not delete it itself.
    void SetUp() override {
        KxCmdTestDoc::SetUp();
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        ASSERT_TRUE(uikitStart());
        effect = new KxTimingTestEffect(&meta);
        effects.addEffect(effect, 0);
    }
    // The announced messages are verified first, before the toolkit and the document go away.
    void TearDown() override {
        harness.prompts().verify();
        uikitStop();
        KxCmdTestDoc::TearDown();
        KxResourceMgr::reset();
    }
    // Shows `page` for the effect, as the effect's sheet does.
    template <class Page>
    void show(Page& page, unsigned int templateId) {
        // The page needs its meta manager and effect before Create(), so that it can fill its
        // controls from the effect.
        page.setMetaMgr(&meta);
        page.setEffect(effect);
        ASSERT_TRUE(page.Create(templateId, nullptr));
        // Taken after Create(), so steps() leaves out anything that ran while the page opened. To
        // find out whether opening writes something, a test has to compare the fields.
        base = cmds.getNumExecuted();
    }
    // Typing is followed by Return, which is what makes the page take the value.
    void enter(plat::ui::Window& page, plat::ui::ControlId id, const char* value) {
        harness.type(page, id, value);
        harness.key(page, id, plat::ui::Key::Return);
    }
    std::string text(plat::ui::Dialog& page, plat::ui::ControlId id) {
        return page.control<plat::ui::EditBox>(id).text();
    }
    bool enabled(plat::ui::Dialog& page, plat::ui::ControlId id) {
        return page.control<plat::ui::Window>(id).enabled();
    }
    // The next message box must be message `id` of `module`.
    void expectMessage(const char* module, int id) {
        harness.prompts().expect(plat::ui::ResourceRef(module, id));
    }
    size_t shownMessages() { return harness.prompts().shown().size(); }
    // Chained commands count singly: a duration edit with two copied ease times gives 3. Undo
    // lowers the result, and since it is unsigned, undoing past the moment of show() would wrap to
    // a huge number.
    uint32_t steps() const { return cmds.getNumExecuted() - base; }

    plat::ui::testing::Harness harness;
    KxTimingTestHost host;
    KxTimingTestEffect* effect = nullptr;
    uint32_t base = 0;
};
