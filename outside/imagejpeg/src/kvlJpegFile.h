#pragma once
// The JPEG format module's format and file classes: a JPEG (greyscale or
// colour) is read through libjpeg as one page of 8-bit samples, upper-left
// first. Item 1 answers the quality the file was saved with, estimated from
// its luminance quantisation table. Reading only.

#include <kvl/kvlFile.h>
#include <kvl/kvlFormat.h>

#include <cstdio>

struct kvlJpegReader;

enum kvlJpegItem : int32_t {
    kvlJpegItemQuality = 1,  // int32_t*: 1 to 100, 0 when unknown
};

class kvlJpegFormat : public kvlReadOnlyFormat {
public:
    kvlJpegFormat() : kvlReadOnlyFormat("JPEG") {}
    kvlFile* newfileobj() override;
};

class kvlJpegFile : public kvlFile {
public:
    ~kvlJpegFile() override;

    kvlStatus getPage(void* buffer, int32_t x, int32_t y, int32_t z, int32_t c, int32_t nx,
                      int32_t ny, int32_t nz, int32_t nc) override;
    kvlStatus getScaleMinMax(double& min, double& max) override;
    kvlStatus getItemV(int32_t item, va_list args) override;
    kvlStatus setItemV(int32_t item, va_list args) override;

protected:
    kvlStatus formatOpen() override;
    kvlStatus formatClose() override;

private:
    kvlStatus readHeader();
    kvlStatus chooseColorModel();
    kvlStatus checkImageSize();
    kvlStatus readRows(unsigned char* buffer);
    void release();

    FILE* stream_ = nullptr;
    kvlJpegReader* reader_ = nullptr;
    int32_t quality_ = 0;
    bool pageRead_ = false;
};
