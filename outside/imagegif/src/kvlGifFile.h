#pragma once
// The GIF format module's format and file classes. Opening reads every image
// of the file through giflib; each image is one page of colour indices with
// its own colour map, and the items give the current image's transparent
// index, frame duration and position within the animation. Reading only.

#include <kvl/kvlFile.h>
#include <kvl/kvlFormat.h>
#include <kvl/kvlLut.h>

#include <cstdio>
#include <memory>
#include <vector>

struct GifFileType;

enum kvlGifItem : int32_t {
    kvlGifItemTransparent = 0,  // int32_t*: the transparent index, -1 for none
    kvlGifItemDuration = 3,     // int32_t*: hundredths of a second
    kvlGifItemLeft = 6,         // int32_t*: position within the animation
    kvlGifItemTop = 7,          // int32_t*
};

class kvlGifFormat : public kvlReadOnlyFormat {
public:
    kvlGifFormat() : kvlReadOnlyFormat("GIF") {}
    kvlFile* newfileobj() override;
};

struct kvlGifFrame {
    int32_t left = 0, top = 0, width = 0, height = 0;
    int32_t duration = -1;              // -1: the file gives none
    int32_t transparent = -1;           // -1: none
    std::vector<unsigned char> colors;  // red, green, blue per entry
    std::vector<unsigned char> pixels;
};

class kvlGifFile : public kvlFile {
public:
    kvlStatus getPage(void* buffer, int32_t x, int32_t y, int32_t z, int32_t c, int32_t nx,
                      int32_t ny, int32_t nz, int32_t nc) override;
    int32_t getNumImgs() override { return int32_t(frames_.size()); }
    int32_t getCurrentImg() override { return current_; }
    kvlStatus setCurrentImg(int32_t index) override;
    kvlStatus getColormap(kvlColormap*& colormap) override;
    kvlStatus getScaleMinMax(double& min, double& max) override;
    kvlStatus getItemV(int32_t item, va_list args) override;
    kvlStatus setItemV(int32_t item, va_list args) override;

protected:
    kvlStatus formatOpen() override;
    kvlStatus formatClose() override;

private:
    // Timing of the next image, from its graphic control extension.
    struct kvlGifControl {
        int32_t duration = -1;
        int32_t transparent = -1;
    };

    void forget();
    kvlStatus failure(int code) const;
    kvlStatus readRecords(GifFileType* gif, std::FILE* stream);
    kvlStatus readExtension(GifFileType* gif, kvlGifControl& control);
    kvlStatus readFrame(GifFileType* gif, const kvlGifControl& control, int64_t& total);
    kvlStatus checkFrameSize(int32_t width, int32_t height, int64_t& total) const;
    kvlStatus readPixels(GifFileType* gif, kvlGifFrame& frame, bool interlaced);
    void setAttributes();
    void select(int32_t index);

    std::vector<kvlGifFrame> frames_;
    std::unique_ptr<kvlColormap> colormap_;
    int32_t current_ = 0;
    bool open_ = false;
};
