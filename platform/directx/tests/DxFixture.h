/*
 * Gives each test a fresh start by resetting the layer's shared profile before and after it, so a
 * change made with dxSetProfile does not reach the next test. Surfaces come from the one object in
 * `directDraw`: the helpers fill in a description, pass the creation result back unchecked and
 * leave the new reference to the caller. A derived fixture that overrides TearDown must release
 * its own objects first and then call this one.
 */
#pragma once
// Shared set-up of the DirectX layer's tests: the default profile, a
// DirectDraw object at normal cooperation, and helpers to make surfaces.

#include <directx/Direct3D.h>
#include <directx/DxProfile.h>

#include <gtest/gtest.h>

class DxFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dxResetProfile();
        createDirectDraw();
    }
    void TearDown() override {
        if (directDraw) directDraw->Release();
        dxResetProfile();
    }
    void createDirectDraw() {
        // A repeated call replaces the earlier object instead of leaking it.
        if (directDraw) directDraw->Release();
        directDraw = nullptr;
        IDirectDraw* first = nullptr;
        ASSERT_EQ(DirectDrawCreate(nullptr, &first, nullptr), DD_OK);
        ASSERT_EQ(first->QueryInterface(IID_IDirectDraw2, reinterpret_cast<void**>(&directDraw)),
                  DD_OK);
        // The first interface serves only to reach IDirectDraw2, which holds its own reference.
        first->Release();
        ASSERT_EQ(directDraw->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
    }
    HRESULT createPrimary(IDirectDrawSurface3** out) {
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS;
        desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
        return directDraw->CreateSurface(&desc, out, nullptr);
    }
    HRESULT createRenderSurface(int w, int h, uint32_t memory, IDirectDrawSurface3** out) {
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = uint32_t(w);
        desc.dwHeight = uint32_t(h);
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | memory;
        return directDraw->CreateSurface(&desc, out, nullptr);
    }
    HRESULT createZ(int w, int h, uint32_t depth, uint32_t memory, IDirectDrawSurface3** out) {
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_ZBUFFERBITDEPTH;
        desc.dwWidth = uint32_t(w);
        desc.dwHeight = uint32_t(h);
        desc.dwZBufferBitDepth = depth;
        desc.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | memory;
        return directDraw->CreateSurface(&desc, out, nullptr);
    }
    // The caller owns the returned reference; it is null if the query failed.
    IDirect3D2* direct3D() {
        IDirect3D2* d3d = nullptr;
        EXPECT_EQ(directDraw->QueryInterface(IID_IDirect3D2, reinterpret_cast<void**>(&d3d)),
                  DD_OK);
        return d3d;
    }

    IDirectDraw2* directDraw = nullptr;
};
