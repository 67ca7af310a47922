// The preview control as the authoring program loads it: made by its ProgID
// from the registry, showing a world through "SRC", drawing into a pane on
// a manual clock, slowed and stopped through its speed interface.

#include "PreviewWorldFixture.h"

#include <com/Creation.h>
#include <platformui/GlWindow.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// Owns one reference and releases it at the end of the scope. out() and addr() hand over the bare
// pointer without releasing what it holds, so each ComRef is filled once, while empty.
template <class T>
struct ComRef {
    T* p = nullptr;
    ~ComRef() {
        if (p) p->Release();
    }
    void** out() { return reinterpret_cast<void**>(&p); }
    T** addr() { return &p; }
    T* operator->() const { return p; }
};

class PreviewControlTest : public PreviewWorldFixture {
protected:
    void SetUp() override {
        PreviewWorldFixture::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, so this one has to stop by
        // itself.
        if (HasFatalFailure()) return;
        std::string current, clsid;
        // Follows the registry as a client would: CurVer names the current ProgID, and its CLSID
        // key gives the class to create.
        ASSERT_TRUE(store.getString("HKEY_CLASSES_ROOT\\QWN.NimbraPlayer\\CurVer", "", &current));
        EXPECT_EQ(current, "QWN.NimbraPlayer.2");
        ASSERT_TRUE(store.getString("HKEY_CLASSES_ROOT\\" + current + "\\CLSID", "", &clsid));
        com::Guid id;
        ASSERT_TRUE(com::Guid::parse(clsid, &id));
        ASSERT_EQ(com::createInstance(id, nullptr, IID_IPlayerControl2, control.out()), com::S_OK);
        ASSERT_EQ(control->QueryInterface(IID_IPlayerEmbedding, embed.out()), com::S_OK);
        embed->attachPane(&pane);
        // Set before any world is shown, so the window opens at 48 by 32 and not at the control's
        // default of 64 by 64.
        embed->setItemSize(48, 32);
    }
    void TearDown() override {
        // embed is null when SetUp stopped early.
        if (embed.p) embed->attachPane(nullptr);
        PreviewWorldFixture::TearDown();
    }

    // Sets the property the late-bound way, name to id to Invoke, so the tests cover the dispatch
    // path and not just put_SRC.
    com::HRESULT putSrc(const std::string& url) {
        int32_t id = -1;
        const std::u16string name = u"SRC";
        const char16_t* names[] = {name.c_str()};
        const com::HRESULT found = control->GetIDsOfNames(com::kNullGuid, names, 1, 0, &id);
        if (com::failed(found)) return found;
        DispVariant arg{VT_BSTR, com::bstrFromUtf8(url)};
        const com::HRESULT hr = control->Invoke(id, DISPATCH_PROPERTYPUT, &arg, 1, nullptr);
        // The argument stays the caller's to free, whether the put succeeded or not.
        com::sysFreeString(arg.bstrVal);
        return hr;
    }
    // Asked for anew at each use, since every world shown brings its own scene; null when there is
    // none.
    YpSceneManager* scene() {
        YpSceneManager* m = nullptr;
        embed->getSceneManager(&m);
        return m;
    }
    // True when all pixels equal the first one; an image without pixels counts as blank too.
    static bool blank(const plat::ui::Image& image) {
        const std::vector<uint32_t>& p = image.pixels();
        return std::all_of(p.begin(), p.end(), [&](uint32_t v) { return v == p.front(); });
    }

    // Declared before the interface pointers, so it is destroyed after they are released. The base
    // fixture's modules go later still, which keeps the control's code loaded until then.
    plat::ui::GlWindow pane;
    ComRef<IPlayerControl2> control;
    ComRef<IPlayerEmbedding> embed;
};

TEST_F(PreviewControlTest, ShowsTheWorldAnimatedOnTheManualClockInThePane) {
    ASSERT_EQ(putSrc("file://" + boxWorld()), com::S_OK);
    ASSERT_EQ(embed->drawFrame(), com::S_OK);
    const plat::ui::Image first = pane.frame();
    EXPECT_EQ(first.width(), 48);
    EXPECT_EQ(first.height(), 32);
    EXPECT_FALSE(blank(first));

    // One second of the 4 second cycle is fraction 0.25, halfway between keys 0 and 0.5, so x is
    // halfway from -3 to 3, at 0.
    advance(scene(), 1.0);  // the box moves from the left edge to the middle
    ASSERT_EQ(embed->drawFrame(), com::S_OK);
    EXPECT_NE(pane.frame().pixels(), first.pixels());
    EXPECT_EQ(pane.framesPresented(), 2);

    ComRef<IVrmlExBrowser> browser;
    ASSERT_EQ(control->getVrmlExBrowser(browser.addr()), com::S_OK);
    // Starts negative so that the check below fails unless the call writes a rate.
    float rate = -1;
    EXPECT_EQ(browser->getCurrentFrameRate(&rate), com::S_OK);
    EXPECT_GE(rate, 0.0f);
    com::BSTR name = nullptr, version = nullptr;
    ASSERT_EQ(browser->getName(&name), com::S_OK);
    ASSERT_EQ(browser->getVersion(&version), com::S_OK);
    EXPECT_EQ(com::w2a(name), "Nimbra Player");
    EXPECT_EQ(com::w2a(version), "2.1");
    com::sysFreeString(name);
    com::sysFreeString(version);
}

TEST_F(PreviewControlTest, TempoScalesTheSceneClockAndStopsIt) {
    ASSERT_EQ(putSrc("file://" + boxWorld()), com::S_OK);
    ComRef<IPlayerSpeed> speed;
    ASSERT_EQ(control->QueryInterface(IID_IPlayerSpeed, speed.out()), com::S_OK);
    ASSERT_EQ(embed->drawFrame(), com::S_OK);
    const std::vector<uint32_t> start = pane.frame().pixels();

    // At tempo 0 a second on the manual clock must leave the scene where it was, so the two frames
    // match pixel for pixel.
    ASSERT_EQ(speed->setTempo(0.0f), com::S_OK);
    advance(scene(), 1.0);
    ASSERT_EQ(embed->drawFrame(), com::S_OK);
    EXPECT_EQ(pane.frame().pixels(), start) << "a stopped clock moves nothing";

    ASSERT_EQ(speed->setTempo(0.1667f), com::S_OK);
    float tempo = 0;
    EXPECT_EQ(speed->getTempo(&tempo), com::S_OK);
    EXPECT_FLOAT_EQ(tempo, 0.1667f);
    MvTime before, after;
    MvClock* clock = nullptr;
    scene()->onManagerThread([&] { clock = scene()->getMediaManager()->getClock(); });
    clock->getTime(&before);
    // 6 seconds at 0.1667 are 1.0002 seconds of scene time, within the 0.01 allowed below.
    advance(scene(), 6.0);
    clock->getTime(&after);
    EXPECT_NEAR(after.toSeconds() - before.toSeconds(), 1.0, 0.01);

    // A refused tempo must leave the one in force unchanged.
    EXPECT_EQ(speed->setTempo(-1.0f), com::E_INVALIDARG);
    EXPECT_EQ(speed->getTempo(&tempo), com::S_OK);
    EXPECT_FLOAT_EQ(tempo, 0.1667f);
}

TEST_F(PreviewControlTest, RefusesBadPropertiesSizesAndWorlds) {
    const std::u16string other = u"Other";
    const char16_t* names[] = {other.c_str()};
    // Neither a valid id nor -1, so the check shows that the call wrote the answer.
    int32_t id = 7;
    EXPECT_EQ(control->GetIDsOfNames(com::kNullGuid, names, 1, 0, &id), DISP_E_UNKNOWNNAME);
    EXPECT_EQ(id, -1);
    DispVariant wrong{VT_EMPTY, nullptr};
    EXPECT_EQ(control->Invoke(1, DISPATCH_PROPERTYPUT, &wrong, 1, nullptr), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(control->Invoke(1, DISPATCH_PROPERTYPUT, nullptr, 0, nullptr), DISP_E_BADPARAMCOUNT);
    // The argument has the wrong type here as well, but the unknown id is reported first.
    EXPECT_EQ(control->Invoke(9, DISPATCH_PROPERTYPUT, &wrong, 1, nullptr), DISP_E_MEMBERNOTFOUND);

    // 0 and 4097 lie just outside the accepted range of 1 to 4096.
    EXPECT_EQ(embed->setItemSize(0, 10), com::E_INVALIDARG);
    EXPECT_EQ(embed->setItemSize(10, 4097), com::E_INVALIDARG);

    // No world: nothing to draw and no browser.
    EXPECT_EQ(embed->drawFrame(), com::S_FALSE);
    ComRef<IVrmlExBrowser> browser;
    EXPECT_EQ(control->getVrmlExBrowser(browser.addr()), com::E_FAIL);
    EXPECT_EQ(browser.p, nullptr);

    // The reason for a refusal goes to stderr only; the caller just gets E_FAIL.
    testing::internal::CaptureStderr();
    const com::HRESULT hr = putSrc("ftp://nowhere/world.wrl");
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(hr, com::E_FAIL);
    EXPECT_NE(log.find("NimbraPlayer: cannot show 'ftp://nowhere/world.wrl'"), std::string::npos)
        << log;
    // After the failed load the control is back to showing no world, with no half-loaded scene
    // left to draw.
    EXPECT_EQ(embed->drawFrame(), com::S_FALSE);
}

}  // namespace
