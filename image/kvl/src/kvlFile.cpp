/*
 * Opens and creates image files and moves tiles of pixels between them and the caller's memory,
 * leaving the format's own work to virtual methods. kvlFileDesc splits a file specification into
 * name, format, image index and parameters; open and create then choose a kvlFormat, let it make
 * the file object, fill that in and call formatOpen or createFile. getTile and setTile share
 * transfer, which visits the pages under the tile and converts through getPage and setPage. An
 * object obtained this way must be ended with close, which deletes it.
 */
#include <kvl/kvlConverter.h>
#include <kvl/kvlDatabase.h>
#include <kvl/kvlFile.h>
#include <kvl/kvlFormat.h>
#include <kvl/kvlTileIter.h>

#include "kvlOrient.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>
#include <new>

// ---------------------------------------------------------------- file config

kvlFileConfig::kvlFileConfig(const kvlSize* dims, kvlDataType type, kvlOrder order,
                             kvlColorModel model, kvlOrientation orientation,
                             kvlCompression compression, const kvlSize* pageDims) {
    // Zero means "not given", so a null dims or pageDims leaves those sizes marked as defaulted.
    reset();
    if (dims) dims_ = *dims;
    type_ = type;
    order_ = order;
    model_ = model;
    orientation_ = orientation;
    compression_ = compression;
    if (pageDims) pageDims_ = *pageDims;
}

kvlFileConfig::kvlFileConfig(const kvlFile* file) {
    reset();
    if (!file) return;
    // The file reports its sizes in lower-left orientation, the space dims_ is kept in; getSize
    // turns them to orientation_.
    file->getDimensions(dims_);
    file->getPageDimensions(pageDims_);
    type_ = file->getDataType();
    order_ = file->getOrder();
    model_ = file->getColorModel();
    orientation_ = file->getOrientation();
    compression_ = file->getCompression();
}

void kvlFileConfig::reset() {
    dims_ = kvlSize(0, 0, 0, 0);
    pageDims_ = kvlSize(0, 0, 0, 0);
    type_ = kvlDataType(0);
    order_ = kvlOrder(0);
    model_ = kvlColorModel(0);
    orientation_ = kvlOrientation(0);
    compression_ = kvlCompression(0);
}

void kvlFileConfig::getSize(kvlSize& s) const {
    s = dims_;
    kvlMapSize(kvlLowerLeft, s, orientation_);
}

void kvlFileConfig::getPageSize(kvlSize& s) const {
    s = pageDims_;
    kvlMapSize(kvlLowerLeft, s, orientation_);
}

bool kvlFileConfig::areDimensionsDefaulted() const {
    // One zero axis is enough to count the whole size as defaulted.
    return dims_.x == 0 || dims_.y == 0 || dims_.z == 0 || dims_.c == 0;
}

bool kvlFileConfig::arePageDimensionsDefaulted() const {
    return pageDims_.x == 0 || pageDims_.y == 0 || pageDims_.z == 0 || pageDims_.c == 0;
}

// ------------------------------------------------------------ file descriptor

kvlFileDesc::kvlFileDesc(const char* spec, kvlFormat* format) : format_(format) {
    // Not final: setFd clears this status when a real descriptor follows, so a file can be opened
    // by descriptor without a name.
    if (!spec) {
        status_ = kvlBadParam;
        return;
    }
    const std::string s(spec);
    const size_t n = s.size();
    std::string formatName, discard;
    bool hasFormatName = false;
    // Plain characters go wherever part points, and each separator moves it. "pic#fmt:2%q=1" gives
    // name "pic", format "fmt", index 2 and parameters "q=1".
    std::string* part = &name_;
    hasName_ = true;

    for (size_t i = 0; i < n;) {
        char ch = s[i];
        if (ch != '#' && ch != ':' && ch != '%') {
            part->push_back(ch);
            ++i;
            continue;
        }
        // A doubled separator stands for itself: "a##b" is the name "a#b".
        if (i + 1 < n && s[i + 1] == ch) {
            part->push_back(ch);
            i += 2;
            continue;
        }
        if (ch == '#') {
            formatName.clear();
            hasFormatName = true;
            part = &formatName;
            ++i;
        } else if (ch == ':') {
            // A colon starts an index only if digits alone follow up to "#", "%" or the end.
            // "a:1:2" therefore has the name "a:1" and index 2, and a name such as "c:dir" stays
            // whole.
            size_t j = i + 1;
            while (j < n && s[j] != '#' && s[j] != '%') ++j;
            bool digits = j > i + 1;
            for (size_t k = i + 1; k < j && digits; ++k) digits = s[k] >= '0' && s[k] <= '9';
            if (!digits) {
                part->push_back(ch);
                ++i;
                continue;
            }
            int64_t index = 0;
            // Clamping at each step keeps a long run of digits from overflowing.
            for (size_t k = i + 1; k < j; ++k)
                index = std::min<int64_t>(index * 10 + (s[k] - '0'), INT_MAX);
            index_ = int32_t(index);
            part = &discard;
            i = j;
        } else {
            // The rest is taken as it stands, further separators included.
            params_ = s.substr(i + 1);
            hasParams_ = true;
            break;
        }
    }
    // A format passed by the caller wins over one named in the specification, which is then not
    // even looked up.
    if (!format_ && hasFormatName) {
        format_ = kvlFormat::findByFormatName(formatName.c_str(), 1);
        if (!format_) status_ = kvlBadFileFormat;
    }
}

void kvlFileDesc::setFd(int fd) {
    fd_ = fd;
    if (fd == -1) return;
    if (status_ == kvlBadParam) status_ = kvlSuccess;
    // The file's contents are examined only when neither the caller nor the specification has
    // named a format.
    if (!format_) format_ = kvlFormat::findByMagic(fd, 1);
}

// ----------------------------------------------------------------------- file

const kvlClassList kvlFile::classId = {"kvlFile", nullptr};

namespace {

kvlFile* fail(kvlStatus* out, kvlStatus status) {
    if (out) *out = status;
    return nullptr;
}

}  // namespace

kvlFile::kvlFile() {}

kvlFile::~kvlFile() { delete[] chanPerm_; }

void kvlFile::fill(const kvlFileDesc& desc, int32_t mode, kvlFormat* format) {
    fileName_ = desc.getName() ? desc.getName() : "";
    fd_ = desc.getFd();
    mode_ = mode;
    format_ = format;
    // Kept apart from the text so that absent parameters can be told from empty ones.
    hasParams_ = desc.getParameters() != nullptr;
    params_ = hasParams_ ? desc.getParameters() : "";
}

kvlFile* kvlFile::open(const char* name, int32_t mode, kvlStatus* status) {
    return open(-1, name, mode, nullptr, status);
}

kvlFile* kvlFile::open(int fd, const char* name, int32_t mode, kvlFormat* format,
                       kvlStatus* status) {
    kvlFileDesc desc(name, format);
    desc.setFd(fd);
    return open(desc, mode, status);
}

kvlFile* kvlFile::open(kvlFileDesc& desc, int32_t mode, kvlStatus* status) {
    if (desc.getStatus()) return fail(status, desc.getStatus());
    // Write-only, mode 1, is not accepted.
    if (mode != 0 && mode != 2) return fail(status, kvlBadParam);

    // Without a descriptor the name is non-null here, because a null specification has failed
    // above. The file type is checked before opening, since opening a FIFO could block.
    if (desc.getFd() == -1) {
        struct stat st;
        if (::stat(desc.getName(), &st) != 0)
            return fail(status, kvlSystemStatus(kvlOpenFailed, errno));
        if (!S_ISREG(st.st_mode)) return fail(status, kvlOpenFailed);
        int fd = ::open(desc.getName(), (mode == 0 ? O_RDONLY : O_RDWR) | O_CLOEXEC);
        if (fd < 0) return fail(status, kvlSystemStatus(kvlOpenFailed, errno));
        // This descriptor only serves to find the format and to prove that the mode is permitted.
        // It is set back to -1 afterwards, so fill records none and openStream opens the file by
        // name.
        desc.setFd(fd);
        ::close(fd);
        desc.setFd(-1);
    }

    kvlFormat* format = desc.getFormat();
    // The name is consulted only when the contents gave no format.
    if (!format) format = kvlFormat::findByFileName(desc.getName(), 0, 1);
    if (!format) return fail(status, kvlBadMagic);
    if (!format->accessModeIsSupported(mode)) return fail(status, kvlUnsupportedByFormat);

    std::unique_ptr<kvlFile> file(format->newfileobj());
    if (!file) return fail(status, kvlSystemStatus(kvlNoMemory, errno));
    file->fill(desc, mode, format);
    // formatClose is not called when this fails, so formatOpen must itself release what it took,
    // or leave that to the destructor.
    if (kvlStatus s = file->formatOpen()) return fail(status, s);
    if (desc.getImageIndex() != -1) {
        if (kvlStatus s = file->setCurrentImg(desc.getImageIndex())) {
            // Opened: let the module release what it holds.
            file->formatClose();
            return fail(status, s);
        }
    }
    if (status) *status = kvlSuccess;
    return file.release();
}

kvlFile* kvlFile::create(const char* name, kvlFile* source, const kvlFileConfig* config,
                         kvlFormat* format, kvlStatus* status) {
    return create(-1, name, source, config, format, status);
}

kvlFile* kvlFile::create(int fd, const char* name, kvlFile* source, const kvlFileConfig* config,
                         kvlFormat* format, kvlStatus* status) {
    kvlFileDesc desc(name, format);
    desc.setFd(fd);
    return create(desc, source, config, status);
}

kvlFile* kvlFile::create(kvlFileDesc& desc, kvlFile* source, const kvlFileConfig* config,
                         kvlStatus* status) {
    if (desc.getStatus()) return fail(status, desc.getStatus());
    kvlFormat* format = desc.getFormat();
    if (!format && desc.getName()) format = kvlFormat::findByFileName(desc.getName(), 0, 1);
    if (!format) return fail(status, kvlConfigError);
    kvlDatabase* entry = format->getDatabaseEntry();
    // Creation needs the format's database entry to say readwrite, as the new file is filled in
    // with mode 2.
    if (!entry || entry->getAccessMode() != 2) return fail(status, kvlUnsupportedByFormat);

    kvlFileConfig c;
    // Defaults are worked out on a copy, so the caller's config stays unchanged.
    if (config) c = *config;
    if (kvlStatus s = format->applyDefaults(source, c)) return fail(status, s);

    std::unique_ptr<kvlFile> file(format->newfileobj());
    if (!file) return fail(status, kvlSystemStatus(kvlNoMemory, errno));
    file->fill(desc, 2, format);
    file->dataType_ = c.getDataType();
    file->order_ = c.getOrder();
    file->colorModel_ = c.getColorModel();
    file->compression_ = c.getCompression();
    file->orientation_ = format->getPreferredOrientation();
    c.getDimensions(file->size_);
    c.getPageDimensions(file->pageSize_);
    // The config holds lower-left sizes, so a transposed orientation swaps the axes: 640 by 480 is
    // stored as 480 by 640. The clamp keeps the index within 0 to 8.
    if (kvlOrientationIsTrans[std::clamp<int32_t>(c.getOrientation(), 0, 8)]) {
        std::swap(file->size_.x, file->size_.y);
        std::swap(file->pageSize_.x, file->pageSize_.y);
    }
    if (kvlStatus s = file->createFile()) return fail(status, s);

    // Carried over where possible: the setters' results are ignored, because the base class
    // refuses them and that must not fail the creation.
    if (source) {
        double min, max;
        if (source->getScaleMinMax(min, max) == 0) file->setScaleMinMax(min, max);
        if (source->getStatMinMax(min, max) == 0) file->setStatMinMax(min, max);
    }
    if (status) *status = kvlSuccess;
    return file.release();
}

kvlStatus kvlFile::close(int32_t flags) {
    // Bit 0 of flags skips the flush. The object is deleted even if flushing or closing fails, so
    // the pointer is dead afterwards; a flush error is reported in preference to a close error.
    kvlStatus flushed = (flags & 1) ? kvlSuccess : flush();
    kvlStatus closed = formatClose();
    delete this;
    return flushed ? flushed : closed;
}

kvlStatus kvlFile::getTile(int32_t x, int32_t y, int32_t z, int32_t nx, int32_t ny, int32_t nz,
                           void* buffer, const kvlConfig* config) {
    return transfer(false, x, y, z, nx, ny, nz, buffer, config);
}

kvlStatus kvlFile::setTile(int32_t x, int32_t y, int32_t z, int32_t nx, int32_t ny, int32_t nz,
                           const void* buffer, const kvlConfig* config) {
    // The cast is harmless to the caller's data: when writing, transfer uses the buffer only as
    // the source.
    return transfer(true, x, y, z, nx, ny, nz, const_cast<void*>(buffer), config);
}

namespace {

// True when the caller's layout supplies every file channel in [c, c + n).
bool suppliesChannels(const kvlConfig* g, int32_t chans, int32_t c, int32_t n) {
    // With channels 0 to 2 supplied and a page of four, channel 3 is not found and the result is
    // false; transfer then reads the page first, so that channel survives.
    for (int32_t ch = c; ch < c + n; ++ch) {
        bool found = false;
        if (g && g->chanList) {
            for (int32_t i = 0; i < chans && !found; ++i) found = g->chanList[i] == ch;
        } else {
            int64_t first = g ? g->firstChan : 0;
            found = ch >= first && ch < first + chans;
        }
        if (!found) return false;
    }
    return true;
}

}  // namespace

kvlStatus kvlFile::transfer(bool write, int32_t x, int32_t y, int32_t z, int32_t nx, int32_t ny,
                            int32_t nz, void* buffer, const kvlConfig* g) {
    const kvlSize s = size_;
    const kvlSize p = pageSize_;
    // Without a config the buffer has the file's own type, order and channel count.
    kvlDataType ctype = g ? g->type : dataType_;
    kvlOrder corder = g ? g->order : order_;
    int32_t cchans = g && g->chans > 0 ? g->chans : s.c;

    // With no orientation requested, the buffer is taken to lie as the file does, without flip or
    // transpose.
    int32_t flip = 0;
    bool transpose = false;
    if (g && g->orientation)
        flip = kvl_detail::mapRect(g->orientation, orientation_, x, y, nx, ny, s.x, s.y, transpose);

    // The tile must lie inside the image: pages outside it do not exist.
    if (!buffer || nx < 0 || ny < 0 || nz < 0 || x < 0 || y < 0 || z < 0 || int64_t(x) + nx > s.x ||
        int64_t(y) + ny > s.y || int64_t(z) + nz > s.z || kvlDataSize(ctype, 1) == 0 ||
        kvlDataSize(dataType_, 1) == 0 || cchans < 1)
        return kvlBadParam;
    // Comes after the range check, so an empty tile outside the image is still an error.
    if (nx == 0 || ny == 0 || nz == 0) return kvlSuccess;

    int64_t pageBytes = kvlImageBytes(dataType_, p.x, p.y, p.z, p.c);
    std::unique_ptr<unsigned char[]> page;
    // Zeroed, so that parts of the page that neither getPage nor the tile fills have a defined
    // value. nothrow turns a failed allocation into a status.
    if (pageBytes > 0) page.reset(new (std::nothrow) unsigned char[size_t(pageBytes)]());
    if (!page) {
        // Computed in floating point because the product may exceed the integer range.
        double nominal = double(kvlDataSize(dataType_, 1)) * p.x * p.y * p.z * p.c;
        if (dataType_ == kvlBit) nominal /= 8;
        kvlError(kvlSevError, "kvlFile::getTile(): couldn't allocate a page of %.0f bytes: %s",
                 nominal, std::strerror(ENOMEM));
        return kvlSystemStatus(kvlNoMemory, ENOMEM);
    }

    const kvlTile3D t = {x, y, nx, ny, z, nz};
    kvlTileIter it(t, p, s.c, g, 0);
    kvlStatus status = kvlSuccess;
    // The loop has no step of its own; more() moves the iterator, which is why continue is enough
    // below.
    while (it.more()) {
        const int32_t px = it.getX(), py = it.getY(), pz = it.getZ(), pc = it.getC();
        // Pages at the image edge are cut: with 64-wide pages and a width of 100, the page at 64
        // has ex = 36. The buffer keeps the full page layout all the same.
        const int32_t ex = std::min(p.x, s.x - px), ey = std::min(p.y, s.y - py);
        const int32_t ez = std::min(p.z, s.z - pz), ec = std::min(p.c, s.c - pc);
        if (ex <= 0 || ey <= 0 || ez <= 0 || ec <= 0) continue;

        // A page is written without reading it first only when the tile
        // supplies all of it, channels included.
        bool covered =
            t.x <= px && (int64_t(px) + p.x <= int64_t(t.x) + t.nx || s.x <= int64_t(t.x) + t.nx) &&
            t.y <= py && (int64_t(py) + p.y <= int64_t(t.y) + t.ny || s.y <= int64_t(t.y) + t.ny) &&
            t.z <= pz && (int64_t(pz) + p.z <= int64_t(t.z) + t.nz || s.z <= int64_t(t.z) + t.nz) &&
            suppliesChannels(g, cchans, pc, ec);
        // A tile reaching the image edge covers the last page too: at px = 64 in a width of 100,
        // 128 exceeds the tile's end, but the image's end does not. A partly covered page is read
        // first to keep its other pixels. An error returns at once, with earlier pages already
        // written.
        if (!write || !covered) {
            status = getPage(page.get(), px, py, pz, pc, ex, ey, ez, ec);
            if (status) return status;
        }

        // Both converters are placed in image coordinates, the buffer at the tile's origin and the
        // page at its own, so assigning one to the other copies the part they share. The left side
        // is the destination.
        kvlConverter caller(buffer, ctype, corder, cchans, g ? g->chanList : nullptr, nx, ny, nz, x,
                            y, z, g ? g->firstChan : 0);
        caller.setFlip(flip);
        caller.setTransposeXY(transpose);
        kvlConverter pageConv(page.get(), dataType_, order_, p.c, nullptr, p.x, p.y, p.z, px, py,
                              pz, pc);
        if (!write) {
            caller = pageConv;
        } else {
            pageConv = caller;
            status = setPage(page.get(), px, py, pz, pc, ex, ey, ez, ec);
            if (status) return status;
        }
    }
    return status;
}

bool kvlFile::isWholeImage(int32_t x, int32_t y, int32_t z, int32_t c, int32_t nx, int32_t ny,
                           int32_t nz, int32_t nc) const {
    return x == 0 && y == 0 && z == 0 && c == 0 && nx == size_.x && ny == size_.y &&
           nz == size_.z && nc == size_.c;
}

kvlStatus kvlFile::openStream(const char* mode, std::FILE*& stream) const {
    stream = nullptr;
    if (fd_ == -1) {
        stream = std::fopen(getFileName(), mode);
    } else {
        // A duplicate shares its file offset with fd_, so this rewinds the stream opened below as
        // well.
        if (lseek(fd_, 0, SEEK_SET) < 0) return kvlSystemStatus(kvlSeekFailed, errno);
        // Closing the stream closes only the duplicate and leaves fd_ open. fdopen takes over the
        // descriptor only on success, hence the close after a failure.
        int dup = ::dup(fd_);
        stream = dup < 0 ? nullptr : fdopen(dup, mode);
        if (!stream && dup >= 0) ::close(dup);
    }
    return stream ? kvlSuccess : kvlSystemStatus(kvlOpenFailed, errno);
}

kvlStatus kvlFile::getItem(int32_t item, ...) {
    va_list args;
    va_start(args, item);
    // Formats override the va_list form, since a variadic call cannot be passed on directly.
    kvlStatus s = getItemV(item, args);
    va_end(args);
    return s;
}

kvlStatus kvlFile::setItem(int32_t item, ...) {
    va_list args;
    va_start(args, item);
    kvlStatus s = setItemV(item, args);
    va_end(args);
    return s;
}

void kvlFile::getDimensions(kvlSize& size) const { getSize(size, kvlLowerLeft); }

void kvlFile::getSize(kvlSize& size, kvlOrientation orientation) const {
    size = size_;
    // size_ is stored in the file's own orientation and converted for each request.
    kvlMapSize(orientation_, size, orientation);
}

void kvlFile::getPageDimensions(kvlSize& size) const { getPageSize(size, kvlLowerLeft); }

void kvlFile::getPageSize(kvlSize& size, kvlOrientation orientation) const {
    size = pageSize_;
    kvlMapSize(orientation_, size, orientation);
}

int32_t kvlFile::haveAttributesChanged() {
    // Reading clears the flag, so each change is reported once.
    int32_t changed = attrChanged_;
    attrChanged_ = 0;
    return changed;
}

// Defaults of the module-facing operations.

const char* kvlFile::getClassName(int32_t level) const { return level <= 0 ? "kvlFile" : nullptr; }

const kvlClassList* kvlFile::getClassId() const { return &classId; }

int32_t kvlFile::derivesFrom(const kvlClassList* cls) const {
    // Returns 1 for the object's own class, 2 for its parent and so on, and 0 if the class is not
    // in the chain.
    int32_t depth = 1;
    for (const kvlClassList* c = getClassId(); c; c = c->parent, ++depth)
        if (c == cls) return depth;
    return 0;
}

const char* kvlFile::getDefaultDescription() const { return "Base File"; }
// Succeeds by default, so close does not report an error for formats that have nothing to flush.
kvlStatus kvlFile::flush() { return kvlSuccess; }
kvlStatus kvlFile::getPage(void*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                           int32_t) {
    return kvlUnsupportedByFormat;
}
kvlStatus kvlFile::setPage(const void*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                           int32_t, int32_t) {
    return kvlUnsupportedByFormat;
}
kvlStatus kvlFile::getCompressedPage(...) { return kvlUnsupportedByFormat; }
kvlStatus kvlFile::decompressPage(int32_t, ...) { return kvlUnsupportedByFormat; }
kvlStatus kvlFile::compressPage(int32_t, ...) { return kvlUnsupportedByFormat; }
kvlStatus kvlFile::setCompressedPage(...) { return kvlUnsupportedByFormat; }
int32_t kvlFile::getNumImgs() { return 1; }
int32_t kvlFile::getCurrentImg() { return 0; }

kvlStatus kvlFile::setCurrentImg(int32_t index) {
    // With the defaults above, index 0 succeeds and any other index is out of range. The last
    // return is reached only if a format overrides getNumImgs or getCurrentImg but not this
    // method.
    if (index == getCurrentImg()) return kvlSuccess;
    if (index < 0 || index >= getNumImgs()) return kvlImageIndexOutOfRange;
    return kvlUnsupportedByLibrary;
}

// Refusing by default lets a format override just the operations it supports.
kvlStatus kvlFile::appendImg(kvlFile*, const kvlFileConfig*) { return kvlUnsupportedByFormat; }
kvlStatus kvlFile::getColormap(kvlColormap*&) { return kvlUnsupportedByFormat; }
kvlStatus kvlFile::getStatMinMax(double&, double&) { return kvlUnsupportedByFormat; }
kvlStatus kvlFile::getScaleMinMax(double&, double&) { return kvlUnsupportedByFormat; }
kvlStatus kvlFile::setColormap(const kvlColormap&) { return kvlUnsupportedByFormat; }
kvlStatus kvlFile::setStatMinMax(double, double) { return kvlUnsupportedByFormat; }
kvlStatus kvlFile::setScaleMinMax(double, double) { return kvlUnsupportedByFormat; }
kvlStatus kvlFile::getItemV(int32_t, va_list) { return kvlUnsupportedByFormat; }
kvlStatus kvlFile::setItemV(int32_t, va_list) { return kvlUnsupportedByFormat; }
// A format that does not override this can be opened but not created.
kvlStatus kvlFile::createFile() { return kvlUnsupportedByFormat; }
kvlStatus kvlFile::getICCProfile(int32_t&, void*&) { return kvlUnsupportedByFormat; }
kvlStatus kvlFile::freeICCProfile(void*) { return kvlUnsupportedByFormat; }
kvlStatus kvlFile::setICCProfile(int32_t, const void*) { return kvlUnsupportedByFormat; }
int32_t kvlFile::compressStream(const void*, int32_t, void*, int32_t) { return 0; }
int32_t kvlFile::decompressStream(const void*, int32_t, void*, int32_t, int32_t&) { return 0; }
