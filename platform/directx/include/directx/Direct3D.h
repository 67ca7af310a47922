#pragma once
// The Direct3D interfaces of our DirectX layer: device enumeration and
// creation, the device's render states, transforms and DrawPrimitive of lit
// vertices, viewports and materials. A device draws with Mesa into the
// render surface it was created on; its calls are recorded (DxProfile.h).

#include <directx/DirectDraw.h>

class IDirect3DDevice2;

// The texture side of a texture surface (QueryInterface with
// IID_IDirect3DTexture2).
class IDirect3DTexture2 : public com::IUnknown {
public:
    // The name DrawPrimitive knows the texture by (render state 1).
    virtual HRESULT GetHandle(IDirect3DDevice2* device, D3DTEXTUREHANDLE* handle) = 0;
    // Copies the pixels and colour key of a texture of the same size and
    // pixel format.
    virtual HRESULT Load(IDirect3DTexture2* source) = 0;
};

class IDirect3DMaterial2 : public com::IUnknown {
public:
    virtual HRESULT SetMaterial(const D3DMATERIAL* material) = 0;
    virtual HRESULT GetMaterial(D3DMATERIAL* material) = 0;
    virtual HRESULT GetHandle(IDirect3DDevice2* device, D3DMATERIALHANDLE* handle) = 0;
};

class IDirect3DViewport2 : public com::IUnknown {
public:
    virtual HRESULT SetViewport2(const D3DVIEWPORT2* viewport) = 0;
    virtual HRESULT GetViewport2(D3DVIEWPORT2* viewport) = 0;
    // A material handle of the same device; its diffuse colour clears.
    virtual HRESULT SetBackground(D3DMATERIALHANDLE handle) = 0;
    // D3DCLEAR_TARGET and/or D3DCLEAR_ZBUFFER over the rectangles.
    virtual HRESULT Clear(uint32_t count, const D3DRECT* rects, uint32_t flags) = 0;
};

class IDirect3DDevice2 : public com::IUnknown {
public:
    virtual HRESULT AddViewport(IDirect3DViewport2* viewport) = 0;
    virtual HRESULT DeleteViewport(IDirect3DViewport2* viewport) = 0;
    virtual HRESULT SetCurrentViewport(IDirect3DViewport2* viewport) = 0;
    virtual HRESULT BeginScene() = 0;
    virtual HRESULT EndScene() = 0;
    virtual HRESULT SetRenderState(D3DRENDERSTATETYPE state, uint32_t value) = 0;
    virtual HRESULT GetRenderState(D3DRENDERSTATETYPE state, uint32_t* value) = 0;
    virtual HRESULT SetTransform(D3DTRANSFORMSTATETYPE state, const D3DMATRIX* matrix) = 0;
    virtual HRESULT GetTransform(D3DTRANSFORMSTATETYPE state, D3DMATRIX* matrix) = 0;
    // D3DVT_LVERTEX only; flags 0.
    virtual HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, D3DVERTEXTYPE vertexType,
                                  const void* vertices, uint32_t count, uint32_t flags) = 0;
    // The callback answers 1 to go on, 0 to stop.
    using TextureFormatCallback = HRESULT (*)(DDSURFACEDESC* desc, void* context);
    virtual HRESULT EnumTextureFormats(TextureFormatCallback callback, void* context) = 0;
};

class IDirect3D2 : public com::IUnknown {
public:
    // (guid, description, name, hardware description, emulation
    // description, context); answers 1 to go on, 0 to stop.
    using DeviceCallback = HRESULT (*)(com::Guid* guid, const char* description, const char* name,
                                       D3DDEVICEDESC* hardware, D3DDEVICEDESC* emulation,
                                       void* context);
    virtual HRESULT EnumDevices(DeviceCallback callback, void* context) = 0;
    virtual HRESULT CreateDevice(const com::Guid& guid, IDirectDrawSurface3* surface,
                                 IDirect3DDevice2** device) = 0;
    virtual HRESULT CreateViewport(IDirect3DViewport2** viewport, com::IUnknown* outer) = 0;
    virtual HRESULT CreateMaterial(IDirect3DMaterial2** material, com::IUnknown* outer) = 0;
};
