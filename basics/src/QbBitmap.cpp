/*
 * Wraps an image in an object that can be loaded from a module's resources, filled with a colour,
 * cut out of another bitmap or turned into a mask. The constructors that take arguments other than
 * a plain bitmap to copy throw NoBitmap when they would end up without pixels; default
 * construction gives an empty image, so image_ is set in each case. The canvas from getDC draws on
 * the current image and has to be dropped before that image is replaced. maskBits_ is filled by
 * the mask constructor and goes along with copies, while the pixel methods leave it alone.
 */
#include <basics/QbBitmap.h>
#include <basics/QbModule.h>

#include <string>

using plat::ui::Image;

namespace {
// Gives null when the module has no resource instance. init turns that into NoBitmap.
std::unique_ptr<Image> fromModule(const QbModule& module, const std::string& name) {
    auto res = module.getResourceInstance();
    return res ? res->loadBitmap(name) : nullptr;
}
}  // namespace

QbBitmap::QbBitmap() : image_(std::make_unique<Image>()) {}

QbBitmap::QbBitmap(const QbModule& module, const char* name) {
    if (!name) throw NoBitmap{};
    init(fromModule(module, name));
}

QbBitmap::QbBitmap(const QbModule& module, unsigned number) {
    // Just the low 16 bits count, so 0x10005 loads the resource named "5", and 0x10000 becomes 0
    // and is refused.
    number &= 0xFFFF;
    if (number == 0) throw NoBitmap{};
    init(fromModule(module, std::to_string(number)));
}

QbBitmap::QbBitmap(const Image& image) { init(std::make_unique<Image>(image)); }

QbBitmap::QbBitmap(const QbBitmap& other)
    : image_(std::make_unique<Image>(*other.image_)), maskBits_(other.maskBits_) {}

// Builds a mask that is white where the other bitmap has the given colour and black elsewhere,
// both as an image and as packed bits.
QbBitmap::QbBitmap(const QbBitmap& other, COLORREF colour) {
    if (other.image_->empty()) throw NoBitmap{};
    int w = other.getWidth(), h = other.getHeight();
    auto mask = std::make_unique<Image>(w, h, 0);
    // Bytes in a row of one-bit pixels, rounded up to whole 16-bit words: 16 pixels take 2 bytes
    // and 17 take 4.
    size_t row = size_t(w + 15) / 16 * 2;
    maskBits_.assign(row * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (other.image_->pixel(x, y) == (colour & 0xFFFFFF)) {
                // The leftmost pixel is the highest bit of its byte. For x = 10 that is byte 1 of
                // the row, bit 0x80 >> 2 = 0x20.
                maskBits_[size_t(y) * row + size_t(x) / 8] |= uint8_t(0x80 >> (x % 8));
                mask->setPixel(x, y, 0xFFFFFF);
            }
    image_ = std::move(mask);
}

QbBitmap::QbBitmap(const QbBitmap& other, int x, int y, int width, int height) {
    // An area that reaches outside the source is refused, not clipped. The sums use 64 bits so
    // that a large width cannot wrap past the test.
    if (other.image_->empty() || x < 0 || y < 0 || width < 1 || height < 1 ||
        int64_t(x) + width > other.getWidth() || int64_t(y) + height > other.getHeight())
        throw NoBitmap{};
    auto area = std::make_unique<Image>(width, height);
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) area->setPixel(i, j, other.image_->pixel(x + i, y + j));
    image_ = std::move(area);
}

QbBitmap::QbBitmap(int width, int height, COLORREF colour) {
    if (width < 1 || height < 1) throw NoBitmap{};
    init(std::make_unique<Image>(width, height, colour & 0xFFFFFF));
}

QbBitmap::QbBitmap(plat::ui::Canvas* dc, int width, int height, COLORREF colour) {
    // The canvas has to be given, but nothing is read from it: size and colour come from the other
    // arguments.
    if (!dc || width < 1 || height < 1) throw NoBitmap{};
    init(std::make_unique<Image>(width, height, colour & 0xFFFFFF));
}

QbBitmap::~QbBitmap() = default;

QbBitmap& QbBitmap::operator=(const QbBitmap& other) {
    if (this == &other) return *this;
    // The canvas refers to the old image, so it goes first.
    dc_.reset();
    image_ = std::make_unique<Image>(*other.image_);
    maskBits_ = other.maskBits_;
    return *this;
}

// Takes over the image and refuses a missing or empty one. It does not reset dc_, which suits
// constructors, where no canvas exists yet.
void QbBitmap::init(std::unique_ptr<Image> image) {
    if (!image || image->empty()) throw NoBitmap{};
    image_ = std::move(image);
}

// Hands the pixels to the caller and leaves an empty bitmap that can still be used or assigned to.
Image QbBitmap::orphan() {
    dc_.reset();
    maskBits_.clear();
    Image out = std::move(*image_);
    image_ = std::make_unique<Image>();
    return out;
}

// Made on first use and kept. The reference is good until the bitmap is assigned to, orphaned or
// destroyed.
plat::ui::Canvas& QbBitmap::getDC() {
    if (!dc_) dc_ = std::make_unique<plat::ui::ImageCanvas>(*image_);
    return *dc_;
}

COLORREF QbBitmap::getPixel(int x, int y) const { return image_->pixel(x, y); }

COLORREF QbBitmap::setPixel(int x, int y, COLORREF colour) {
    // Outside the image nothing is written and the result is 0xFFFFFFFF; otherwise it is the
    // colour read back after the write.
    if (!image_->contains(x, y)) return 0xFFFFFFFF;
    image_->setPixel(x, y, colour);
    return image_->pixel(x, y);
}

void QbBitmap::copy(const QbBitmap& source, int sx, int sy, int width, int height, int dx, int dy) {
    // A copy from itself reads a snapshot, as a blit between two contexts does.
    Image src = *source.image_;
    for (int j = 0; j < height; ++j)
        for (int i = 0; i < width; ++i) {
            // Pixels outside the source are skipped, so the matching target pixels keep their
            // colour.
            if (!src.contains(sx + i, sy + j)) continue;
            image_->setPixel(dx + i, dy + j, src.pixel(sx + i, sy + j));
        }
}

void QbBitmap::replace(COLORREF from, COLORREF to) {
    // The top byte of from is ignored in the comparison.
    for (int y = 0; y < getHeight(); ++y)
        for (int x = 0; x < getWidth(); ++x)
            if (image_->pixel(x, y) == (from & 0xFFFFFF)) image_->setPixel(x, y, to);
}

void QbBitmap::replaceNot(COLORREF kept, COLORREF to) {
    for (int y = 0; y < getHeight(); ++y)
        for (int x = 0; x < getWidth(); ++x)
            if (image_->pixel(x, y) != (kept & 0xFFFFFF)) image_->setPixel(x, y, to);
}
