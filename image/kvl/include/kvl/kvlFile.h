#pragma once
// An open image file of some format. Clients open or create files through the
// static functions, read the attributes, and move pixels with getTile and
// setTile in any type, channel order, channel selection and orientation; the
// library splits a tile into the format's pages and converts between page and
// caller buffer. A format module derives from kvlFile and implements the
// opening, creation, closing and page transfers.

#include <kvl/kvlError.h>
#include <kvl/kvlTypes.h>

#include <cstdarg>
#include <cstdio>
#include <string>

class kvlFormat;
class kvlColormap;
class kvlFile;

// Run-time class record: a name and the parent's record.
struct kvlClassList {
    const char* name;
    const kvlClassList* parent;
};

// The layout of a file, as creation wants it. A zero field is "not given".
// Dimensions are in the non-transposed frame.
class kvlFileConfig {
public:
    kvlFileConfig() { reset(); }
    kvlFileConfig(const kvlSize* dims, kvlDataType type, kvlOrder order, kvlColorModel model,
                  kvlOrientation orientation, kvlCompression compression, const kvlSize* pageDims);
    // The file's attributes in the lower-left frame; all zero without a file.
    explicit kvlFileConfig(const kvlFile* file);
    void reset();

    void setDimensions(const kvlSize& s) { dims_ = s; }
    void setDataType(kvlDataType t) { type_ = t; }
    void setOrder(kvlOrder o) { order_ = o; }
    void setColorModel(kvlColorModel m) { model_ = m; }
    void setOrientation(kvlOrientation o) { orientation_ = o; }
    void setCompression(kvlCompression c) { compression_ = c; }
    void setPageDimensions(const kvlSize& s) { pageDims_ = s; }

    void getDimensions(kvlSize& s) const { s = dims_; }
    kvlDataType getDataType() const { return type_; }
    kvlOrder getOrder() const { return order_; }
    kvlColorModel getColorModel() const { return model_; }
    kvlOrientation getOrientation() const { return orientation_; }
    kvlCompression getCompression() const { return compression_; }
    void getPageDimensions(kvlSize& s) const { s = pageDims_; }
    // Sizes with x and y exchanged when the orientation is transposed.
    void getSize(kvlSize& s) const;
    void getPageSize(kvlSize& s) const;

    bool areDimensionsDefaulted() const;
    bool arePageDimensionsDefaulted() const;
    bool isDataTypeDefaulted() const { return type_ == 0; }
    bool isOrderDefaulted() const { return order_ == 0; }
    bool isColorModelDefaulted() const { return model_ == 0; }
    bool isOrientationDefaulted() const { return orientation_ == 0; }
    bool isCompressionDefaulted() const { return compression_ == 0; }

private:
    kvlSize dims_;
    kvlDataType type_;
    kvlOrder order_;
    kvlColorModel model_;
    kvlOrientation orientation_;
    kvlCompression compression_;
    kvlSize pageDims_;
};

// A parsed file specification "name#format:index%parameters". A doubled
// '#', ':' or '%' stands for the character itself; ':' followed by anything
// but digits is part of the name.
class kvlFileDesc {
public:
    kvlFileDesc(const char* spec, kvlFormat* format);
    // Stores the descriptor; without a format yet, identifies it by magic.
    void setFd(int fd);

    const char* getName() const { return hasName_ ? name_.c_str() : nullptr; }
    int32_t getImageIndex() const { return index_; }
    const char* getParameters() const { return hasParams_ ? params_.c_str() : nullptr; }
    kvlFormat* getFormat() const { return format_; }
    int getFd() const { return fd_; }
    kvlStatus getStatus() const { return status_; }

private:
    std::string name_;
    bool hasName_ = false;
    int32_t index_ = -1;
    std::string params_;
    bool hasParams_ = false;
    kvlFormat* format_;
    int fd_ = -1;
    kvlStatus status_ = 0;
};

class kvlFile {
public:
    // Static constructors; `status` may be null and receives 0 on success.
    static kvlFile* open(const char* name, int32_t mode, kvlStatus* status);
    static kvlFile* open(int fd, const char* name, int32_t mode, kvlFormat* format,
                         kvlStatus* status);
    static kvlFile* open(kvlFileDesc& desc, int32_t mode, kvlStatus* status);
    // The source file, when given, lends its layout and scale/stat ranges.
    static kvlFile* create(const char* name, kvlFile* source, const kvlFileConfig* config,
                           kvlFormat* format, kvlStatus* status);
    static kvlFile* create(int fd, const char* name, kvlFile* source, const kvlFileConfig* config,
                           kvlFormat* format, kvlStatus* status);
    static kvlFile* create(kvlFileDesc& desc, kvlFile* source, const kvlFileConfig* config,
                           kvlStatus* status);

    // Flushes (unless flags bit 1 is set), closes and destroys the object.
    kvlStatus close(int32_t flags = 0);

    kvlStatus getTile(int32_t x, int32_t y, int32_t z, int32_t nx, int32_t ny, int32_t nz,
                      void* buffer, const kvlConfig* config = nullptr);
    kvlStatus setTile(int32_t x, int32_t y, int32_t z, int32_t nx, int32_t ny, int32_t nz,
                      const void* buffer, const kvlConfig* config = nullptr);

    // Format-specific values by item number; the arguments go to getItemV.
    kvlStatus getItem(int32_t item, ...);
    kvlStatus setItem(int32_t item, ...);

    const char* getFileName() const { return fileName_.c_str(); }
    kvlFormat* getFormat() const { return format_; }
    int getFd() const { return fd_; }
    int32_t getAccessMode() const { return mode_; }
    const char* getParameters() const { return hasParams_ ? params_.c_str() : nullptr; }
    kvlColorModel getColorModel() const { return colorModel_; }
    const int32_t* getChannelPermutation() const { return chanPerm_; }
    int32_t getZsize() const { return size_.z; }
    int32_t getCsize() const { return size_.c; }
    kvlDataType getDataType() const { return dataType_; }
    kvlOrder getOrder() const { return order_; }
    kvlOrientation getOrientation() const { return orientation_; }
    kvlCompression getCompression() const { return compression_; }
    // Dimensions in the lower-left frame (x and y exchanged for a transposed file).
    void getDimensions(kvlSize& size) const;
    void getSize(kvlSize& size, kvlOrientation orientation) const;
    void getPageDimensions(kvlSize& size) const;
    void getPageSize(kvlSize& size, kvlOrientation orientation) const;
    // The flag, cleared by the call.
    int32_t haveAttributesChanged();

    virtual const char* getClassName(int32_t level) const;
    virtual const kvlClassList* getClassId() const;
    virtual int32_t derivesFrom(const kvlClassList* cls) const;
    virtual const char* getDefaultDescription() const;
    virtual kvlStatus flush();
    // One page (the part of it inside the image) in the file's own type,
    // order and orientation; the buffer is laid out for the full page.
    virtual kvlStatus getPage(void* buffer, int32_t x, int32_t y, int32_t z, int32_t c, int32_t nx,
                              int32_t ny, int32_t nz, int32_t nc);
    virtual kvlStatus setPage(const void* buffer, int32_t x, int32_t y, int32_t z, int32_t c,
                              int32_t nx, int32_t ny, int32_t nz, int32_t nc);
    virtual kvlStatus getCompressedPage(...);
    virtual kvlStatus decompressPage(int32_t mode, ...);
    virtual kvlStatus compressPage(int32_t mode, ...);
    virtual kvlStatus setCompressedPage(...);
    virtual int32_t getNumImgs();
    virtual int32_t getCurrentImg();
    virtual kvlStatus setCurrentImg(int32_t index);
    virtual kvlStatus appendImg(kvlFile* file, const kvlFileConfig* config);
    virtual kvlStatus getColormap(kvlColormap*& colormap);
    virtual kvlStatus getStatMinMax(double& min, double& max);
    virtual kvlStatus getScaleMinMax(double& min, double& max);
    virtual kvlStatus setColormap(const kvlColormap& colormap);
    virtual kvlStatus setStatMinMax(double min, double max);
    virtual kvlStatus setScaleMinMax(double min, double max);
    // The item slots; the variadic getItem/setItem call them with the list.
    virtual kvlStatus getItemV(int32_t item, va_list args);
    virtual kvlStatus setItemV(int32_t item, va_list args);
    virtual ~kvlFile();

    kvlFile(const kvlFile&) = delete;
    kvlFile& operator=(const kvlFile&) = delete;

protected:
    kvlFile();

    // Reads the header and sets the attributes.
    virtual kvlStatus formatOpen() = 0;
    // Writes a new file from the attributes that create set.
    virtual kvlStatus createFile();
    virtual kvlStatus formatClose() = 0;

    // Helpers of modules that move the whole image as one page through stdio.
    // True when the page arguments name the whole image.
    bool isWholeImage(int32_t x, int32_t y, int32_t z, int32_t c, int32_t nx, int32_t ny,
                      int32_t nz, int32_t nc) const;
    // A stream on the file's name, or on a duplicate of the caller's
    // descriptor from its start (the descriptor itself stays open).
    kvlStatus openStream(const char* mode, std::FILE*& stream) const;

public:
    virtual kvlStatus getICCProfile(int32_t& size, void*& data);
    virtual kvlStatus freeICCProfile(void* data);
    virtual kvlStatus setICCProfile(int32_t size, const void* data);
    virtual int32_t compressStream(const void* in, int32_t inSize, void* out, int32_t outSize);
    virtual int32_t decompressStream(const void* in, int32_t inSize, void* out, int32_t outSize,
                                     int32_t& consumed);

    static const kvlClassList classId;

protected:
    // Attributes, in the file's own orientation; set by formatOpen/createFile.
    std::string fileName_;
    int fd_ = -1;
    int32_t mode_ = 0;
    kvlFormat* format_ = nullptr;
    std::string params_;
    bool hasParams_ = false;
    kvlSize size_{0, 0, 0, 0};
    kvlDataType dataType_ = kvlDataType(0);
    kvlOrder order_ = kvlOrder(0);
    kvlSize pageSize_{0, 0, 0, 0};
    kvlColorModel colorModel_ = kvlColorModel(0);
    kvlOrientation orientation_ = kvlOrientation(0);
    kvlCompression compression_ = kvlCompression(0);
    int32_t* chanPerm_ = nullptr;  // owned (new[]), may be set by a module
    int32_t attrChanged_ = 0;

private:
    kvlStatus transfer(bool write, int32_t x, int32_t y, int32_t z, int32_t nx, int32_t ny,
                       int32_t nz, void* buffer, const kvlConfig* config);
    void fill(const kvlFileDesc& desc, int32_t mode, kvlFormat* format);
};
