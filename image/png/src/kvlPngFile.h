#pragma once
// The PNG format module's format and file classes. The module registers the
// format "PNG" while it loads; its files read a PNG through libpng as one
// page, hand the palette out as a colour map and answer the PNG chunks as
// items. Created files write one page of 8-bit luminance, luminance-alpha,
// RGB or RGBA samples.

#include <kvl/kvlFile.h>
#include <kvl/kvlFormat.h>
#include <kvl/kvlLut.h>

#include <png.h>
#include <cstdio>

// Item numbers of getItem.
enum kvlPngItem : int32_t {
    kvlPngItemStructs = 1,        // png_structp*, png_infop*
    kvlPngItemBitDepth = 2,       // int32_t*
    kvlPngItemInterlace = 3,      // int32_t*
    kvlPngItemBackground = 4,     // int32_t* flag, kvlPixel*
    kvlPngItemChromaticity = 5,   // int32_t* flag, float[8]
    kvlPngItemGamma = 6,          // int32_t* flag, float*
    kvlPngItemHistogram = 7,      // int32_t* flag, png_uint_16p*
    kvlPngItemPhysical = 8,       // int32_t* flag, kvlPngPhysical*
    kvlPngItemSignificant = 9,    // int32_t* flag, png_color_8*
    kvlPngItemTime = 10,          // int32_t* flag, struct tm*
    kvlPngItemTransparent = 11,   // int32_t* flag, kvlPixel*
    kvlPngItemPaletteAlpha = 12,  // int32_t* flag, int32_t* count, png_bytep*
};

struct kvlPngPhysical {
    int32_t x, y, unit;
};

class kvlPngFormat : public kvlFormat {
public:
    kvlPngFormat() : kvlFormat("PNG") {}

    int32_t typeIsSupported(kvlDataType t) override;
    int32_t orderIsSupported(kvlOrder o) override { return o == kvlInterleaved; }
    int32_t orientationIsSupported(kvlOrientation o) override { return o == kvlUpperLeft; }
    int32_t colorModelIsSupported(kvlColorModel m) override;
    int32_t compressionIsSupported(kvlCompression c) override { return c == kvlZIP; }
    int32_t sizeIsSupported(int32_t x, int32_t y, int32_t z, int32_t c,
                            kvlOrientation orientation) override;
    int32_t pagingIsSupported() override { return 0; }
    int32_t pageSizeIsSupported(int32_t x, int32_t y, int32_t z, int32_t c, int32_t px, int32_t py,
                                int32_t pz, int32_t pc, kvlOrientation orientation) override;
    int32_t randomAccessReadIsSupported() override { return 0; }
    int32_t randomAccessWriteIsSupported() override { return 0; }
    kvlDataType getPreferredType() override { return kvlUChar; }
    kvlOrder getPreferredOrder() override { return kvlInterleaved; }
    kvlOrientation getPreferredOrientation() override { return kvlUpperLeft; }
    kvlColorModel getPreferredColorModel(int32_t chans) override;
    kvlCompression getPreferredCompression() override { return kvlZIP; }
    void getPreferredPageSize(int32_t x, int32_t y, int32_t z, int32_t c, int32_t& px, int32_t& py,
                              int32_t& pz, int32_t& pc, kvlOrientation orientation) override;
    kvlFile* newfileobj() override;
};

class kvlPngFile : public kvlFile {
public:
    ~kvlPngFile() override;

    kvlStatus flush() override;
    kvlStatus getPage(void* buffer, int32_t x, int32_t y, int32_t z, int32_t c, int32_t nx,
                      int32_t ny, int32_t nz, int32_t nc) override;
    kvlStatus setPage(const void* buffer, int32_t x, int32_t y, int32_t z, int32_t c, int32_t nx,
                      int32_t ny, int32_t nz, int32_t nc) override;
    kvlStatus getColormap(kvlColormap*& colormap) override;
    kvlStatus getScaleMinMax(double& min, double& max) override;
    kvlStatus setColormap(const kvlColormap& colormap) override;
    kvlStatus getItemV(int32_t item, va_list args) override;
    kvlStatus setItemV(int32_t item, va_list args) override;

protected:
    kvlStatus formatOpen() override;
    kvlStatus createFile() override;
    kvlStatus formatClose() override;

private:
    kvlStatus readHeader();
    kvlStatus checkClaimedSize() const;
    kvlStatus readRows(unsigned char* buffer, size_t stride);
    kvlStatus startWriting();
    kvlStatus writeRows(const unsigned char* buffer, size_t stride);
    kvlStatus attributesFromInfo();
    kvlStatus libpngFailure() const;
    void release();
    static void errorFn(png_structp png, png_const_charp message);
    static void warningFn(png_structp png, png_const_charp message);

    FILE* stream_ = nullptr;
    png_structp png_ = nullptr;
    png_infop info_ = nullptr;
    kvlColormap* colormap_ = nullptr;
    int32_t passes_ = 1;
    png_uint_16p histogram_ = nullptr;  // taken over by setItem when writing
    png_bytep paletteAlpha_ = nullptr;  // likewise
    bool pageRead_ = false;
    bool writing_ = false;
    bool pageWritten_ = false;
};
