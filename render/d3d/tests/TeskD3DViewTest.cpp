// The view's frame, light slots, fog and render-state translation.

#include "D3DFixture.h"

#include <render_d3d/TeskD3DFog.h>
#include <render_d3d/TeskD3DLight.h>

#include <cstring>

namespace {

// Drives a view through lights, fog, blending, frames and attachment, and reads the outcome from
// the renderer's cached render states, the recorded Direct3D calls and the logged warnings. Where
// calls are compared, the record is cleared just before the step under test so that only its own
// calls are listed. Fog and transparency changes made between frames are looked for after the next
// startRender, and a successful startRender is paired with finishRender.
class TeskD3DViewTest : public D3DFixture {
protected:
    // A device that fogs by table, so the fog values reach Direct3D.
    void useTableFog() {
        // One flag is cleared and the other set, so of vertex and table fog the device offers just
        // the table kind.
        DxDevice d = dxSoftwareDevice();
        d.emulation.dpcTriCaps.dwRasterCaps &= ~D3DPRASTERCAPS_FOGVERTEX;
        d.emulation.dpcTriCaps.dwRasterCaps |= D3DPRASTERCAPS_FOGTABLE;
        setDevices({d});
    }
    // Direct3D render states are 32-bit integers, so a float travels as its bit pattern: 1.0f is
    // 0x3F800000. Copying the bytes avoids a numeric conversion, which would give 1.
    static uint32_t bitsOf(float f) {
        uint32_t b;
        std::memcpy(&b, &f, sizeof b);
        return b;
    }
};

TEST_F(TeskD3DViewTest, EightLightSlots) {
    TeskD3DView* v = makeView();
    TeskD3DLight lights[10];
    for (int i = 0; i < 8; ++i) EXPECT_EQ(v->addLight(&lights[i]), i);
    EXPECT_EQ(v->addLight(&lights[8]), -1);
    EXPECT_TRUE(warned("TeskD3DView::addLight : number of active lights exceeds limit"));
    EXPECT_EQ(v->getLightCount(), 8);

    // removeLight returns the number of lights left, not the slot; the freed slot 3 then goes to
    // the next light added.
    EXPECT_EQ(v->removeLight(3), 7);
    EXPECT_EQ(v->addLight(&lights[9]), 3);
    EXPECT_EQ(v->getLight(3), &lights[9]);

    // The id comes back for a refused slot as it does for a valid one, so only the warning and the
    // slot contents show that nothing was replaced.
    EXPECT_EQ(v->replaceLight(8, &lights[8]), 8);
    EXPECT_TRUE(warned("TeskD3DView::replaceLight : invalid lightId"));
    for (int i = 0; i < 8; ++i) EXPECT_NE(v->getLight(i), &lights[8]);
    EXPECT_EQ(v->replaceLight(0, &lights[8]), 0);
    EXPECT_EQ(v->getLight(0), &lights[8]);
    EXPECT_EQ(v->removeLight(-1), -1);
    EXPECT_TRUE(warned("TeskD3DView::removeLight : invalid lightId"));
    // A slot already free does not lower the count again.
    EXPECT_EQ(v->removeLight(5), 7);
    EXPECT_EQ(v->removeLight(5), 7);
    EXPECT_EQ(v->getMaxLights(), 8);
}

TEST_F(TeskD3DViewTest, TheLastFogOfAFrameBecomesCurrent) {
    useTableFog();
    TeskD3DView* v = attachedView();
    auto* first = static_cast<TeskD3DFog*>(StaticTeskFactory.create(TESK_FOG));
    auto* second = static_cast<TeskD3DFog*>(StaticTeskFactory.create(TESK_FOG));
    const float grey[3] = {0.5f, 0.5f, 0.5f};
    second->setColor(grey);
    second->setType(TESK_FOG_EXPONENTIAL);
    second->setVisibilityRange(20);
    first->setVisibilityRange(5);
    first->attach(v);
    second->attach(v);
    // Colour, type and range were set before attaching, yet no change is left pending afterwards.
    EXPECT_FALSE(second->isChanged());

    dxClearRecord();
    ASSERT_TRUE(v->startRender());
    EXPECT_EQ(v->currentFog, second);
    TeskD3DRenderer* r = v->getRenderer();
    EXPECT_EQ(r->getCachedState(D3DRENDERSTATE_FOGENABLE), 1u);
    EXPECT_EQ(r->getCachedState(D3DRENDERSTATE_FOGTABLEMODE), D3DFOG_EXP);
    EXPECT_EQ(r->getCachedState(D3DRENDERSTATE_FOGTABLEDENSITY), bitsOf(0.2f));
    // State 38 is the fog table density. It is sent once for the frame although two fogs are
    // attached.
    EXPECT_EQ(recorded("SetRenderState(38, ").size(), 1u);
    // A component of 0.5 becomes 0x80, under a full alpha byte.
    EXPECT_EQ(v->getFogColor(), 0xFF808080u);
    ASSERT_TRUE(v->finishRender());
    EXPECT_EQ(r->getCachedState(D3DRENDERSTATE_FOGENABLE), 0u);

    // Linear fog: start 0, end at the range. Range 0 leaves fog off.
    second->setType(TESK_FOG_LINEAR);
    // The new type takes effect at the next frame start, without attaching the fog again.
    ASSERT_TRUE(v->startRender());
    EXPECT_EQ(r->getCachedState(D3DRENDERSTATE_FOGTABLEMODE), D3DFOG_LINEAR);
    EXPECT_EQ(r->getCachedState(D3DRENDERSTATE_FOGTABLEEND), bitsOf(20));
    ASSERT_TRUE(v->finishRender());
    second->setVisibilityRange(0);
    ASSERT_TRUE(v->startRender());
    EXPECT_EQ(r->getCachedState(D3DRENDERSTATE_FOGENABLE), 0u);
    ASSERT_TRUE(v->finishRender());

    // An unknown type is refused with a warning and the earlier one stays.
    second->setType(7);
    EXPECT_TRUE(warned("Bad fog type set"));
    EXPECT_EQ(second->getType(), TESK_FOG_LINEAR);
    first->release();
    second->release();
}

TEST_F(TeskD3DViewTest, BlendingIsSentOnlyWhenItChanges) {
    TeskD3DView* v = attachedView();
    dxClearRecord();
    v->setBlending(true);
    // State 14 is depth writing and 27 is alpha blending. Depth writes go off so that a blended
    // surface does not hide what is drawn behind it later; the comparison also fixes the order of
    // the two calls.
    const std::vector<std::string> sent = {"SetRenderState(14, 0)", "SetRenderState(27, 1)"};
    EXPECT_EQ(recorded("SetRenderState("), sent);
    EXPECT_TRUE(v->viewState & TESK_VIEW_BLENDING_ON);
    dxClearRecord();
    v->setBlending(true);
    EXPECT_TRUE(recorded("SetRenderState(").empty());
    v->setBlending(false);
    EXPECT_FALSE(v->viewState & TESK_VIEW_BLENDING_ON);
}

TEST_F(TeskD3DViewTest, FramesPairUp) {
    TeskD3DView* v = attachedView();
    EXPECT_FALSE(v->finishRender());
    EXPECT_TRUE(warned("FinishRender with no startRender"));
    ASSERT_TRUE(v->startRender());
    EXPECT_TRUE(v->isRendering());
    EXPECT_TRUE(v->finishRender());
    EXPECT_FALSE(v->isRendering());
    // Without a background the target and the Z buffer are cleared.
    dxClearRecord();
    ASSERT_TRUE(v->startRender());
    // One rectangle, with flags 3 = target (1) + Z buffer (2).
    EXPECT_EQ(recorded("Clear("), std::vector<std::string>{"Clear(1, 3)"});
    // Transform 3 is the projection, sent once per frame start here.
    EXPECT_EQ(recorded("SetTransform(3,").size(), 1u);
    v->finishRender();
}

TEST_F(TeskD3DViewTest, ATransparencyModeChangeResetsAlphaTestAtTheNextFrame) {
    TeskD3DView* v = attachedView();
    TeskD3DRenderer* r = v->getRenderer();
    uint32_t appearance = 0;
    // Blend mode: the high alpha test at 0.95.
    v->applyRenderState(TESK_RS_HIGH_ALPHA_TEST | TESK_RS_ALPHA_TEST, &appearance);
    EXPECT_EQ(r->getCachedState(D3DRENDERSTATE_ALPHATESTENABLE), 1u);
    // The reference is 16.16 fixed point: 0.95 × 65536, cut to 62259.
    EXPECT_EQ(r->getCachedState(D3DRENDERSTATE_ALPHAREF), uint32_t(0.95f * 65536));
    // The plain test was requested too, but the high test takes its place and the plain bit is not
    // recorded as applied.
    EXPECT_EQ(v->appliedRenderState & TESK_RS_ALPHA_TEST, 0u);
    EXPECT_TRUE(v->viewState & TESK_VIEW_ALPHA_TEST_ON);

    v->setRenderOptions(TESK_OPT_STIPPLE_MODE | TESK_OPT_FILTER_FASTEST,
                        TESK_OPT_STIPPLE_MODE | TESK_OPT_FILTER_MASK);
    EXPECT_EQ(v->getTextureFilter(), 1u);
    // The high-test flag drops at once, while the device's alpha test is checked only after
    // startRender, which switches it off.
    EXPECT_FALSE(v->viewState & TESK_VIEW_HIGH_ALPHA_TEST);
    ASSERT_TRUE(v->startRender());
    EXPECT_EQ(r->getCachedState(D3DRENDERSTATE_ALPHATESTENABLE), 0u);
    EXPECT_FALSE(v->viewState & TESK_VIEW_ALPHA_TEST_ON);
    // Stipple mode: the alpha test at one half.
    v->applyRenderState(TESK_RS_ALPHA_TEST, &appearance);
    // One half in 16.16 fixed point is 32768.
    EXPECT_EQ(r->getCachedState(D3DRENDERSTATE_ALPHAREF), 32768u);
    v->finishRender();
}

TEST_F(TeskD3DViewTest, AFailedAttachForgetsTheWindow) {
    TeskD3DView* v = makeView();
    // Nothing clears the fault before the second attach, so that attach succeeds only if the fault
    // is spent by the first.
    dxInjectFault("DirectDrawCreate", DDERR_GENERIC);
    EXPECT_EQ(v->attachWindow(&window, 0, true), 999);
    EXPECT_FALSE(v->startRender());
    EXPECT_FALSE(v->finishRender());
    // Attaching again works.
    EXPECT_EQ(v->attachWindow(&window, 0, true), 0);
    // Attaching the same window again while it is attached also reports success.
    EXPECT_EQ(v->attachWindow(&window, 0, true), 0);
    // Capabilities are the hardware record's: none here.
    EXPECT_FALSE(v->hasCapability(1));
    EXPECT_FALSE(v->hasCapability(2));
    // Capability 5 is reported even without a hardware record.
    EXPECT_TRUE(v->hasCapability(5));
    EXPECT_FALSE(v->hasCapability(7));
}

}  // namespace
