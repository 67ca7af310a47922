/*
 * Finds the dashboard artwork in the resource store. load() brings in the position module and the
 * art module of one size and depth; the bitmaps and tables are then looked up by names that start
 * with the size's prefix. Without a loaded module, or with a size outside 0 to 2, the readers
 * return null or an empty table.
 */
#include <playerui/YpDashboardArt.h>

#include <platformui/Resources.h>

#include <fstream>
#include <iterator>

namespace {
const char* const kArtSizeNames[3] = {"LARGE", "MEDIUM", "SMALL"};
const char* const kArtModuleSizes[3] = {"large", "med", "small"};
// A table never holds more than 36 items of 12 looks.
constexpr size_t kMaxTableWords = 36 * 12;

bool validArtSize(int size) { return size >= 0 && size <= 2; }
}  // namespace

YpDashboardArt::YpDashboardArt() = default;
YpDashboardArt::~YpDashboardArt() = default;

std::string YpDashboardArt::artModule(int size, bool eightBit) {
    // For example, size 1 without eightBit gives "dashartmed16".
    if (!validArtSize(size)) return std::string();
    return std::string("dashart") + kArtModuleSizes[size] + (eightBit ? "8" : "16");
}

int YpDashboardArt::load(int size, bool eightBit) {
    if (!validArtSize(size)) return 0;
    // art_ is tested too, because a failed load leaves it null and must be tried again.
    if (art_ && size_ == size && eightBit_ == eightBit) return 1;
    auto& store = plat::ui::ResourceStore::instance();
    positions_ = store.load("dashartpos", "ENU");
    if (!positions_) return 0;
    art_ = store.load(artModule(size, eightBit), "ENU");
    if (!art_) return 0;
    size_ = size;
    eightBit_ = eightBit;
    return 1;
}

int YpDashboardArt::unload() {
    const bool art = art_ != nullptr;
    const bool positions = positions_ != nullptr;
    art_.reset();
    positions_.reset();
    size_ = -1;
    // Gives 1 when either module was held and 0 when there was nothing to let go.
    return positions ? 1 : art ? 1 : 0;
}

std::unique_ptr<plat::ui::Image> YpDashboardArt::loadSprite(int size, bool eightBit) {
    if (!art_ || !validArtSize(size)) return nullptr;
    return art_->loadBitmap(std::string(kArtSizeNames[size]) + (eightBit ? "SPRITE8" : "SPRITE"));
}

std::unique_ptr<plat::ui::Image> YpDashboardArt::loadMask(int size) {
    if (!art_ || !validArtSize(size)) return nullptr;
    return art_->loadBitmap(std::string(kArtSizeNames[size]) + "MASK");
}

std::vector<uint32_t> YpDashboardArt::table(int size, const char* kind) {
    std::vector<uint32_t> words;
    if (!positions_ || !validArtSize(size)) return words;
    const auto path = positions_->raw(std::string(kArtSizeNames[size]) + kind);
    if (!path) return words;
    std::ifstream in(*path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    // An empty file, a partial word or more than 432 words gives an empty table, which the caller
    // has to check for.
    if (bytes.empty() || bytes.size() % 4 != 0 || bytes.size() / 4 > kMaxTableWords) return words;
    words.resize(bytes.size() / 4);
    for (size_t i = 0; i < words.size(); ++i) {
        const auto* b = reinterpret_cast<const unsigned char*>(&bytes[i * 4]);
        // Words are stored low byte first: bytes 02 01 00 00 make 258 on a host of either byte
        // order.
        words[i] =
            uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    }
    return words;
}

std::vector<uint32_t> YpDashboardArt::getSpritePositions(int size) {
    return table(size, "SPRITEPOS");
}
std::vector<uint32_t> YpDashboardArt::getMaskPositions(int size) { return table(size, "MASKPOS"); }
std::vector<uint32_t> YpDashboardArt::getSizes(int size) { return table(size, "SIZES"); }
std::vector<uint32_t> YpDashboardArt::getPositions(int size) { return table(size, "POSITIONS"); }
