// The preview control: one player scene per world shown, made as the headless
// host makes one, drawing offscreen and presenting each frame into the pane
// its host attached. Also the module's class table and exports.

#include <playerpreview/PlayerControl.h>
#include <playerpreview/PreviewBrowserBase.h>

#include <com/Object.h>
#include <com/Server.h>

#include <platform/Module.h>
#include <platformui/GlWindow.h>

#include <playercore/YpOffscreenWindow.h>
#include <playercore/YpScene.h>
#include <playercore/YpSceneManager.h>
#include <playerheadless/YpHeadlessHost.h>

#include <cstdio>
#include <memory>
#include <new>
#include <string>

namespace {

// Declared ahead because the control attaches its browsers to the server, while the server's class
// table needs the finished control class.
com::Server& previewServer();

constexpr int32_t kSrcDispId = 1;
constexpr int kWorldWaitMs = 10000;
constexpr int kFrameWaitMs = 10000;

// Gives the caller a new string to free; if it cannot be allocated, the out pointer is left null
// and the answer is E_OUTOFMEMORY.
com::HRESULT previewAnswer(com::BSTR* out, const std::string& text) {
    if (!out) return com::E_POINTER;
    *out = com::bstrFromUtf8(text);
    return *out ? com::S_OK : com::E_OUTOFMEMORY;
}

// PreviewBrowser only needs the name here; its members that call the control are defined after the
// control class.
class PreviewPlayerControl;

// The external-authoring browser of the control: name and version of the
// player, the frame rate from the scene shown.
class PreviewBrowser : public PreviewBrowserBase {
public:
    explicit PreviewBrowser(PreviewPlayerControl* control);
    ~PreviewBrowser() override;

    com::HRESULT getName(com::BSTR* name) override { return previewAnswer(name, "Nimbra Player"); }
    com::HRESULT getVersion(com::BSTR* version) override { return previewAnswer(version, "2.1"); }
    com::HRESULT getCurrentFrameRate(float* rate) override;

private:
    PreviewPlayerControl* control_;  // holds a reference
};

// Whether a world is shown is decided by host_ alone. The URL, tempo, pane and frame size belong
// to the control and not to the scene, so they can be set before a world exists and carry over
// from one world to the next.
class PreviewPlayerControl : public com::Object,
                             public IPlayerControl2,
                             public IPlayerSpeed,
                             public IPlayerEmbedding {
public:
    // Closes the scene while the other members still exist; host_ is declared first and would
    // otherwise be destroyed last.
    ~PreviewPlayerControl() override { closeWorld(); }
    COM_DECLARE_UNKNOWN
    com::HRESULT NonDelegatingQueryInterface(const com::Guid& iid, void** out) override {
        if (!out) return com::E_POINTER;
        // IPlayerControl2 derives from IDispatch, so one pointer serves both ids.
        if (iid == IID_IPlayerControl2 || iid == IID_IDispatch)
            return com::getInterface(static_cast<IPlayerControl2*>(this), out);
        if (iid == IID_IPlayerSpeed)
            return com::getInterface(static_cast<IPlayerSpeed*>(this), out);
        if (iid == IID_IPlayerEmbedding)
            return com::getInterface(static_cast<IPlayerEmbedding*>(this), out);
        return Object::NonDelegatingQueryInterface(iid, out);
    }

    // IDispatch
    com::HRESULT GetTypeInfoCount(uint32_t* count) override {
        if (!count) return com::E_POINTER;
        *count = 0;
        return com::S_OK;
    }
    com::HRESULT GetTypeInfo(uint32_t, uint32_t, void** info) override {
        if (info) *info = nullptr;
        return com::E_NOTIMPL;
    }
    com::HRESULT GetIDsOfNames(const com::Guid&, const char16_t* const* names, uint32_t count,
                               uint32_t, int32_t* ids) override {
        if (!names || !ids || count == 0) return com::E_INVALIDARG;
        com::HRESULT hr = com::S_OK;
        // Goes on past an unknown name so that every id is filled: "SRC", "Other" gives 1, -1 and
        // DISP_E_UNKNOWNNAME.
        for (uint32_t i = 0; i < count; ++i) {
            ids[i] = isSrcName(names[i]) ? kSrcDispId : -1;
            if (ids[i] < 0) hr = DISP_E_UNKNOWNNAME;
        }
        return hr;
    }
    com::HRESULT Invoke(int32_t dispId, uint16_t flags, const DispVariant* args, uint32_t argCount,
                        DispVariant* result) override {
        // The id is checked before the flags and arguments, and a put wins when both property
        // flags are set.
        if (dispId != kSrcDispId) return DISP_E_MEMBERNOTFOUND;
        if (flags & DISPATCH_PROPERTYPUT) {
            if (argCount != 1 || !args) return DISP_E_BADPARAMCOUNT;
            if (args[0].vt != VT_BSTR) return DISP_E_TYPEMISMATCH;
            return put_SRC(args[0].bstrVal);
        }
        if (flags & DISPATCH_PROPERTYGET) {
            if (!result) return com::E_POINTER;
            result->vt = VT_BSTR;
            return get_SRC(&result->bstrVal);
        }
        return DISP_E_MEMBERNOTFOUND;
    }

    // IPlayerControl2
    com::HRESULT get_SRC(com::BSTR* url) override { return previewAnswer(url, src_); }
    // The URL is converted to a string of the control's own, so the caller may free its BSTR after
    // the call.
    com::HRESULT put_SRC(com::BSTR url) override { return showWorld(com::w2a(url)); }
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
    // The same path as the property, so get_SRC afterwards returns this URL.
    com::HRESULT loadWorld(com::BSTR world) override { return put_SRC(world); }
    com::HRESULT reserved20() override { return com::E_NOTIMPL; }
    com::HRESULT reserved21() override { return com::E_NOTIMPL; }
    com::HRESULT getVrmlExBrowser(IVrmlExBrowser** browser) override {
        if (!browser) return com::E_POINTER;
        *browser = nullptr;
        if (!host_) return com::E_FAIL;  // no world, no browser
        // Each call makes a new browser object, which keeps this control alive through its own
        // reference.
        auto* made = new (std::nothrow) PreviewBrowser(this);
        if (!made) return com::E_OUTOFMEMORY;
        made->attachServer(&previewServer());
        return made->NonDelegatingQueryInterface(IID_IVrmlExBrowser,
                                                 reinterpret_cast<void**>(browser));
    }

    // IPlayerSpeed
    com::HRESULT getTempo(float* factor) override {
        if (!factor) return com::E_POINTER;
        *factor = tempo_;
        return com::S_OK;
    }
    com::HRESULT setTempo(float factor) override {
        // Written as a negation so that NaN is refused too: every comparison with NaN is false. A
        // refused factor leaves the old tempo in force.
        if (!(factor >= 0.0f)) return com::E_INVALIDARG;
        tempo_ = factor;
        // Without a world the tempo is only stored; showWorld applies it to the next scene.
        if (host_ && host_->getScene()) host_->getScene()->setClockRate(factor);
        return com::S_OK;
    }

    // IPlayerEmbedding
    com::HRESULT attachPane(plat::ui::GlWindow* pane) override {
        // Borrowed, not owned: drawFrame uses it until the host attaches another pane or null.
        pane_ = pane;
        return com::S_OK;
    }
    com::HRESULT setItemSize(int32_t width, int32_t height) override {
        if (width < 1 || height < 1 || width > 4096 || height > 4096) return com::E_INVALIDARG;
        // Stored even without a world, because showWorld opens the next window at this size.
        width_ = width;
        height_ = height;
        if (YpOffscreenWindow* window = host_ ? host_->getWindow() : nullptr)
            if (ypFailed(window->injectResize(width, height))) return com::E_FAIL;
        return com::S_OK;
    }
    com::HRESULT drawFrame() override {
        YpOffscreenWindow* window = host_ ? host_->getWindow() : nullptr;
        if (!window) return com::S_FALSE;
        // Blocks the caller until the frame is painted, for at most kFrameWaitMs. Without a pane
        // the frame is still painted and the call succeeds.
        if (!window->paintAndWait(kFrameWaitMs)) return com::E_FAIL;
        if (pane_ && !pane_->present(window->getFramePixels(), window->getFrameWidth(),
                                     window->getFrameHeight()))
            return com::E_FAIL;
        return com::S_OK;
    }
    com::HRESULT getSceneManager(YpSceneManager** scene) override {
        if (!scene) return com::E_POINTER;
        *scene = host_ ? host_->getSceneManager() : nullptr;
        return com::S_OK;
    }

    float frameRate() {
        YpSceneManager* manager = host_ ? host_->getSceneManager() : nullptr;
        float rate = 0;
        // The rate is read on the scene's own thread. The lambda writes to a local by reference,
        // so this relies on onManagerThread returning only after it has run.
        if (manager) manager->onManagerThread([&] { rate = manager->getCurrentFrameRate(); });
        // A negative rate is reported as 0, as is a missing scene.
        return rate >= 0 ? rate : 0;
    }

protected:
    com::IUnknown* identity() override { return static_cast<IPlayerControl2*>(this); }

private:
    static bool isSrcName(const char16_t* name) {
        if (!name) return false;
        // Four characters are enough to tell "SRC" from a longer name: "SRCX" stops at length 4
        // and fails the size test below.
        size_t length = 0;
        while (length < 4 && name[length]) ++length;  // names are plain strings, not BSTRs
        const std::string text = com::w2a(name, length);
        // Setting bit 0x20 folds ASCII capitals to small letters: 'S' is 0x53 and becomes 0x73,
        // 's'. So "src" and "Src" match as well.
        return text.size() == 3 && (text[0] | 0x20) == 's' && (text[1] | 0x20) == 'r' &&
               (text[2] | 0x20) == 'c';
    }

    // The old scene goes before the new one starts: one engine at a time.
    com::HRESULT showWorld(const std::string& url) {
        closeWorld();
        // Recorded before the attempt, so get_SRC returns the URL asked for even when showing it
        // fails.
        src_ = url;
        // An empty URL is the way to close the world, and counts as success.
        if (url.empty()) return com::S_OK;
        // Built in a local and moved to host_ only when every step has succeeded. A failure
        // destroys the half-made host and leaves the control showing nothing.
        auto host = std::make_unique<YpHeadlessHost>();
        std::string error;
        // The order matters: the engine runs before it loads, and the window opens only once the
        // world is there. The first failing step ends the chain. waitForWorld gives no error text,
        // so an empty one is reported as a world that did not arrive.
        if (!host->start(&error) || !host->loadWorld(url, &error) ||
            !host->waitForWorld(kWorldWaitMs) || !host->openWindow(width_, height_, &error)) {
            std::fprintf(stderr, "NimbraPlayer: cannot show '%s': %s\n", url.c_str(),
                         error.empty() ? "the world did not arrive" : error.c_str());
            return com::E_FAIL;
        }
        // A new scene knows nothing of a tempo set earlier, so it is applied before the scene can
        // be reached through host_.
        if (host->getScene()) host->getScene()->setClockRate(tempo_);
        host_ = std::move(host);
        return com::S_OK;
    }
    void closeWorld() { host_.reset(); }

    // Null when no world is shown; otherwise a started host with its world loaded and its window
    // open.
    std::unique_ptr<YpHeadlessHost> host_;
    std::string src_;
    float tempo_ = 1.0f;
    plat::ui::GlWindow* pane_ = nullptr;
    int width_ = 64;
    int height_ = 64;
};

// The reference taken here and given back in the destructor lets a client release the control and
// go on using the browser.
PreviewBrowser::PreviewBrowser(PreviewPlayerControl* control) : control_(control) {
    control_->AddRef();
}
PreviewBrowser::~PreviewBrowser() { control_->Release(); }

com::HRESULT PreviewBrowser::getCurrentFrameRate(float* rate) {
    if (!rate) return com::E_POINTER;
    *rate = control_->frameRate();
    return com::S_OK;
}

// Aggregation is refused: with an outer object the caller gets null and CLASS_E_NOAGGREGATION.
com::Object* createPreviewControl(com::IUnknown* outer, com::HRESULT* hr) {
    if (outer) {
        *hr = com::CLASS_E_NOAGGREGATION;
        return nullptr;
    }
    auto* control = new (std::nothrow) PreviewPlayerControl;
    *hr = control ? com::S_OK : com::E_OUTOFMEMORY;
    return control;
}

const com::FactoryTemplate kPreviewClasses[] = {{"NimbraPlayer Control", &CLSID_NimbraPlayerControl,
                                                 &createPreviewControl, kNimbraPlayerProgId,
                                                 "Apartment"}};

com::Server& previewServer() {
    // Built on first use. The 1 is the number of entries in kPreviewClasses and has to change with
    // the table.
    static com::Server server{kPreviewClasses, 1};
    return server;
}

}  // namespace

extern "C" {

// Inside extern "C" so that the exports keep plain names, such as the DllRegisterServer that a
// loader looks up by name.
COM_SERVER_MODULE_ENTRY_POINTS(previewServer())
}
