/*
 * Holds the decoded pixels of one fetched image and, on request, a version resized to power-of-two
 * sides. Each new read drops both buffers first, and makePowerOf2 works from whatever the last
 * successful read left behind.
 */
#include <scenecore/ZvImageData.h>

#include <scenecore/ZvMedia.h>

void ZvImageData::initClass() {
    classTypeId =
        SoType::createType(ZvFetchedData::getClassTypeId(), "ZvImageData", createInstance);
}

void* ZvImageData::createInstance() { return new ZvImageData; }

ZvImageData::ZvImageData() = default;

ZvImageData::~ZvImageData() { freePixels(); }

ZvImageData* ZvImageData::fetch(ZvNode* node, const SoMFString& urls, SoInput* in) {
    return static_cast<ZvImageData*>(ZvFetchedData::fetch(node, urls, in, classTypeId));
}

void ZvImageData::freePixels() {
    // When no resize was needed, both pointers name the same buffer, which must then be released
    // only once.
    if (power2Pixels != pixels) ZvMedia::freeImage(power2Pixels);
    ZvMedia::freeImage(pixels);
    power2Pixels = nullptr;
    pixels = nullptr;
    power2Width = power2Height = 0;
}

int ZvImageData::readImage(const SbString& path, SoInput*) {
    freePixels();
    if (!ZvMedia::readImage(path.getString(), width, height, components, pixels)) {
        width = height = components = 0;
        pixels = nullptr;
        return 0;
    }
    return 1;
}

void ZvImageData::makePowerOf2() {
    if (pixels == nullptr) return;
    // The shared case is skipped here because pixels is still needed as the source of the resize
    // below.
    if (power2Pixels != pixels) ZvMedia::freeImage(power2Pixels);
    ZvMedia::resizePower2Image(width, height, components, pixels, power2Width, power2Height,
                               power2Pixels);
}
