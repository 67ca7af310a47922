/*
 * Sets up a document and the user interface toolkit for tests of oscillation effects, and offers
 * ways to build an effect, open its page and type into it. The readers then look at the result
 * from outside, through sub-effects, scene routes and the property table. They return marker
 * values for most things they cannot find, so that a test fails on a comparison and not on a null
 * pointer.
 */
#pragma once
// The motion-effect test document with the plug-ins' resource modules, and
// readers of what an oscillation effect builds: its clock, its routes and
// its fields.

#include <effectframe/KxPlugInFrame.h>
#include <framework/KxPropertyTable.h>
#include <managers/KxResourceMgr.h>
#include <scenecore/SoFieldList.h>
#include <scenecore/SoSFTime.h>
#include <scenecore/ZvRoute.h>
#include <uikit/uikit.h>

#include "MotionEffectFixture.h"

#include <span>
#include <string>
#include <vector>

class OscillationFixture : public MotionEffectFixture {
protected:
    void SetUp() override {
        MotionEffectFixture::SetUp();
        // Registered by name before a test opens any page, since the pages are built from a module
        // and a template id.
        for (const char* module : {"shiftshake", "shiftsway", "angleshake", "anglesway",
                                   "sizeshake", "sizesway", "delay", "sizeset", "grow", "shrink"})
            KxResourceMgr::Register(QbString(module));
        ASSERT_TRUE(uikitStart());
    }
    void TearDown() override {
        // The base fixture is torn down first, while the toolkit is still running; SetUp goes the
        // other way round.
        MotionEffectFixture::TearDown();
        uikitStop();
    }

    // The effect's own page, bound as its sheet binds it and opened.
    template <class Effect>
    typename Effect::GenPage* openPage(Effect& effect) {
        // This call has to precede getGenPage, which hands out the page that is then created. The
        // result is null if there is no page or its window cannot be made.
        effect.addPropertySheetPages(&meta, nullptr);
        auto* page = effect.getGenPage();
        if (page == nullptr || !page->Create(Effect::GenPage::templateId, nullptr)) return nullptr;
        return page;
    }
    // Types `value` into an edit of `page` and applies it with Return.
    void enter(plat::ui::Dialog& page, plat::ui::ControlId id, const char* value) {
        harness.type(page, id, value);
        harness.key(page, id, plat::ui::Key::Return);
    }

    // Made as the shell makes it, attached to the test asset.
    template <class Effect>
    Effect* attached() {
        // The effect joins the list before it gets its asset, so setAsset works on an effect the
        // manager already knows.
        auto* e = new Effect(&meta);
        effects.addEffect(e, 0);
        effects.setAsset(e, asset, 0, 0);
        return e;
    }

    // Gives -1 when the clock or the field is missing or the field holds no time. A new shake
    // should give 2.0 for "cycleInterval" and a new sway 2.5.
    static double clockSeconds(const KxEffect& effect, const char* name) {
        KxSubEffect* clock = effect.getSubEffect(0);
        SoField* field = clock != nullptr ? clock->findFieldByName(QbString(name)) : nullptr;
        if (field == nullptr || !field->isOfType(SoSFTime::getClassTypeId())) return -1;
        return static_cast<SoSFTime*>(field)->getValue().getValue();
    }
    // True only if both ends are found and a route joins them, so a misspelt field name reads as
    // not routed.
    static bool routed(const KxEffect& effect, const KxMotionRoute& route) {
        const KxSubEffect* from = effect.getSubEffect(route.fromSub);
        const KxSubEffect* to = effect.getSubEffect(route.toSub);
        SoField* out = from != nullptr ? from->findOutputField(QbString(route.from)) : nullptr;
        SoField* in = to != nullptr ? to->findInputField(QbString(route.to)) : nullptr;
        return out != nullptr && in != nullptr && ZvRoute::routeExists(out, in) != 0;
    }
    // Routes leaving either sub-effect's node.
    static int routeCount(const KxEffect& effect) {
        // routed() can show that an expected route exists; this total also reveals a surplus one.
        int count = 0;
        for (uint32_t i = 0; i < effect.getNumSubEffects(); ++i) {
            SoFieldList pairs;
            count += ZvRoute::getOutgoing(effect.getSubEffect(i)->getProto(), pairs);
        }
        return count;
    }
    static int intField(const KxEffect& e, const char* name) {
        // Stays -99 if the lookup writes nothing, which is outside the values 0 and 1 of a check
        // and 4 to 64 of a smoothness.
        int value = -99;
        e.getPropertyTable().getValue(QbString(name), value);
        return value;
    }
    static float floatField(const KxEffect& e, const char* name) {
        float value = -99;
        e.getPropertyTable().getValue(QbString(name), value);
        return value;
    }
    static SbVec3f vecField(const KxEffect& e, const char* name) {
        SbVec3f value(-99, -99, -99);
        e.getPropertyTable().getValue(QbString(name), value);
        return value;
    }
    // Arm numbers in rising order, two to an axis: with only "xcheck" set and no other arm active,
    // the list is 1, 2.
    std::vector<int> activeArms() const {
        std::vector<int> arms;
        for (int arm = 1; arm <= 6; ++arm)
            if (skewer->axisIsActive(arm)) arms.push_back(arm);
        return arms;
    }
};
