#pragma once
// kvlLut is a multi-channel table of values of one data type over a real
// domain: a lookup at x picks the nearest of the equally spaced entries.
// kvlColormap is the same table over a range of colour indices (format
// modules hand one out for palette images); kvlQWNColormap is the fixed
// 224-entry RGB map of the indices 32..255.

#include <kvl/kvlError.h>
#include <kvl/kvlTypes.h>

#include <memory>

class kvlLut {
public:
    kvlLut();
    kvlLut(int32_t chans, kvlDataType type, double min, double max, int32_t length);
    kvlLut(void* data, int32_t chans, kvlDataType type, double min, double max, int32_t length);
    // Refers to the other table's values (later changes show through); a
    // buffer the other table owns stays alive as long as either table uses it.
    kvlLut(const kvlLut& other);
    // Copies the other table's values into a buffer of its own.
    kvlLut& operator=(const kvlLut& other);
    virtual ~kvlLut();

    int32_t getNumChans() const { return chans_; }
    kvlDataType getDataType() const { return type_; }
    int32_t getLength() const { return length_; }
    void* getData() const { return data_; }
    void getDomain(double& min, double& max) const {
        min = min_;
        max = max_;
    }
    double getDomainMin() const { return min_; }
    double getDomainMax() const { return max_; }
    double getDomainStep() const { return 1.0 / scale_; }

    kvlStatus setDomain(double min, double max);
    double getVal(double x, int32_t chan) const;
    kvlStatus setVal(double value, double x, int32_t chan);
    void getRange(double& min, double& max) const;
    // Address of the channel's first value (the end of the values for
    // chan == count); null outside 0..count.
    void* getChan(int32_t chan) const;
    // Address of the entry that domain value 0 selects.
    void* getOrigin(int32_t chan) const;
    // The table uses `data` from now on, not owned.
    void setData(void* data);
    int32_t isDiff(const kvlLut& other) const;

protected:
    void init(void* data, int32_t chans, kvlDataType type, double min, double max, int32_t length);
    // setVal refuses to write (the values are static and shared).
    void markReadOnly() { readOnly_ = true; }

private:
    // Entry index for domain value x, or -1 when x is NaN.
    int64_t indexOf(double x) const;
    double readAt(int64_t pos) const;
    void writeAt(int64_t pos, double value);
    unsigned char* addressOf(int64_t pos) const;

    void* data_ = nullptr;
    std::shared_ptr<unsigned char[]> owned_;
    kvlDataType type_ = kvlDataType(0);
    int32_t chans_ = 0;
    int32_t valueSize_ = 0;
    int32_t length_ = 1;
    double min_ = 0, max_ = 0;
    double scale_ = 0, offset_ = 0;
    bool readOnly_ = false;
};

class kvlColormap : public kvlLut {
public:
    kvlColormap() {}
    kvlColormap(int32_t chans, kvlDataType type, int32_t first, int32_t last);
    kvlColormap(void* data, int32_t chans, kvlDataType type, int32_t first, int32_t last);
};

class kvlQWNColormap : public kvlColormap {
public:
    kvlQWNColormap();
};
