/*
 * Stands in for the player behind the COM interfaces that the preview code talks to. Worlds arrive
 * by property put or by loadWorld and end in one list, while tempos are kept in the order they
 * were accepted. Each request for a browser makes a new FakeBrowser, which answers name, version
 * and frame rate. The failure flags are read when a call arrives, so a test can change them
 * between two calls.
 */
#pragma once
// A player control for the client and view tests: it records the tempo and
// the worlds it is handed, can be told to fail one call or another, and can
// run a hook inside a call (a message handled while the call waits).

#include <playerpreview/PlayerControl.h>
#include <playerpreview/PreviewBrowserBase.h>

#include <com/Object.h>

#include <functional>
#include <string>
#include <vector>

// Answers with fixed values, which the tests compare literally: "Nimbra Player", "2.1" and 24
// frames a second.
class FakeBrowser : public PreviewBrowserBase {
public:
    com::HRESULT getName(com::BSTR* name) override {
        *name = com::bstrFromUtf8("Nimbra Player");
        return com::S_OK;
    }
    com::HRESULT getVersion(com::BSTR* version) override {
        *version = com::bstrFromUtf8("2.1");
        return com::S_OK;
    }
    com::HRESULT getCurrentFrameRate(float* rate) override {
        if (failFrameRate) return com::E_FAIL;
        *rate = 24.0f;
        return com::S_OK;
    }

    bool failFrameRate = false;
};

class FakePlayerControl : public com::Object,
                          public IPlayerControl2,
                          public IPlayerSpeed,
                          public IPlayerEmbedding {
public:
    // The flag is optional and is set by the destructor, so it must outlive the control. It lets a
    // test see the moment the last reference goes.
    explicit FakePlayerControl(bool* deletedFlag = nullptr) : deleted(deletedFlag) {}
    ~FakePlayerControl() override {
        if (deleted) *deleted = true;
    }
    COM_DECLARE_UNKNOWN
    com::HRESULT NonDelegatingQueryInterface(const com::Guid& iid, void** out) override {
        if (!out) return com::E_POINTER;
        if (iid == IID_IPlayerControl2 || iid == IID_IDispatch)
            return com::getInterface(static_cast<IPlayerControl2*>(this), out);
        // With noSpeed set the query falls through to the base class, which makes the client's
        // tempo call fail before setTempo is reached.
        if (iid == IID_IPlayerSpeed && !noSpeed)
            return com::getInterface(static_cast<IPlayerSpeed*>(this), out);
        if (iid == IID_IPlayerEmbedding)
            return com::getInterface(static_cast<IPlayerEmbedding*>(this), out);
        return Object::NonDelegatingQueryInterface(iid, out);
    }

    com::HRESULT GetTypeInfoCount(uint32_t*) override { return com::E_NOTIMPL; }
    com::HRESULT GetTypeInfo(uint32_t, uint32_t, void**) override { return com::E_NOTIMPL; }
    com::HRESULT GetIDsOfNames(const com::Guid&, const char16_t* const* names, uint32_t, uint32_t,
                               int32_t* ids) override {
        // Only the first name is looked up. SRC has the id 5, which Invoke expects back; other
        // names give -1 and an error.
        ids[0] = std::u16string(names[0]) == u"SRC" ? 5 : -1;
        return ids[0] < 0 ? DISP_E_UNKNOWNNAME : com::S_OK;
    }
    com::HRESULT Invoke(int32_t dispId, uint16_t flags, const DispVariant* args, uint32_t,
                        DispVariant*) override {
        // Only a property put on id 5 is served, and its first argument is the world's address.
        if (dispId != 5 || !(flags & DISPATCH_PROPERTYPUT)) return DISP_E_MEMBERNOTFOUND;
        return put_SRC(args[0].bstrVal);
    }
    com::HRESULT get_SRC(com::BSTR*) override { return com::E_NOTIMPL; }
    com::HRESULT put_SRC(com::BSTR url) override {
        worlds.push_back(com::w2a(url));
        // The world is recorded first and counts as loaded; it is the next request for a browser
        // that fails. This lets a test break the client between loading a world and fetching the
        // browser again.
        if (failBrowserAfterWorld) noBrowser = true;
        return com::S_OK;
    }
    com::HRESULT reserved9() override { return com::E_NOTIMPL; }
    com::HRESULT reserved10() override { return com::E_NOTIMPL; }
    com::HRESULT reserved11() override { return com::E_NOTIMPL; }
    com::HRESULT reserved12() override { return com::E_NOTIMPL; }
    com::HRESULT reserved13() override { return com::E_NOTIMPL; }
    com::HRESULT reserved14() override { return com::E_NOTIMPL; }
    com::HRESULT reserved15() override { return com::E_NOTIMPL; }
    com::HRESULT reserved16() override { return com::E_NOTIMPL; }
    com::HRESULT reserved17() override { return com::E_NOTIMPL; }
    com::HRESULT reserved18() override { return com::E_NOTIMPL; }
    // Shares put_SRC, so a test finds the world in the same list whichever way it was sent.
    com::HRESULT loadWorld(com::BSTR world) override { return put_SRC(world); }
    com::HRESULT reserved20() override { return com::E_NOTIMPL; }
    com::HRESULT reserved21() override { return com::E_NOTIMPL; }
    com::HRESULT getVrmlExBrowser(IVrmlExBrowser** out) override {
        *out = nullptr;
        if (noBrowser) return com::E_FAIL;
        auto* made = new FakeBrowser;
        // Copied when the browser is made. Setting the control's flag later affects only browsers
        // fetched after that.
        made->failFrameRate = failFrameRate;
        // The query adds the reference that the caller then owns, as COM requires.
        return made->NonDelegatingQueryInterface(IID_IVrmlExBrowser, reinterpret_cast<void**>(out));
    }

    com::HRESULT getTempo(float* factor) override {
        *factor = tempos.empty() ? 1.0f : tempos.back();
        return com::S_OK;
    }
    com::HRESULT setTempo(float factor) override {
        // The hook runs before the failure check and before the tempo is recorded. This object is
        // used again once the hook returns, so the hook must not cause its last reference to be
        // released.
        if (duringTempo) duringTempo();
        if (failTempo) return com::E_FAIL;
        tempos.push_back(factor);
        return com::S_OK;
    }

    com::HRESULT attachPane(plat::ui::GlWindow* p) override {
        pane = p;
        return com::S_OK;
    }
    com::HRESULT setItemSize(int32_t w, int32_t h) override {
        size = {w, h};
        return com::S_OK;
    }
    com::HRESULT drawFrame() override { return ++frames, com::S_OK; }
    com::HRESULT getSceneManager(YpSceneManager** scene) override {
        *scene = nullptr;
        return com::S_OK;
    }

    std::vector<std::string> worlds;
    std::vector<float> tempos;
    std::function<void()> duringTempo;
    // Each flag breaks one step: noBrowser the browser request, failBrowserAfterWorld the request
    // after a world, failFrameRate the rate of browsers made from then on.
    bool noBrowser = false, failBrowserAfterWorld = false, failFrameRate = false;
    // Both make setting a tempo fail, noSpeed at the interface query and failTempo in the call
    // itself.
    bool failTempo = false, noSpeed = false;
    plat::ui::GlWindow* pane = nullptr;
    std::pair<int, int> size;
    int frames = 0;
    bool* deleted;

protected:
    // Several bases bring their own IUnknown, so one of them is chosen here. COM compares objects
    // by this pointer, and it must be the same each time.
    com::IUnknown* identity() override { return static_cast<IPlayerControl2*>(this); }
};
