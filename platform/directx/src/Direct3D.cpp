/*
 * Puts a set of Direct3D objects on top of OpenGL: materials, viewports, a device and the object
 * that makes them. The device renders through a GL context made from its target surface. Render
 * states and transforms are just stored when set, and go to GL at the next DrawPrimitive, which
 * needs an open scene and a current viewport. A viewport must be added to a device before it can
 * be set or cleared, and it clears through that device's context. It finds its background colour
 * by handle in one locked material table that the objects share. Texture pixels are copied to GL
 * on first use and again when their version changes.
 */
#include "DxInternal.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <new>
#include <set>
#include <vector>

namespace dxi {

namespace {

class D3dDevice;

// Material handles name materials across objects of the layer.
struct D3dMaterialTable {
    std::mutex mutex;
    std::map<D3DMATERIALHANDLE, D3DMATERIAL> materials;
    // Handles start at 1, so 0 can mean that none has been given out.
    D3DMATERIALHANDLE next = 1;
};

// The static is built on first use, which C++ makes thread-safe. After that the table's own mutex
// has to be held around its map and counter.
D3dMaterialTable& d3dMaterials() {
    static D3dMaterialTable table;
    return table;
}

std::string d3dFormatLine(const char* format, uint32_t a, uint32_t b) {
    char line[64];
    std::snprintf(line, sizeof line, format, unsigned(a), unsigned(b));
    return line;
}

// Keeps its own copy of the material and, once GetHandle has been called, a second copy in the
// shared table. Viewports read the table's copy, so SetMaterial has to write both.
class D3dMaterial : public com::Object, public IDirect3DMaterial2 {
public:
    ~D3dMaterial() override {
        // Without a handle nothing was put in the table. After the erase, a viewport that still
        // names this handle as its background finds no entry instead of old values.
        if (!handle_) return;
        D3dMaterialTable& t = d3dMaterials();
        std::lock_guard lock(t.mutex);
        t.materials.erase(handle_);
    }
    COM_DECLARE_UNKNOWN
    HRESULT SetMaterial(const D3DMATERIAL* material) override {
        if (!material) return DDERR_INVALIDPARAMS;
        material_ = *material;
        if (handle_) {
            D3dMaterialTable& t = d3dMaterials();
            std::lock_guard lock(t.mutex);
            t.materials[handle_] = material_;
        }
        return D3D_OK;
    }
    HRESULT GetMaterial(D3DMATERIAL* material) override {
        if (!material) return DDERR_INVALIDPARAMS;
        *material = material_;
        return D3D_OK;
    }
    HRESULT GetHandle(IDirect3DDevice2* device, D3DMATERIALHANDLE* handle) override {
        if (!device || !handle) return DDERR_INVALIDPARAMS;
        D3dMaterialTable& t = d3dMaterials();
        std::lock_guard lock(t.mutex);
        // The number is drawn once and kept, so later calls return the same handle whichever
        // device is passed; the device is just checked for null. With next at 1, the first
        // material to ask gets 1 and the second gets 2.
        if (!handle_) handle_ = t.next++;
        t.materials[handle_] = material_;
        *handle = handle_;
        return D3D_OK;
    }

protected:
    com::IUnknown* identity() override { return static_cast<IDirect3DMaterial2*>(this); }

private:
    D3DMATERIAL material_;
    D3DMATERIALHANDLE handle_ = 0;
};

// The device holds a reference to the viewport, while the viewport points back with a plain
// pointer, so the two do not keep each other alive. The device resets that pointer when it lets
// the viewport go.
class D3dViewport : public com::Object, public IDirect3DViewport2 {
public:
    COM_DECLARE_UNKNOWN
    HRESULT SetViewport2(const D3DVIEWPORT2* viewport) override;
    HRESULT GetViewport2(D3DVIEWPORT2* viewport) override {
        if (!viewport) return DDERR_INVALIDPARAMS;
        *viewport = viewport_;
        return D3D_OK;
    }
    HRESULT SetBackground(D3DMATERIALHANDLE handle) override {
        // The handle is stored unchecked and looked up at each Clear, so a SetMaterial between the
        // two calls still takes effect.
        background_ = handle;
        return D3D_OK;
    }
    HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags) override;

    D3dDevice* device = nullptr;  // set while added to a device
    const D3DVIEWPORT2& data() const { return viewport_; }

protected:
    com::IUnknown* identity() override { return static_cast<IDirect3DViewport2*>(this); }

private:
    D3DVIEWPORT2 viewport_;
    bool set_ = false;
    D3DMATERIALHANDLE background_ = 0;
};

// Owns the GL context and holds a reference to the target surface. Methods that talk to GL call
// bind() first, because a blit to a window may have made another context current in between.
class D3dDevice : public com::Object, public IDirect3DDevice2 {
public:
    D3dDevice(Surface* target, std::unique_ptr<plat::GlContext> context)
        : target_(target), context_(std::move(context)) {
        target_->AddRef();
        // The surface gets a plain pointer to the context, so that a blit from it can wait for the
        // drawing to finish. The destructor has to take the pointer back before the context goes.
        target_->setDeviceContext(context_.get());
        // Direct3D's initial states, of those the back-end uses.
        states_[D3DRENDERSTATE_ZENABLE] = 1;
        states_[D3DRENDERSTATE_ZWRITEENABLE] = 1;
        // As applyStates reads them, shade mode 2 gives GL_SMOOTH, blend factors 2 and 1 give
        // GL_ONE and GL_ZERO, so a blended pixel replaces the old one, and alpha function 8 lets
        // each fragment pass. States not listed here start at 0.
        states_[D3DRENDERSTATE_SHADEMODE] = 2;
        states_[D3DRENDERSTATE_CULLMODE] = 3;
        states_[D3DRENDERSTATE_SRCBLEND] = 2;
        states_[D3DRENDERSTATE_DESTBLEND] = 1;
        states_[D3DRENDERSTATE_ALPHAFUNC] = 8;
        states_[D3DRENDERSTATE_TEXTUREMAPBLEND] = 2;
    }
    ~D3dDevice() override {
        // Texture names can be deleted only while their context is current. An entry whose upload
        // failed still holds names of 0, which glDeleteTextures ignores.
        if (!glTextures_.empty() && bind()) {
            for (auto& [serial, t] : glTextures_) {
                GLuint names[2] = {t.rgba, t.alpha};
                gl::DeleteTextures(2, names);
            }
        }
        // A viewport may outlive the device through references held elsewhere. With its back
        // pointer reset, a later Clear returns D3DERR_VIEWPORTHASNODEVICE instead of using a dead
        // device.
        for (D3dViewport* v : viewports_) {
            v->device = nullptr;
            v->Release();
        }
        // The order matters: the surface forgets the context, then the context is destroyed, and
        // last the reference is dropped, since that may free the pixels the context was made from.
        target_->setDeviceContext(nullptr);
        context_.reset();
        target_->Release();
    }
    COM_DECLARE_UNKNOWN
    HRESULT AddViewport(IDirect3DViewport2* viewport) override {
        auto* v = static_cast<D3dViewport*>(viewport);
        // A viewport belongs to one device at a time, so one already added, here or elsewhere, is
        // refused. The cast keeps a null pointer null, so testing afterwards is enough.
        if (!v || v->device) return DDERR_INVALIDPARAMS;
        v->AddRef();
        v->device = this;
        viewports_.push_back(v);
        return D3D_OK;
    }
    HRESULT DeleteViewport(IDirect3DViewport2* viewport) override {
        for (size_t i = 0; i < viewports_.size(); ++i) {
            if (viewports_[i] != viewport) continue;
            // current_ has no reference of its own and relies on the one in the list. It must be
            // reset before the release, or DrawPrimitive could read a freed viewport.
            if (current_ == viewports_[i]) current_ = nullptr;
            viewports_[i]->device = nullptr;
            viewports_[i]->Release();
            viewports_.erase(viewports_.begin() + long(i));
            return D3D_OK;
        }
        return DDERR_INVALIDPARAMS;
    }
    HRESULT SetCurrentViewport(IDirect3DViewport2* viewport) override {
        auto* v = static_cast<D3dViewport*>(viewport);
        if (!v || v->device != this) return DDERR_INVALIDPARAMS;
        current_ = v;
        return D3D_OK;
    }
    HRESULT BeginScene() override {
        if (HRESULT fault = takeFault("BeginScene")) return fault;
        if (inScene_) return D3DERR_SCENE_IN_SCENE;
        if (target_->isLost()) return DDERR_SURFACELOST;
        inScene_ = true;
        record("BeginScene()");
        return D3D_OK;
    }
    HRESULT EndScene() override {
        if (!inScene_) return D3DERR_SCENE_NOT_IN_SCENE;
        // The flag is cleared before GL is touched, so the scene counts as ended even if the
        // context cannot be made current.
        inScene_ = false;
        record("EndScene()");
        if (bind()) gl::Finish();
        return D3D_OK;
    }
    HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) override {
        if (HRESULT fault = takeFault("SetRenderState." + std::to_string(uint32_t(state))))
            return fault;
        // The upper bound protects the array index. Values are stored as given and interpreted at
        // the next draw, by applyStates, bindTexture and DrawPrimitive.
        if (state == 0 || state >= kD3DRenderStateCount) return DDERR_INVALIDPARAMS;
        states_[state] = value;
        record(d3dFormatLine("SetRenderState(%u, %u)", state, value));
        return D3D_OK;
    }
    HRESULT GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value) override {
        if (!value || state == 0 || state >= kD3DRenderStateCount) return DDERR_INVALIDPARAMS;
        *value = states_[state];
        return D3D_OK;
    }
    HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) override {
        if (!matrix || state < D3DTRANSFORMSTATE_WORLD || state > D3DTRANSFORMSTATE_PROJECTION)
            return DDERR_INVALIDPARAMS;
        // World, view and projection land in slots 0, 1 and 2, where applyStates looks for them.
        transforms_[state - 1] = *matrix;
        std::string line = "SetTransform(" + std::to_string(uint32_t(state)) + ",";
        for (const auto& row : matrix->m) {
            for (float f : row) {
                char number[32];
                std::snprintf(number, sizeof number, " %g", double(f));
                line += number;
            }
        }
        record(line + ")");
        return D3D_OK;
    }
    HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) override {
        if (!matrix || state < D3DTRANSFORMSTATE_WORLD || state > D3DTRANSFORMSTATE_PROJECTION)
            return DDERR_INVALIDPARAMS;
        *matrix = transforms_[state - 1];
        return D3D_OK;
    }
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, D3DVERTEXTYPE vertexType, const void* vertices,
                          uint32_t count, uint32_t flags) override;
    HRESULT EnumTextureFormats(TextureFormatCallback callback, void* context) override;

    // Makes the device's context current on the calling thread.
    bool bind() { return context_ && context_->makeCurrent(); }
    bool targetLost() const { return target_->isLost(); }
    int32_t targetHeight() const { return target_->height(); }

protected:
    com::IUnknown* identity() override { return static_cast<IDirect3DDevice2*>(this); }

private:
    // A lit vertex as GL's arrays take it.
    struct GlVertex {
        // GL is given the address of a field in the first vertex and the size of the struct as
        // stride. Element types and counts here must match the VertexPointer, ColorPointer and
        // TexCoordPointer calls.
        float xyz[3];
        uint8_t rgba[4];
        float uv[2];
    };
    // The two names are generated together, so rgba at 0 means that neither exists. version is the
    // surface's texture version at the last upload.
    struct GlTexture {
        GLuint rgba = 0, alpha = 0;
        uint64_t version = 0;
    };
    void applyStates();
    bool bindTexture(D3DTEXTUREHANDLE handle, bool alphaOnly);
    void forgetDeadTextures();

    std::map<uint64_t, GlTexture> glTextures_;  // by surface serial
    std::vector<GlVertex> glVertices_;
    Surface* target_;
    std::unique_ptr<plat::GlContext> context_;
    std::vector<D3dViewport*> viewports_;  // referenced
    D3dViewport* current_ = nullptr;
    bool inScene_ = false;
    uint32_t states_[kD3DRenderStateCount] = {};
    D3DMATRIX transforms_[3];
};

HRESULT D3dViewport::SetViewport2(const D3DVIEWPORT2* viewport) {
    // A refused call leaves the earlier rectangle in place.
    if (!viewport || viewport->dwWidth == 0 || viewport->dwHeight == 0) return DDERR_INVALIDPARAMS;
    if (!device) return D3DERR_VIEWPORTHASNODEVICE;
    viewport_ = *viewport;
    set_ = true;
    return D3D_OK;
}

HRESULT D3dViewport::Clear(uint32_t count, const D3DRECT* rects, uint32_t flags) {
    if (!device) return D3DERR_VIEWPORTHASNODEVICE;
    if (count && !rects) return DDERR_INVALIDPARAMS;
    if (device->targetLost()) return DDERR_SURFACELOST;
    record(d3dFormatLine("Clear(%u, %u)", count, flags));
    if (!device->bind()) return DDERR_GENERIC;
    D3DCOLORVALUE colour;
    {
        D3dMaterialTable& t = d3dMaterials();
        // The colour is copied out under the lock, so the table is not held during the GL calls.
        std::lock_guard lock(t.mutex);
        auto it = t.materials.find(background_);
        if (it != t.materials.end()) colour = it->second.diffuse;
    }
    GLbitfield mask = 0;
    if (flags & D3DCLEAR_TARGET) mask |= GL_COLOR_BUFFER_BIT;
    if (flags & D3DCLEAR_ZBUFFER) mask |= GL_DEPTH_BUFFER_BIT;
    gl::ClearColor(colour.r, colour.g, colour.b, 1);
    gl::ClearDepth(1);
    // The depth mask also governs glClear, and an earlier draw may have left it off, for instance
    // through ZWRITEENABLE at 0 or a second texture pass. The depth buffer would then keep its old
    // values.
    gl::DepthMask(GL_TRUE);
    // glClear is bounded by the scissor box and not by the GL viewport, so each rectangle is
    // cleared through a box of its own. A count of 0 clears nothing.
    gl::Enable(GL_SCISSOR_TEST);
    const int32_t height = device->targetHeight();
    for (uint32_t i = 0; i < count; ++i) {
        const D3DRECT& r = rects[i];
        // glScissor rejects a negative size and keeps the previous box, so a reversed rectangle
        // would clear the wrong area. On a target 480 rows high, rows 10 to 110 become a box that
        // starts at 370 and is 100 high.
        if (r.x2 <= r.x1 || r.y2 <= r.y1) continue;
        // Surfaces count rows from the top, GL from the bottom.
        gl::Scissor(r.x1, height - r.y2, r.x2 - r.x1, r.y2 - r.y1);
        gl::Clear(mask);
    }
    // applyStates does not touch the scissor test, so it has to be off again before the next draw.
    gl::Disable(GL_SCISSOR_TEST);
    return D3D_OK;
}

GLenum d3dBlendFactor(uint32_t value) {
    switch (value) {
        case 1: return GL_ZERO;
        case 2: return GL_ONE;
        case 3: return GL_SRC_COLOR;
        case 4: return GL_ONE_MINUS_SRC_COLOR;
        case 5: return GL_SRC_ALPHA;
        case 6: return GL_ONE_MINUS_SRC_ALPHA;
        case 7: return GL_DST_ALPHA;
        case 8: return GL_ONE_MINUS_DST_ALPHA;
        case 9: return GL_DST_COLOR;
        case 10: return GL_ONE_MINUS_DST_COLOR;
        default: return GL_ONE;
    }
}

// Direct3D's comparison values 1 (never) to 8 (always) in GL's order.
GLenum d3dCompare(uint32_t value) {
    // GL's eight comparison constants are consecutive, so 4 gives GL_NEVER + 3, which is
    // GL_LEQUAL. Values outside 1 to 8 let each fragment pass.
    return value >= 1 && value <= 8 ? GLenum(GL_NEVER + value - 1) : GL_ALWAYS;
}

// Sends the stored states to GL at the start of a draw, which also undoes the blending and depth
// mask that an earlier second pass left behind. Needs a current context and a non-null current_;
// DrawPrimitive checks both first.
void D3dDevice::applyStates() {
    const D3DVIEWPORT2& v = current_->data();
    // GL measures the lower edge from the bottom: on a target of 480 rows, dwY 20 and dwHeight 100
    // give 480 - 120 = 360.
    gl::Viewport(GLint(v.dwX), targetHeight() - GLint(v.dwY + v.dwHeight), GLsizei(v.dwWidth),
                 GLsizei(v.dwHeight));
    // Row-vector matrices are GL's column-major ones as they lie in memory.
    gl::MatrixMode(GL_PROJECTION);
    gl::LoadMatrixf(&transforms_[2].m[0][0]);
    gl::MatrixMode(GL_MODELVIEW);
    // GL applies the matrix multiplied in last to a vertex first, so vertices pass through world,
    // then view, then projection.
    gl::LoadMatrixf(&transforms_[1].m[0][0]);
    gl::MultMatrixf(&transforms_[0].m[0][0]);
    gl::Disable(GL_LIGHTING);
    gl::Disable(GL_CULL_FACE);
    if (states_[D3DRENDERSTATE_ZENABLE])
        gl::Enable(GL_DEPTH_TEST);
    else
        gl::Disable(GL_DEPTH_TEST);
    // Equal depth has to pass, because the second pass of a textured draw covers the same geometry
    // again and would otherwise fail against the depth the first pass wrote.
    gl::DepthFunc(GL_LEQUAL);
    gl::DepthMask(states_[D3DRENDERSTATE_ZWRITEENABLE] ? GL_TRUE : GL_FALSE);
    gl::ShadeModel(states_[D3DRENDERSTATE_SHADEMODE] == 1 ? GL_FLAT : GL_SMOOTH);
    if (states_[D3DRENDERSTATE_ALPHABLENDENABLE]) {
        gl::Enable(GL_BLEND);
        gl::BlendFunc(d3dBlendFactor(states_[D3DRENDERSTATE_SRCBLEND]),
                      d3dBlendFactor(states_[D3DRENDERSTATE_DESTBLEND]));
    } else {
        gl::Disable(GL_BLEND);
    }
    if (states_[D3DRENDERSTATE_ALPHATESTENABLE]) {
        gl::Enable(GL_ALPHA_TEST);
        // The reference is a fraction of 65536, so a stored 32768 becomes 0.5.
        gl::AlphaFunc(d3dCompare(states_[D3DRENDERSTATE_ALPHAFUNC]),
                      float(states_[D3DRENDERSTATE_ALPHAREF]) / 65536.0f);
    } else {
        gl::Disable(GL_ALPHA_TEST);
    }
    if (states_[D3DRENDERSTATE_DITHERENABLE])
        gl::Enable(GL_DITHER);
    else
        gl::Disable(GL_DITHER);
    if (states_[D3DRENDERSTATE_STIPPLEENABLE]) {
        // Each pattern row is 32 pixels, the first in the highest bit; a
        // row of one byte stands for its 8 pixels repeated.
        GLubyte mask[128];
        for (int row = 0; row < 32; ++row) {
            uint32_t bits = states_[D3DRENDERSTATE_STIPPLEPATTERN00 + row];
            // For example 0x0F becomes 0x0F0F0F0F. The shifts by 24, 16, 8 and 0 below write the
            // highest byte first, whatever the byte order of the machine.
            if (bits <= 0xFF) bits *= 0x01010101u;
            for (int b = 0; b < 4; ++b) mask[row * 4 + b] = GLubyte(bits >> (24 - 8 * b));
        }
        gl::PolygonStipple(mask);
        gl::Enable(GL_POLYGON_STIPPLE);
    } else {
        gl::Disable(GL_POLYGON_STIPPLE);
    }
}

// The GL copies of the texture of `handle` (made or refreshed when its
// pixels changed): its colours and alpha, and its alpha alone for the pass
// that adds specular and fog. False without a readable texture.
bool D3dDevice::bindTexture(D3DTEXTUREHANDLE handle, bool alphaOnly) {
    Surface* surface = findTexture(handle);
    if (!surface) return false;
    // The serial is the key because a later surface could reuse an address but not a serial. A new
    // entry starts with rgba at 0, which forces the upload below.
    GlTexture& t = glTextures_[surface->serial()];
    bool ok = true;
    if (!t.rgba || t.version != surface->textureVersion()) {
        std::vector<uint8_t> rgba;
        ok = surface->textureRgba(rgba);
        if (ok) {
            if (!t.rgba) {
                gl::GenTextures(1, &t.rgba);
                gl::GenTextures(1, &t.alpha);
            }
            gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
            gl::BindTexture(GL_TEXTURE_2D, t.rgba);
            gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, surface->width(), surface->height(), 0,
                           GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            gl::BindTexture(GL_TEXTURE_2D, t.alpha);
            // The same RGBA bytes go in with GL_ALPHA as the internal format, so GL keeps just the
            // alpha. Under GL_MODULATE such a texture leaves the vertex colour alone and scales
            // its alpha, as the second pass needs.
            gl::TexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, surface->width(), surface->height(), 0,
                           GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
            t.version = surface->textureVersion();
        }
    }
    surface->Release();
    // After a failed read the version is still the old one, so the next draw tries again, and an
    // outdated copy is not used meanwhile.
    if (!ok || !t.rgba) return false;
    gl::BindTexture(GL_TEXTURE_2D, alphaOnly ? t.alpha : t.rgba);
    const GLint filter =
        states_[D3DRENDERSTATE_TEXTUREMAG] == D3DFILTER_NEAREST ? GL_NEAREST : GL_LINEAR;
    // In GL 1.1 filters and wrap modes belong to the texture object, so they are set at each bind
    // for whichever copy is bound. The minifying filter needs a value too: GL's default expects
    // mipmaps, and just level 0 is loaded.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    gl::TexParameteri(
        GL_TEXTURE_2D, GL_TEXTURE_WRAP_S,
        states_[D3DRENDERSTATE_TEXTUREADDRESSU] == D3DTADDRESS_CLAMP ? GL_CLAMP : GL_REPEAT);
    gl::TexParameteri(
        GL_TEXTURE_2D, GL_TEXTURE_WRAP_T,
        states_[D3DRENDERSTATE_TEXTUREADDRESSV] == D3DTADDRESS_CLAMP ? GL_CLAMP : GL_REPEAT);
    gl::TexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    gl::Enable(GL_TEXTURE_2D);
    return true;
}

// Drops the GL copies of textures that no longer exist.
void D3dDevice::forgetDeadTextures() {
    // Collecting the live serials has a cost, so it waits until 64 copies have gathered. The
    // context must be current here, since names are deleted.
    if (glTextures_.size() < 64) return;
    std::set<uint64_t> live = liveTextureSerials();
    for (auto it = glTextures_.begin(); it != glTextures_.end();) {
        if (live.count(it->first)) {
            ++it;
            continue;
        }
        GLuint names[2] = {it->second.rgba, it->second.alpha};
        gl::DeleteTextures(2, names);
        it = glTextures_.erase(it);
    }
}

// Lighting is the caller's: colour is the primary colour, specular (red,
// green, blue) is summed in after texturing and its high byte is the fog
// factor (1 keeps the colour, 0 gives the fog colour). GL 1.1 has neither a
// secondary colour nor a fog coordinate, so an untextured primitive gets the
// sum and the fog per vertex, and a textured one draws the texture
// modulated by the fogged colour, then adds the fogged specular and the fog
// colour weighted by the texture's alpha in a second pass.
HRESULT D3dDevice::DrawPrimitive(D3DPRIMITIVETYPE type, D3DVERTEXTYPE vertexType,
                                 const void* vertices, uint32_t count, uint32_t flags) {
    record("DrawPrimitive(" + std::to_string(uint32_t(type)) + ", " +
           std::to_string(uint32_t(vertexType)) + ", " + std::to_string(count) + ", " +
           std::to_string(flags) + ")");
    if (vertexType != D3DVT_LVERTEX) return D3DERR_INVALIDVERTEXTYPE;
    // This range check also guards the kModes[type - 1] lookup.
    if (type < D3DPT_POINTLIST || type > D3DPT_TRIANGLEFAN) return D3DERR_INVALIDPRIMITIVETYPE;
    if (!vertices && count) return DDERR_INVALIDPARAMS;
    if (!inScene_) return D3DERR_SCENE_NOT_IN_SCENE;
    if (!current_) return D3DERR_NOVIEWPORTS;
    if (target_->isLost()) return DDERR_SURFACELOST;
    if (!bind()) return DDERR_GENERIC;
    applyStates();
    forgetDeadTextures();
    static const GLenum kModes[] = {GL_POINTS,    GL_LINES,          GL_LINE_STRIP,
                                    GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLE_FAN};
    const auto* v = static_cast<const D3DLVERTEX*>(vertices);
    const bool fog = states_[D3DRENDERSTATE_FOGENABLE] != 0;
    const uint32_t fogColour = states_[D3DRENDERSTATE_FOGCOLOR];
    const D3DTEXTUREHANDLE handle = states_[D3DRENDERSTATE_TEXTUREHANDLE];
    const bool textured = handle && bindTexture(handle, false);
    // A handle of 0 and an unreadable texture both end here, and the primitive is drawn with its
    // vertex colours. Texturing may still be on from the previous draw.
    if (!textured) gl::Disable(GL_TEXTURE_2D);

    // Colours are worked out in bytes: x · f + fog · (1 − f), f the fog byte.
    const uint32_t fogRgb[3] = {(fogColour >> 16) & 0xFF, (fogColour >> 8) & 0xFF,
                                fogColour & 0xFF};
    auto mix = [](uint32_t x, uint32_t f, uint32_t fogged) {
        // Adding 127 rounds to the nearest byte. With x 200, f 128 and fog 100: (25600 + 12700 +
        // 127) / 255 = 150. At f 255 the result is x and at f 0 it is the fog value. The weights
        // add up to 255, so the result fits a byte.
        return uint8_t((x * f + fogged * (255 - f) + 127) / 255);
    };
    bool addPass = false;
    glVertices_.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        const D3DCOLOR c = v[i].color, sp = v[i].specular;
        // With fog off, 255 makes mix return its first argument, so the high byte of specular has
        // no effect.
        const uint32_t f = fog ? sp >> 24 : 255;
        GlVertex& out = glVertices_[i];
        out.xyz[0] = v[i].x;
        out.xyz[1] = v[i].y;
        out.xyz[2] = v[i].z;
        out.uv[0] = v[i].tu;
        out.uv[1] = v[i].tv;
        out.rgba[3] = uint8_t(c >> 24);
        for (int k = 0; k < 3; ++k) {
            const uint32_t shift = uint32_t(16 - 8 * k);
            const uint32_t colour = (c >> shift) & 0xFF, add = (sp >> shift) & 0xFF;
            if (textured) {
                // The texture would tint fog and specular, so this pass fades the colour towards
                // black and leaves both to the second pass. That pass runs only if some vertex has
                // something to add.
                out.rgba[k] = mix(colour, f, 0);
                addPass |= mix(add, f, fogRgb[k]) != 0;
            } else {
                // The sum is capped before fogging: 200 + 100 counts as 255 and does not wrap
                // around in the byte.
                out.rgba[k] = mix(std::min(colour + add, 255u), f, fogRgb[k]);
            }
        }
    }
    const GLsizei stride = sizeof(GlVertex);
    gl::EnableClientState(GL_VERTEX_ARRAY);
    gl::EnableClientState(GL_COLOR_ARRAY);
    // GL keeps these addresses until DrawArrays, so glVertices_ must not be resized from here on.
    // The second pass overwrites the colour bytes in place for that reason.
    gl::VertexPointer(3, GL_FLOAT, stride, glVertices_.data()->xyz);
    gl::ColorPointer(4, GL_UNSIGNED_BYTE, stride, glVertices_.data()->rgba);
    if (textured) {
        gl::EnableClientState(GL_TEXTURE_COORD_ARRAY);
        gl::TexCoordPointer(2, GL_FLOAT, stride, glVertices_.data()->uv);
    }
    gl::DrawArrays(kModes[type - 1], 0, GLsizei(count));

    if (addPass && bindTexture(handle, true)) {
        for (uint32_t i = 0; i < count; ++i) {
            const D3DCOLOR sp = v[i].specular;
            const uint32_t f = fog ? sp >> 24 : 255;
            for (int k = 0; k < 3; ++k)
                glVertices_[i].rgba[k] = mix((sp >> (16 - 8 * k)) & 0xFF, f, fogRgb[k]);
        }
        gl::Enable(GL_BLEND);
        // The destination factor GL_ONE adds to what the first pass drew. With blending on, the
        // sum is weighted by vertex alpha times texture alpha; with it off, it is added in full.
        // Depth was already written, so the mask is turned off.
        gl::BlendFunc(states_[D3DRENDERSTATE_ALPHABLENDENABLE] ? GL_SRC_ALPHA : GL_ONE, GL_ONE);
        gl::DepthMask(GL_FALSE);
        gl::DrawArrays(kModes[type - 1], 0, GLsizei(count));
    }
    gl::DisableClientState(GL_TEXTURE_COORD_ARRAY);
    gl::DisableClientState(GL_COLOR_ARRAY);
    gl::DisableClientState(GL_VERTEX_ARRAY);
    return D3D_OK;
}

HRESULT D3dDevice::EnumTextureFormats(TextureFormatCallback callback, void* context) {
    if (!callback) return DDERR_INVALIDPARAMS;
    if (HRESULT fault = takeFault("EnumTextureFormats")) return fault;
    for (const DDPIXELFORMAT& format : profile().textureFormats) {
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS | DDSD_PIXELFORMAT;
        desc.ddsCaps.dwCaps = DDSCAPS_TEXTURE;
        desc.ddpfPixelFormat = format;
        // A callback that returns 0 ends the listing. The description is a local of this round, so
        // the pointer must not be kept.
        if (callback(&desc, context) == 0) break;
    }
    return D3D_OK;
}

// Makes devices, viewports and materials, and keeps the DirectDraw object alive through a
// reference for as long as it exists itself.
class D3dDirect3D : public com::Object, public IDirect3D2 {
public:
    explicit D3dDirect3D(DirectDraw* directDraw) : directDraw_(directDraw) {
        directDraw_->AddRef();
    }
    ~D3dDirect3D() override { directDraw_->Release(); }
    COM_DECLARE_UNKNOWN
    HRESULT EnumDevices(DeviceCallback callback, void* context) override {
        if (!callback) return DDERR_INVALIDPARAMS;
        // The loop works on a copy, so a callback that writes through its pointers does not change
        // the profile, and the pointers end with the round.
        for (DxDevice device : profile().devices) {
            if (callback(&device.guid, device.description.c_str(), device.name.c_str(),
                         &device.hardware, &device.emulation, context) == 0)
                break;
        }
        return D3D_OK;
    }
    HRESULT CreateDevice(const com::Guid& guid, IDirectDrawSurface3* surface,
                         IDirect3DDevice2** out) override {
        if (!out) return DDERR_INVALIDPARAMS;
        *out = nullptr;
        auto* target = static_cast<Surface*>(surface);
        // Primary and z-buffer surfaces have no pixels() and neither do textures, so the target
        // has to be a plain off-screen surface created with DDSCAPS_3DDEVICE.
        if (!target || !target->pixels() || !(target->caps() & DDSCAPS_3DDEVICE))
            return DDERR_INVALIDCAPS;
        if (HRESULT fault = takeFault("CreateDevice")) return fault;
        const DxDevice* found = nullptr;
        const DxProfile p = profile();
        for (const DxDevice& d : p.devices)
            if (d.guid == guid) found = &d;
        if (!found) return D3DERR_INVALID_DEVICE;
        // A hardware device renders only into video memory, software only
        // into system memory.
        if (found->isHardware() != ((target->caps() & DDSCAPS_VIDEOMEMORY) != 0))
            return DDERR_INVALIDCAPS;
        std::unique_ptr<plat::GlContext> context =
            target->pixels()->createContext(plat::GlOffscreenSurface::contextFormat());
        if (!context) return D3DERR_INITFAILED;
        // The context moves into the device, which destroys it before releasing the target.
        return handOut(new (std::nothrow) D3dDevice(target, std::move(context)), out);
    }
    HRESULT CreateViewport(IDirect3DViewport2** out, com::IUnknown* outer) override {
        if (!out || outer) return DDERR_INVALIDPARAMS;
        *out = nullptr;
        if (HRESULT fault = takeFault("CreateViewport")) return fault;
        return handOut(new (std::nothrow) D3dViewport, out);
    }
    HRESULT CreateMaterial(IDirect3DMaterial2** out, com::IUnknown* outer) override {
        if (!out || outer) return DDERR_INVALIDPARAMS;
        *out = nullptr;
        if (HRESULT fault = takeFault("CreateMaterial")) return fault;
        return handOut(new (std::nothrow) D3dMaterial, out);
    }

protected:
    com::IUnknown* identity() override { return static_cast<IDirect3D2*>(this); }

private:
    DirectDraw* directDraw_;
};

}  // namespace

// DirectDraw calls this when asked for IID_IDirect3D2, after checking that out is not null. A
// failed allocation sets *out to null.
HRESULT createDirect3D(DirectDraw* directDraw, void** out) {
    auto* d3d = new (std::nothrow) D3dDirect3D(directDraw);
    if (!d3d) {
        *out = nullptr;
        return DDERR_OUTOFMEMORY;
    }
    return com::getInterface(static_cast<IDirect3D2*>(d3d), out);
}

}  // namespace dxi
