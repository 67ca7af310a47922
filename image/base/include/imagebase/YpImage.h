#pragma once
// YpImage holds one raster image in memory as unsigned 8-bit samples
// (channels interleaved, rows one after another, no padding) together with
// the image-format file it was read from. It is how the player, the scene
// core and the authoring modules read image files, expand colour maps,
// resize pixels and, in the authoring build, write images.
//
// The class is built twice: the player build in imagebase and the authoring
// build in imageload (YP_AUTHORING_BUILD, set for every client of imageload).
// Operations answer result codes and never throw.

#include <cstdint>
#include <string>

class kvlFile;

// Render format: 1 delivers rows bottom row first; any other value keeps the
// file's own orientation.
constexpr int32_t YpRenderBottomUp = 1;

// Colour formats of the data constructor and convertImage.
enum YpColorFormat : int32_t {
    YpLuminance = 1,
    YpLuminanceAlpha = 2,
    YpRGB = 3,
    YpRGBA = 4,
};

// Bits of the mask of getProperty and setProperty.
enum YpProperties : int32_t {
    YpAllOrNothingAlpha = 1,  // every alpha sample is 0 or 255
    YpQuality = 2,            // quality of the file (JPEG)
    YpImageCount = 4,         // images in the file
    YpFrameDuration = 8,      // hundredths of a second
    YpXPosition = 16,         // of the current image within the animation
    YpYPosition = 32,
};

// Result codes of reading, writing and resizing.
enum YpResult : int32_t {
    YpSuccess = 1,
    YpNothingDone = 0,
    YpBadArguments = -1,
    YpWriteFailed = -2,
    YpFlushFailed = -3,
    YpCloseFailed = -4,
    YpReadFailed = -5,
    YpOpenFailed = -6,
    YpCreateFailed = -7,
    YpNoMemory = -8,
};

struct YpSize {
    int32_t width, height, depth, components;
};

class YpImage {
public:
    YpImage();
    explicit YpImage(int32_t renderFormat);
    // Components come from the colour format (anything but 1, 2, 4 gives 3).
    // With copy non-zero the pixels are copied; otherwise the image uses the
    // caller's buffer and never frees it.
    YpImage(int32_t renderFormat, unsigned char* pixels, int32_t width, int32_t height,
            int32_t colorFormat, int32_t copy);
    virtual ~YpImage();

    YpImage(const YpImage&) = delete;
    YpImage& operator=(const YpImage&) = delete;

    // The pixel buffer, now the caller's: release it with freeData.
    unsigned char* getData();
    static void freeData(void* buffer);

    int32_t getWidth() const { return width; }
    int32_t getHeight() const { return height; }
    int32_t getDepth() const { return depth; }
    int32_t getComponents() const { return components; }
    const char* getFileName() const;

    // Reads the current image of the named file. A name naming an existing
    // file is that file; otherwise it may carry "#format", ":index" and
    // "%parameters" for the image-format library.
    int32_t readImage(const std::string& name);
    // Reads image `index` of the file already open (0 or less: the current one).
    int32_t readImage(int32_t index);
    int32_t readImageData(const void* buffer);
    // The format whose magic matches the start of the bytes, or null.
    static const char* knownFormat(const void* buffer, int32_t length);

    // The largest image any read accepts, for the whole process (default
    // 16384 x 16384 pixels and 256 MB of 8-bit samples). Larger files, and
    // files too short for the size they claim, are refused before their
    // pixels are allocated. 1, or -1 and nothing changed for a value below 1
    // or more than 1 GB.
    static int32_t setSizeLimits(int32_t maxWidth, int32_t maxHeight, int64_t maxBytes);
    static void getSizeLimits(int32_t& maxWidth, int32_t& maxHeight, int64_t& maxBytes);

    int32_t getProperty(int32_t mask);
    void setProperty(int32_t mask, int32_t value);

    int32_t convertImage(int32_t from, int32_t to);
    int32_t resizeImage(int32_t width, int32_t height);
#ifndef YP_AUTHORING_BUILD
    static int32_t resizeImageWithBuf(const unsigned char* source, unsigned char* target,
                                      uint16_t* work, const YpSize& sourceSize,
                                      const YpSize& targetSize);
    // Releases the format database; images and decoders must be gone first.
    static void shutdown();
#endif
    // The resampler's row reader over an image's pixels.
    static int32_t readRow(uint16_t* row, int32_t index, void* image);

    int32_t writeImage(const std::string& name);
    int32_t writeImage(int32_t index);
    int32_t writeImageData(void* buffer);

    // Public, as callers take the buffer by reading `data` and setting `keepData`.
    int32_t width = 0;
    int32_t height = 0;
    int32_t depth = 0;
    int32_t components = 0;
    unsigned char* data = nullptr;
    int32_t renderFormat = YpRenderBottomUp;
    int32_t properties = 0;
    int32_t keepData = 0;  // 1 once the buffer belongs to somebody else
    kvlFile* file = nullptr;

protected:
    void verifyFormat();
    int32_t fromCMtoRGBA();

private:
    void dropPixels();
    void makeEmpty();
    void closeFile(const char* failureText);
    void replacePixels(unsigned char* pixels, int32_t comps);
    int32_t readPixels(int32_t x, int32_t y, int32_t z, int32_t c);
};
