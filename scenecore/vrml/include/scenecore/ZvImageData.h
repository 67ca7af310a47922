#pragma once
// One decoded image per URL, shared by every ImageTexture and Background
// that names it, with its power-of-two copy for texturing. Texture nodes read
// the members directly.

#include <scenecore/ZvFetchedData.h>

class ZvImageData : public ZvFetchedData {
public:
    static void initClass();
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }
    static void* createInstance();

    ZvImageData();

    // ZvFetchedData::fetch for images.
    static ZvImageData* fetch(ZvNode* node, const SoMFString& urls, SoInput* in);
    // Replaces the pixels by the file's; 0 (and no pixels) when it cannot be read.
    int readImage(const SbString& path, SoInput* in);
    int readData(const SbString& path, SoInput* in) override { return readImage(path, in); }
    // Fills the power-of-two members; they repeat the image when it fits.
    void makePowerOf2();

    int width = 0;
    int height = 0;
    int components = 0;
    unsigned char* pixels = nullptr;
    int power2Width = 0;
    int power2Height = 0;
    unsigned char* power2Pixels = nullptr;

protected:
    ~ZvImageData() override;

private:
    void freePixels();

    static inline SoType classTypeId = SoType::badType();
};
