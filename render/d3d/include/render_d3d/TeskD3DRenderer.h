#pragma once
// Everything the Direct3D back-end holds of DirectDraw and Direct3D for one
// window: the interfaces, the choice between a hardware and a software
// device, the primary surface with its clipper and palette, an off-screen
// render surface of the window's size with its Z buffer, the device and
// viewport, the render-state cache, and the blit that presents each frame.
// Each TeskD3DView owns one; the back-end's materials, lights and drawing
// reach Direct3D only through it. Not locked: one thread drives a view.

#include <directx/Direct3D.h>

#include <cstdint>
#include <string>
#include <vector>

class TeskLogger;
class TeskView;

class TeskD3DTexture;

// A texture format a device offers, with what converting a pixel into it
// needs: per channel (red, green, blue, alpha) the bit count, the lowest
// bit's position and 255 divided by the channel's largest value.
struct TeskD3DTextureFormat {
    int32_t id = 0;
    bool palettized = false;
    uint32_t bitsPerPixel = 0;
    int32_t bits[4] = {};
    int32_t shift[4] = {};
    uint32_t scale[4] = {1, 1, 1, 1};
    DDPIXELFORMAT pixelFormat;
};

// What a device of one kind (hardware or software) can do, from the last
// enumeration.
struct TeskD3DDeviceRecord {
    std::string name;  // the device's description text
    bool isHardware = false;
    int32_t textureInVideoMemory = 0;
    bool canBlendAlpha = false;
    bool canBlendTextureAlpha = false;
    bool canTestAlpha = false;
    bool canColorKey = false;
    bool hasTransparency = false;
    bool canStippleAlpha = false;
    bool canStipple = false;
    bool textureSystemMemory = false;
    bool textureVideoMemory = false;
    bool textureNonLocalMemory = false;
    bool texturesPowerOfTwo = false;
    bool texturesSquareOnly = false;
    int32_t fogMode = 0;  // 0 none, 1 table, 2 vertex
    uint32_t renderDepth = 0;
    uint32_t surfaceMemory = DDSCAPS_SYSTEMMEMORY;
    com::Guid guid;
    uint32_t transparencyState = 0;
    uint32_t stippleTransparencyState = 0;
    D3DDEVICEDESC description;
    std::vector<DDPIXELFORMAT> formats;  // the device's texture formats
    // The usable ones, and the indices chosen among them (-1: none).
    std::vector<TeskD3DTextureFormat> textureFormats;
    int32_t alphaFormat = -1;   // several alpha bits
    int32_t binaryFormat = -1;  // one alpha bit (or the colour key)
    int32_t opaqueFormat = -1;
    bool keyTransparency = false;  // binary transparency rests on the colour key
};

class TeskD3DRenderer {
public:
    static constexpr const char* kName = "DirectX 5 Direct3D Renderer";
    // Set-up failures the view's logger receives (severity 3).
    static constexpr int32_t kNeedsDirectX5 = 101;
    static constexpr int32_t kNoInterfaces = 102;
    static constexpr int32_t kNoPrimarySurface = 103;
    static constexpr int32_t kNoRenderSurfaces = 104;
    static constexpr int32_t kNoTextureFormats = 105;
    static constexpr int32_t kInitFailed = 999;
    // Blits and restores present tries before it gives a frame up.
    static constexpr int kPresentAttempts = 4;

    // State flags.
    static constexpr uint32_t kInterfacesReady = 0x01;
    static constexpr uint32_t kPrimaryReady = 0x02;
    static constexpr uint32_t kDeviceReady = 0x04;
    static constexpr uint32_t kRectChanged = 0x20;
    static constexpr uint32_t kVisible = 0x40;

    explicit TeskD3DRenderer(TeskView* owner);
    ~TeskD3DRenderer();
    TeskD3DRenderer(const TeskD3DRenderer&) = delete;
    TeskD3DRenderer& operator=(const TeskD3DRenderer&) = delete;

    void setLogger(TeskLogger* logger) { logger_ = logger; }
    // `window` is the window's plat::GlSurface. 0 when set up, 999 after
    // reporting the failure to the logger.
    int32_t init(void* window, uint32_t ignored, bool allowHardware);
    // Safe on a partly set-up renderer.
    void shutdown();
    bool resize(uint32_t width, uint32_t height);
    HRESULT restoreSurfaces();
    void realizePalette();

    HRESULT beginScene();
    void endScene();
    bool present();
    // D3DCLEAR_TARGET and/or D3DCLEAR_ZBUFFER over the source rectangle.
    void clear(uint32_t flags);
    void setBackgroundColor(const float rgb[3]);
    // The part of the render surface shown, or E_FAIL when not ready.
    HRESULT getSourceRect(RECT* rect);
    // 16 floats, row by row (row vectors).
    void setProjection(const float matrix[16]);
    HRESULT drawPrimitive(D3DPRIMITIVETYPE type, const D3DLVERTEX* vertices, uint32_t count);

    // Render states, through the cache unless said otherwise.
    void setAlphaTest(bool on);
    void setAlphaFunction(uint32_t function, float reference);
    void setFogEnable(bool on);
    void setFogColor(D3DCOLOR colour);
    void setFogTableMode(uint32_t mode);
    void setFogStart(float value);
    void setFogEnd(float value);
    void setFogDensity(float value);
    void setTransparency(bool on);
    void setStippleTransparency(bool on);
    // 32 rows 4 bytes apart; the lowest byte of each goes out, uncached.
    void setStipplePattern(const uint8_t* pattern);
    void setShading(bool flat);
    void setTexturing(bool on);
    void setDepth(bool on);
    void setDepthWrite(bool on);
    bool setTextureAddress(bool repeatS, bool repeatT);
    bool setTextureFilter(uint32_t filter);

    void getDriverInfo(const char** device, const char** renderer, const char** third) const;
    // Of the hardware record, whichever record is in use.
    bool hardwareHasFog() const { return hardware_.fogMode != 0; }
    bool hardwareCanBlendAlpha() const { return hardware_.canBlendAlpha; }
    bool hardwareTexturesNotSquareOnly() const { return !hardware_.texturesSquareOnly; }

    bool isReady() const {
        return (flags_ & (kInterfacesReady | kPrimaryReady | kDeviceReady)) ==
               (kInterfacesReady | kPrimaryReady | kDeviceReady);
    }
    uint32_t getFlags() const { return flags_; }
    int32_t getFogMode() const { return inUse_ ? inUse_->fogMode : 0; }
    const TeskD3DDeviceRecord* getRecordInUse() const { return inUse_; }
    const TeskD3DDeviceRecord& getHardwareRecord() const { return hardware_; }
    const TeskD3DDeviceRecord& getSoftwareRecord() const { return software_; }
    const RECT& getWindowRect() const { return windowRect_; }
    // The value last sent for a render state.
    uint32_t getCachedState(uint32_t state) const {
        return state < kD3DRenderStateCount ? cache_[state] : 0;
    }

    // The library looked up as DirectDraw ("ddraw"); tests name another.
    static void setDirectDrawLibrary(const char* baseName);

    // Textures. registerTexture answers the table index, or -1 when the
    // device cannot take the size or the surface cannot be made.
    int32_t registerTexture(TeskD3DTexture* texture);
    // Rebuilds the pixels of `texture` in slot `index`; false for a bad index.
    bool replaceTexture(int32_t index, TeskD3DTexture* texture);
    void unregisterTexture(int32_t index);
    HRESULT createTextureSurface(TeskD3DTexture* texture);
    // Loads (evicting the least recently bound when memory runs out) and
    // binds; false for an empty slot or when loading fails.
    bool bindTexture(int32_t index);
    void unloadAllTextures();
    void unloadTextures();
    void forgetTextureSurfaces();
    void getTextureSizeLimits(int32_t* minWidth, int32_t* minHeight, int32_t* maxWidth,
                              int32_t* maxHeight) const;
    TeskD3DTexture* getTexture(int32_t index) const {
        return index >= 0 && size_t(index) < textures_.size() ? textures_[size_t(index)] : nullptr;
    }
    // The format a texture would get, or -1.
    int32_t chooseFormat(const TeskD3DTexture* texture) const;
    // Seconds for the textures' last-use stamps; tests set a manual clock.
    void setClock(double (*clock)(void*), void* context) {
        clock_ = clock;
        clockContext_ = context;
    }
    IDirect3DDevice2* getDevice() const { return device_; }
    static void chooseTextureFormats(TeskD3DDeviceRecord& record);

private:
    HRESULT writeTexturePixels(TeskD3DTexture* texture, IDirectDrawSurface3* surface);
    void applyColorKey(TeskD3DTexture* texture, IDirectDrawSurface3* surface);
    HRESULT loadTexture(TeskD3DTexture* texture);
    bool bindVideoTexture(TeskD3DTexture* texture);
    bool bindSystemTexture(TeskD3DTexture* texture);
    // Frees the least recently bound loaded texture other than `keep`; its
    // area, or 0 when none is left.
    int64_t evictOne(TeskD3DTexture* keep, bool keepBackup);
    HRESULT createSurfaceLike(TeskD3DTexture* texture, uint32_t memory, IDirectDrawSurface3** out);
    double now() const;

    bool fail(int32_t message, const char* text);
    bool loadDirectDraw();
    bool createInterfaces(void* window);
    bool createPrimarySurface(void* window);
    bool setUpPalette();
    bool chooseDevice();
    void analyseRecord(TeskD3DDeviceRecord& record, const DDCAPS& hardware,
                       const DDCAPS& emulation);
    HRESULT buildRenderSurfaces(TeskD3DDeviceRecord& record);
    void releaseDeviceObjects();
    bool enumerateTextureFormats();
    void applyInitialStates();
    HRESULT updateBlitRects();
    void sendState(uint32_t state, uint32_t value);
    void setState(uint32_t state, uint32_t value);
    void clientSize(int32_t* width, int32_t* height) const;
    static HRESULT deviceFound(com::Guid* guid, const char* description, const char* name,
                               D3DDEVICEDESC* hardware, D3DDEVICEDESC* emulation, void* context);
    static HRESULT formatFound(DDSURFACEDESC* desc, void* context);

    TeskView* owner_;
    TeskLogger* logger_ = nullptr;
    plat::GlSurface* window_ = nullptr;
    bool allowHardware_ = false;
    uint32_t flags_ = 0;

    IDirectDraw* directDraw_ = nullptr;
    IDirectDraw2* directDraw2_ = nullptr;
    IDirect3D2* direct3D_ = nullptr;
    IDirectDrawSurface3* primary_ = nullptr;
    IDirectDrawClipper* clipper_ = nullptr;
    IDirectDrawPalette* palette_ = nullptr;
    IDirectDrawSurface3* renderSurface_ = nullptr;
    IDirectDrawSurface3* zBuffer_ = nullptr;
    IDirect3DDevice2* device_ = nullptr;
    IDirect3DViewport2* viewport_ = nullptr;
    IDirect3DMaterial2* background_ = nullptr;
    D3DMATERIALHANDLE backgroundHandle_ = 0;

    int32_t bitsPerPixel_ = 0;
    bool palette8_ = false;
    uint32_t requiredDepth_ = 0;
    TeskD3DDeviceRecord hardware_;
    TeskD3DDeviceRecord software_;
    TeskD3DDeviceRecord* inUse_ = nullptr;
    bool foundDevice_ = false;
    bool foundHardware_ = false;

    RECT windowRect_;
    RECT screenRect_;
    RECT sourceRect_;
    RECT destRect_;
    POINT lastOrigin_{-1, -1};

    uint32_t cache_[kD3DRenderStateCount] = {};
    uint32_t addressU_ = 1, addressV_ = 1;
    float alphaReference_ = 0.5f;
    bool inScene_ = false;
    std::string noText_ = " ";
    std::vector<TeskD3DTexture*> textures_;  // not referenced; null: empty slot
    double (*clock_)(void*) = nullptr;
    void* clockContext_ = nullptr;
    double startSeconds_ = 0;
};
