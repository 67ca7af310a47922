/*
 * Estimates how large a published document is and how long it takes to download, and shows both in
 * a pane. recompute adds up the files' sizes and the scaled size of the world file, and derives
 * times from rate() and the latency. Added or deleted assets and effects mark the estimate dirty,
 * which greys the pane, while URL changes recompute it. While the meter is inactive recompute does
 * nothing and the pane is blank. Speed, unpublished size and gzip factor are saved as text by
 * writeProperties and read back by readProperty.
 */
#include <app/KxDownloadMeter.h>

#include <framework/KxAsset.h>
#include <framework/KxEffect.h>
#include <framework/KxMetaMgr.h>
#include <framework/KxURLAsset.h>
#include <managers/KxAppDefaultMgr.h>
#include <managers/KxAssetMgr.h>
#include <managers/KxDocPropertiesMgr.h>
#include <managers/KxEffectMgr.h>
#include <managers/KxFile.h>
#include <managers/KxFileMgr.h>
#include <managers/KxResourceMgr.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <sstream>

namespace {

constexpr unsigned meterSpeedString = 15;
constexpr unsigned meterPaneFormat = 27;
constexpr unsigned meterFileFormat = 68;
constexpr unsigned long meterDefaultSize = 9110;
constexpr float meterDefaultScript = 0.13798f;
constexpr float meterDefaultGzip = 0.456643f;

std::string meterText(unsigned id) {
    QbString text;
    // A missing string becomes empty, which meterParseCount refuses and formatTwo turns into empty
    // text.
    if (!KxResourceMgr::loadString(QbString("tarnel"), id, text)) return "";
    const QbCharString utf8(text);
    return static_cast<const char*>(utf8);
}

// A whole decimal number in 1..max, else false.
bool meterParseCount(const std::string& token, unsigned long max, unsigned long& out) {
    // Signs are refused up front because strtoull would accept "-1" and wrap it to a huge value.
    // Zero does parse, so callers that cannot use it test for it themselves.
    if (token.empty() || token[0] == '-' || token[0] == '+') return false;
    errno = 0;
    char* end = nullptr;
    const unsigned long long v = std::strtoull(token.c_str(), &end, 10);
    // errno catches overflow, and *end catches trailing text such as the x in "28800x".
    if (errno != 0 || end == token.c_str() || *end != '\0' || v > max) return false;
    out = static_cast<unsigned long>(v);
    return true;
}

template <class T>
void meterSubscribe(QbCallbackObj* mgr, const QbCallbackID& id, KxDownloadMeter* meter, T method,
                    bool on) {
    if (mgr == nullptr) return;
    // Adding and removing pass the same id, object, method and null data, so a removal names
    // exactly the subscription that was made.
    auto m = static_cast<QbCallbackObj::Method>(method);
    if (on)
        mgr->addCallback(id, meter, m, nullptr);
    else
        mgr->removeCallback(id, meter, m, nullptr);
}

// A look-swap effect can change a texture URL; it tells so as URL assets do.
bool meterIsLookSwap(KxElement* element) {
    if (element == nullptr) return false;
    const KxElementType lookSwap = KxElementType::fromName(QbString("LookSwapEffect"));
    // Derived types count too; an unregistered type name gives false.
    return !lookSwap.isBad() && element->getTypeId().isDerivedFrom(lookSwap);
}

}  // namespace

// Subscribes to additions and deletions only; URL assets are subscribed one by one as they are
// added. Without a meta manager nothing is subscribed.
KxDownloadMeter::KxDownloadMeter(KxMetaMgr* m) : meta(m) {
    if (meta == nullptr) return;
    meterSubscribe(meta->getAssetMgr(), KxAssetMgr::ASSET_ADDED_CB, this,
                   &KxDownloadMeter::onAssetAdded, true);
    meterSubscribe(meta->getAssetMgr(), KxAssetMgr::ASSET_DELETED_CB, this,
                   &KxDownloadMeter::onAssetDeleted, true);
    meterSubscribe(meta->getEffectMgr(), KxEffectMgr::EFFECT_ADDED_CB, this,
                   &KxDownloadMeter::onEffectAdded, true);
    meterSubscribe(meta->getEffectMgr(), KxEffectMgr::EFFECT_DELETED_CB, this,
                   &KxDownloadMeter::onEffectDeleted, true);
}

// The base detaches every subscription, also those on URL assets.
KxDownloadMeter::~KxDownloadMeter() = default;

double KxDownloadMeter::roundHalfUp(double x) {
    // Halves go up: 2.5 becomes 3 and 2.49 becomes 2.
    return std::fmod(x, 1.0) >= 0.5 ? std::ceil(x) : std::floor(x);
}

// Fills two numbers into a format loaded from the string resources, without printf, so an odd
// format cannot read missing arguments. "%d KB, %d s" with 12 and 5 gives "12 KB, 5 s", and "%%"
// gives "%". Unknown or surplus placeholders are copied as they stand.
std::string KxDownloadMeter::formatTwo(const std::string& format, long first, long second) {
    std::string out;
    const long values[2] = {first, second};
    int used = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '%' && i + 1 < format.size()) {
            const char n = format[i + 1];
            if (n == '%') {
                out += '%';
                ++i;
                continue;
            }
            if ((n == 'd' || n == 'u' || n == 'i') && used < 2) {
                out += std::to_string(values[used++]);
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

// Bytes per second: speed is in bits, hence 0.125, and efficiency is a percentage, hence 0.01. At
// 28800 bits and 100 % this is 3600, at 50 % it is 1800. The estimates divide by it, so speed and
// efficiency must stay above zero.
double KxDownloadMeter::rate() const { return double(speed) * 0.125 * double(efficiency) * 0.01; }

void KxDownloadMeter::setActive(bool on) {
    // Switching on only redraws; the totals shown are those of the last recompute.
    active = on;
    updatePane();
}

void KxDownloadMeter::setDirty(bool on) {
    dirty = on;
    updatePane();
}

void KxDownloadMeter::rediscoverFiles() {
    auto* files = meta ? dynamic_cast<KxFileMgr*>(meta->getFileMgr()) : nullptr;
    if (files != nullptr) files->discover();
    recompute();
}

bool KxDownloadMeter::writeProperties(std::string& text) {
    std::ostringstream os;
    os << "\nSpeedValue: " << speed;
    // A dirty size is written as 0, which readProperty takes as dirty again, so the state survives
    // saving and loading.
    os << "\nFileSize: " << (dirty ? 0L : static_cast<long>(unpublishedSize));
    os << "\nCompressionFactor: " << gzipFactor;
    text += os.str();
    return true;
}

// Reads one saved property. handled becomes 0 for an unknown key, which still returns true; false
// means only that the value's token could not be read. A refused value is reported and returns
// true, so reading can go on with the former value.
bool KxDownloadMeter::readProperty(const std::string& key, std::string& rest, int& handled) {
    handled = 1;
    std::string token;
    if (key == "SpeedValue:") {
        if (!KxDocPropertiesMgr::getToken(rest, token, 0)) return false;
        unsigned long v = 0;
        // 0 would stop every estimate: the speed the document had stays.
        if (!meterParseCount(token, UINT_MAX, v) || v == 0) {
            std::cerr << "Download meter: speed \"" << token << "\" refused, keeping " << speed
                      << "\n";
            return true;
        }
        speed = static_cast<unsigned>(v);
        return true;
    }
    if (key == "FileSize:") {
        // Set before parsing, so a missing or refused size leaves the estimate dirty. Only a size
        // above zero clears it.
        dirty = true;
        if (!KxDocPropertiesMgr::getToken(rest, token, 0)) return false;
        unsigned long v = 0;
        // The limit is LONG_MAX because writeProperties casts the size to long.
        if (token != "0" && !meterParseCount(token, LONG_MAX, v)) {
            std::cerr << "Download meter: unpublished .wrl size \"" << token
                      << "\" refused, size read is dirty\n";
            return true;
        }
        unpublishedSize = v;
        dirty = v == 0;
        if (dirty)
            std::cerr << "Download meter: unpublished .wrl size read is dirty\n";
        else
            std::cerr << "Download meter: unpublished .wrl size read is " << v << "\n";
        return true;
    }
    if (key == "CompressionFactor:") {
        if (!KxDocPropertiesMgr::getToken(rest, token, 0)) return false;
        char* end = nullptr;
        const float f = std::strtof(token.c_str(), &end);
        // Refuses trailing text, infinities, NaN and negative factors; zero is allowed.
        if (end == token.c_str() || *end != '\0' || !std::isfinite(f) || f < 0) {
            std::cerr << "Download meter: compression factor \"" << token << "\" refused\n";
            return true;
        }
        gzipFactor = f;
        return true;
    }
    handled = 0;
    return true;
}

// Resets the settings directly, without recompute or a redraw, so the pane keeps its old text
// until one of those runs.
int KxDownloadMeter::setDefaults() {
    efficiency = 100.0f;
    latency = 0.0f;
    unsigned long v = 0;
    // The resource string gives the base speed and the application default, read next, overrides
    // it. If neither gives a usable positive value, the speed stays as it was.
    if (meterParseCount(meterText(meterSpeedString), UINT_MAX, v) && v > 0)
        speed = static_cast<unsigned>(v);
    auto* defaults = meta ? dynamic_cast<KxAppDefaultMgr*>(meta->getAppDefaultMgr()) : nullptr;
    const QbString key("Download Speed Value");
    if (defaults != nullptr && defaults->isMember(key)) {
        const long d = defaults->getIntValue(key);
        if (d > 0 && static_cast<unsigned long>(d) <= UINT_MAX) speed = static_cast<unsigned>(d);
    }
    unpublishedSize = meterDefaultSize;
    dirty = false;
    scriptFactor = meterDefaultScript;
    gzipFactor = meterDefaultGzip;
    return 1;
}

void KxDownloadMeter::setEfficiency(float percent) {
    // Written as a negated comparison so that NaN is refused along with zero and negatives.
    if (!(percent > 0) || !std::isfinite(percent)) {
        std::cerr << "Download meter: efficiency " << percent << " refused, keeping " << efficiency
                  << "\n";
        return;
    }
    efficiency = percent;
    recompute();
}

void KxDownloadMeter::setLatency(float seconds) {
    latency = seconds;
    recompute();
}

void KxDownloadMeter::setSpeedValue(unsigned bitsPerSecond) {
    if (bitsPerSecond == 0) {
        std::cerr << "Download meter: speed 0 refused, keeping " << speed << "\n";
        return;
    }
    speed = bitsPerSecond;
    recompute();
}

void KxDownloadMeter::setScriptOptimization(float factor, bool recomputeNow) {
    scriptFactor = factor;
    std::cerr << "Download meter: .wrl script optimization is " << factor << "\n";
    // Passing false lets a caller change several factors and recompute once at the end.
    if (recomputeNow) recompute();
}

void KxDownloadMeter::setGzipCompression(float factor, bool recomputeNow) {
    gzipFactor = factor;
    std::cerr << "Download meter: .wrl gzip compression is " << factor << "\n";
    if (recomputeNow) recompute();
}

void KxDownloadMeter::setUnpublishedSize(unsigned long bytes, bool recomputeNow) {
    unpublishedSize = bytes;
    // Clears the dirty mark and redraws at once, still with the old totals; the new size shows
    // only after a recompute.
    setDirty(false);
    std::cerr << "Download meter: unpublished .wrl size is " << bytes << "\n";
    if (recomputeNow) recompute();
}

// Describes a single file, apart from the totals. At 3600 bytes per second and no latency, 36000
// bytes give 35 KB and 10 seconds.
std::string KxDownloadMeter::estimateFile(const std::string& path) {
    std::error_code ec;
    std::uintmax_t size = std::filesystem::file_size(path, ec);
    // An unreadable file counts as empty, so its time is the latency alone.
    if (ec) size = 0;
    const double kb = roundHalfUp(double(size) / 1024.0);
    const double seconds = roundHalfUp(double(size) / rate() + double(latency));
    return formatTwo(meterText(meterFileFormat), static_cast<long>(kb), static_cast<long>(seconds));
}

void KxDownloadMeter::recompute() {
    if (!active) return;
    totalBytes = 0;
    totalSeconds = 0;
    const double r = rate();
    auto* files = meta ? dynamic_cast<KxFileMgr*>(meta->getFileMgr()) : nullptr;
    if (files != nullptr) {
        for (const auto& entry : files->getFiles()) {
            KxFile* file = entry.second;
            if (file == nullptr) continue;
            const unsigned long size = file->getSize();
            // Latency is added for each file, and once more for the world file below, so many
            // small files cost more time than one large file of the same total size.
            file->setTime(static_cast<float>(double(size) / r + double(latency)));
            totalBytes += size;
            totalSeconds += file->getTime();
        }
    }
    // With the defaults, 9110 * 0.13798 is just under 1257 and is cut to 1256 bytes; with gzip it
    // is just under 574 and is cut to 573.
    double world = double(unpublishedSize) * double(scriptFactor);
    if (files != nullptr && files->isCompressed()) world *= double(gzipFactor);
    // A negative or NaN product becomes 0, since converting it to an unsigned type would be
    // undefined.
    worldBytes = world > 0 ? static_cast<unsigned long>(world) : 0;
    totalBytes += worldBytes;
    worldSeconds = static_cast<float>(double(worldBytes) / r + double(latency));
    totalSeconds += worldSeconds;
    showEstimate();
}

void KxDownloadMeter::showEstimate() {
    if (!active || pane == nullptr) return;
    const double kb = roundHalfUp(double(totalBytes) / 1024.0);
    // Seconds are rounded up, so 3.1 shows as 4, whereas kilobytes go to the nearest whole number.
    const double seconds = std::ceil(double(totalSeconds));
    pane->setText(
        formatTwo(meterText(meterPaneFormat), static_cast<long>(kb), static_cast<long>(seconds)));
}

void KxDownloadMeter::updatePane() {
    if (pane == nullptr) return;
    if (active) {
        // Greying marks the figures as out of date but keeps them readable.
        pane->setGreyed(dirty);
        showEstimate();
    } else {
        pane->setText("");
    }
}

void KxDownloadMeter::onAssetAdded(QbCallbackObj*, void*, void* callData) {
    setDirty(true);
    // The void pointer must first be cast back to KxAsset, the type this code expects from the
    // manager; only then can dynamic_cast test for a URL asset.
    auto* asset = dynamic_cast<KxURLAsset*>(static_cast<KxAsset*>(callData));
    if (asset != nullptr)
        meterSubscribe(asset, KxURLAsset::URL_CHANGED_CB, this, &KxDownloadMeter::onUrlChanged,
                       true);
}

void KxDownloadMeter::onAssetDeleted(QbCallbackObj*, void*, void* callData) {
    auto* asset = dynamic_cast<KxURLAsset*>(static_cast<KxAsset*>(callData));
    // Undoes the subscription made in onAssetAdded, so a deleted asset no longer refers to the
    // meter.
    if (asset != nullptr)
        meterSubscribe(asset, KxURLAsset::URL_CHANGED_CB, this, &KxDownloadMeter::onUrlChanged,
                       false);
    setDirty(true);
}

void KxDownloadMeter::onEffectAdded(QbCallbackObj*, void*, void* callData) {
    setDirty(true);
    auto* effect = static_cast<KxEffect*>(callData);
    // Look-swap effects use the same callback id as URL assets, so one handler serves both.
    if (meterIsLookSwap(effect))
        meterSubscribe(effect, KxURLAsset::URL_CHANGED_CB, this, &KxDownloadMeter::onUrlChanged,
                       true);
}

void KxDownloadMeter::onEffectDeleted(QbCallbackObj*, void*, void* callData) {
    auto* effect = static_cast<KxEffect*>(callData);
    if (meterIsLookSwap(effect))
        meterSubscribe(effect, KxURLAsset::URL_CHANGED_CB, this, &KxDownloadMeter::onUrlChanged,
                       false);
    setDirty(true);
}

// Only recomputes and leaves the dirty mark alone, because dirty concerns the unpublished size,
// which a URL change does not set here.
void KxDownloadMeter::onUrlChanged(QbCallbackObj*, void*, void*) { recompute(); }
