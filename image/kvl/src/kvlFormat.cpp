/*
 * Keeps the link between live format objects and their kvlDatabase entries, looks formats up
 * through the database, and completes a partly filled file configuration for a format. Each
 * kvlFormat joins a global ring of live formats when constructed and leaves it when destroyed,
 * with the ring guarded by the database's recursive lock. The lookup functions let kvlDatabase
 * pick an entry, then ask that entry for its format, passing the load argument on. applyDefaults
 * runs one step per setting, in an order where later steps read what earlier ones stored, and ends
 * by checking the whole result against the format.
 */
#include <kvl/kvlDatabase.h>
#include <kvl/kvlFile.h>
#include <kvl/kvlFormat.h>

#include "kvlDatabaseInternal.h"
#include "kvlFormatList.h"

#include <strings.h>
#include <cstdlib>
#include <cstring>

// The null checks let this run on an item that was never linked, and clearing both pointers makes
// a second call harmless.
void kvlListItem::unlink() {
    if (prev_) prev_->next_ = next_;
    if (next_) next_->prev_ = prev_;
    next_ = prev_ = nullptr;
}

namespace {

// Circular list with a sentinel; the sentinel is never freed so that formats
// destroyed while the process exits still find it.
kvlListItem& liveFormats() {
    static kvlListItem* head = [] {
        auto* h = new kvlListItem;
        return h;
    }();
    return *head;
}

}  // namespace

void kvlFormatList::add(kvlFormat* format) {
    std::lock_guard<std::recursive_mutex> guard(kvlDatabaseState::lock());
    kvlListItem& head = liveFormats();
    // The first add closes the sentinel into a ring of one. From then on every linked item has two
    // non-null neighbours, so the insertion below needs no end cases.
    if (!head.next_) {
        head.next_ = &head;
        head.prev_ = &head;
    }
    // The new format goes directly after the sentinel, so a search meets the most recently added
    // format first. Its own links are set before head.next_ is overwritten, because the old first
    // item is still reached through it.
    format->next_ = head.next_;
    format->prev_ = &head;
    head.next_->prev_ = format;
    head.next_ = format;
}

void kvlFormatList::remove(kvlFormat* format) {
    std::lock_guard<std::recursive_mutex> guard(kvlDatabaseState::lock());
    format->unlink();
}

kvlFormat* kvlFormatList::findUnattached(const char* name) {
    std::lock_guard<std::recursive_mutex> guard(kvlDatabaseState::lock());
    kvlListItem& head = liveFormats();
    // A null next_ means that nothing has been added yet and the ring is not closed, so walking it
    // would follow a null pointer.
    if (!head.next_ || !name) return nullptr;
    for (kvlListItem* i = head.next_; i != &head; i = i->next_) {
        // The downcast holds because add() links only kvlFormat objects, and the loop stops before
        // it reaches the sentinel, which is a bare list item.
        auto* f = static_cast<kvlFormat*>(i);
        // The name can be null: a format whose constructor found no database entry keeps no name,
        // and strcasecmp must not be given one.
        if (f->getName() && !f->getDatabaseEntry() && strcasecmp(f->getName(), name) == 0) return f;
    }
    return nullptr;
}

kvlFormat::kvlFormat(const char* name) : name_(nullptr), entry_(nullptr) {
    kvlDatabase* entry = name ? kvlDatabase::findByFormatName(name) : nullptr;
    if (entry) {
        // An entry points to one format at a time. The format it had is detached but not deleted:
        // it stays in the live ring with its name, which is how findUnattached can return it
        // later.
        if (entry->format_ && entry->format_ != this) entry->format_->entry_ = nullptr;
        entry->format_ = this;
        entry_ = entry;
        // The format owns this copy of the name. It comes from strdup, so the destructor has to
        // release it with free and not delete.
        name_ = strdup(name);
    } else {
        kvlError(kvlSevError, "Format %s not in KVL database", name ? name : "(null)");
    }
    // Joining the ring happens even when no entry was found, so the destructor can remove the
    // object without checking how construction went.
    kvlFormatList::add(this);
}

kvlFormat::~kvlFormat() {
    kvlFormatList::remove(this);
    // The entry is cleared only while it still points here, so destroying a format cannot cut the
    // link to another one that has taken its place.
    if (entry_ && entry_->format_ == this) entry_->format_ = nullptr;
    std::free(name_);
}

kvlFile* kvlFormat::newfileobj() { return nullptr; }

const char* kvlFormat::getDescription() const {
    return entry_ ? entry_->getDescription() : nullptr;
}

const char* kvlFormat::getDefaultSuffix() const {
    return entry_ ? entry_->getDefaultSuffix() : nullptr;
}

int32_t kvlFormat::accessModeIsSupported(int32_t mode) const {
    return entry_ ? entry_->accessModeIsSupported(mode) : 0;
}

// The cookie holds the position in the database between calls. Entries that yield no format are
// passed over, so a null result means the database has run out of entries, not that one of them
// failed.
kvlFormat* kvlFormat::findNext(int32_t& cookie, int32_t load) {
    while (kvlDatabase* e = kvlDatabase::findNext(cookie)) {
        if (kvlFormat* f = e->getFormat(load)) return f;
    }
    return nullptr;
}

kvlFormat* kvlFormat::findByMagic(int fd, int32_t load) {
    kvlDatabase* e = kvlDatabase::findByMagic(fd);
    return e ? e->getFormat(load) : nullptr;
}

kvlFormat* kvlFormat::findByFormatName(const char* name, int32_t load) {
    kvlDatabase* e = kvlDatabase::findByFormatName(name);
    return e ? e->getFormat(load) : nullptr;
}

kvlFormat* kvlFormat::findByFileName(const char* fileName, int32_t skipMagic, int32_t load) {
    kvlDatabase* e = kvlDatabase::findByFileName(fileName, skipMagic);
    return e ? e->getFormat(load) : nullptr;
}

kvlStatus kvlFormat::applyDefaults(const kvlFile* source, kvlFileConfig& config) {
    // The cast selects the configuration overload; a bare nullptr would fit both pointer overloads
    // and be ambiguous.
    if (!source) return applyDefaults(static_cast<const kvlFileConfig*>(nullptr), config);
    kvlFileConfig src(source);
    return applyDefaults(&src, config);
}

namespace {

// Zero stands for a size that was not given. The channel count is left out because it follows from
// the colour model or the channel order, which the callers work out themselves.
void fillZeroXYZ(kvlSize& working, const kvlSize& from) {
    if (!working.x) working.x = from.x;
    if (!working.y) working.y = from.y;
    if (!working.z) working.z = from.z;
}

}  // namespace

// The order matters: the colour model must be settled before the dimensions, which take their
// channel count from it, and the page step needs the final order, orientation, colour model and
// dimensions. On kvlUnsupportedByFormat the configuration still holds the values that were filled
// in.
kvlStatus kvlFormat::applyDefaults(const kvlFileConfig* source, kvlFileConfig& c) {
    defaultDataType(source, c);
    defaultOrder(source, c);
    defaultOrientation(source, c);
    defaultColorModel(source, c);
    defaultCompression(source, c);
    defaultDimensions(source, c);
    defaultPageDimensions(source, c);
    return supportsConfig(c) ? kvlSuccess : kvlUnsupportedByFormat;
}

// The source's type when the format has it, else the nearest smaller type it
// has, else the nearest larger: precision is kept where the format allows.
void kvlFormat::defaultDataType(const kvlFileConfig* source, kvlFileConfig& c) {
    if (!c.isDataTypeDefaulted()) return;
    if (!source) {
        c.setDataType(getPreferredType());
        return;
    }
    int32_t t = source->getDataType();
    // The search moves by shifting, so it relies on type values being single bits in ascending
    // order. A zero must stay out: shifting it left gives zero again, and the second loop would
    // not end. If the format has none of the types tried, the search stops at kvlDouble and
    // supportsConfig rejects it.
    if (t > 0) {
        while (!typeIsSupported(kvlDataType(t)) && t > kvlBit) t >>= 1;
        while (!typeIsSupported(kvlDataType(t)) && t < kvlDouble) t <<= 1;
    }
    c.setDataType(kvlDataType(t));
}

// The source's channel order when the format has it, else its preference.
void kvlFormat::defaultOrder(const kvlFileConfig* source, kvlFileConfig& c) {
    if (!c.isOrderDefaulted()) return;
    const kvlOrder o = source ? source->getOrder() : kvlOrder(0);
    c.setOrder(source && orderIsSupported(o) ? o : getPreferredOrder());
}

// The source's orientation when the format has it, else its preference.
void kvlFormat::defaultOrientation(const kvlFileConfig* source, kvlFileConfig& c) {
    if (!c.isOrientationDefaulted()) return;
    const kvlOrientation o = source ? source->getOrientation() : kvlOrientation(0);
    c.setOrientation(source && orientationIsSupported(o) ? o : getPreferredOrientation());
}

// The nearest model the format has, below the source's and then above it;
// when given channels disagree with it, the format's model for that count.
void kvlFormat::defaultColorModel(const kvlFileConfig* source, kvlFileConfig& c) {
    if (!c.isColorModelDefaulted()) return;
    // At this point the dimensions are only what the caller gave, so a channel count of zero means
    // that the caller left it open.
    kvlSize dims;
    c.getDimensions(dims);
    if (!source) {
        c.setColorModel(getPreferredColorModel(dims.c));
        return;
    }
    int32_t m = source->getColorModel();
    while (!colorModelIsSupported(kvlColorModel(m)) && m > 1) --m;
    while (!colorModelIsSupported(kvlColorModel(m)) && m < kvlABGR) ++m;
    // A channel count from the caller outranks the source's model. With a source model of three
    // channels and a given count of 1, the model is dropped and the format is asked for its
    // preferred one for 1 channel.
    if (dims.c != 0 && kvlColorModelChans(kvlColorModel(m)) != dims.c)
        m = getPreferredColorModel(dims.c);
    c.setColorModel(kvlColorModel(m));
}

// The source's compression when the format has it, else its preference.
void kvlFormat::defaultCompression(const kvlFileConfig* source, kvlFileConfig& c) {
    if (!c.isCompressionDefaulted()) return;
    const kvlCompression k = source ? source->getCompression() : kvlCompression(0);
    c.setCompression(source && compressionIsSupported(k) ? k : getPreferredCompression());
}

// Missing sizes come from the source; channels follow the colour model
// (multispectral keeps the source's count). Without a source only depth and
// channels can be filled.
void kvlFormat::defaultDimensions(const kvlFileConfig* source, kvlFileConfig& c) {
    if (!c.areDimensionsDefaulted()) return;
    kvlSize dims;
    c.getDimensions(dims);
    // Starting from zeros keeps s defined when there is no source to read.
    kvlSize s(0, 0, 0, 0);
    if (source) {
        source->getDimensions(s);
        fillZeroXYZ(dims, s);
    } else if (!dims.z) {
        dims.z = 1;
    }
    // A channel count given by the caller stands; only a zero is replaced, using the colour model
    // already stored in c.
    if (!dims.c)
        dims.c = source && c.getColorModel() == kvlMultiSpectral
                     ? s.c
                     : kvlColorModelChans(c.getColorModel());
    c.setDimensions(dims);
}

// Pages follow the source's when the format can page that way, else the
// format's preferred pages for the dimensions.
void kvlFormat::defaultPageDimensions(const kvlFileConfig* source, kvlFileConfig& c) {
    if (!c.arePageDimensionsDefaulted()) return;
    kvlSize dims, pages;
    c.getDimensions(dims);
    c.getPageDimensions(pages);
    if (!source) {
        getPreferredPageSize(dims.x, dims.y, dims.z, dims.c, pages.x, pages.y, pages.z, pages.c,
                             c.getOrientation());
        c.setPageDimensions(pages);
        return;
    }
    kvlSize s;
    source->getPageDimensions(s);
    // Page sizes given by the caller win, and just the zero ones are taken from the source.
    fillZeroXYZ(pages, s);
    if (!pages.c) {
        // With separate channel order a page holds a single channel, whatever the colour model
        // says.
        if (c.getOrder() == kvlSeparate)
            pages.c = 1;
        else if (c.getColorModel() == kvlMultiSpectral)
            pages.c = s.c;
        else
            pages.c = kvlColorModelChans(c.getColorModel());
    }
    // The mix of caller and source sizes may be one the format cannot page, for instance because
    // the source belongs to a different format. The format's preferred page size then takes over.
    if (!pageSizeIsSupported(dims.x, dims.y, dims.z, dims.c, pages.x, pages.y, pages.z, pages.c,
                             c.getOrientation()))
        getPreferredPageSize(dims.x, dims.y, dims.z, dims.c, pages.x, pages.y, pages.z, pages.c,
                             c.getOrientation());
    c.setPageDimensions(pages);
}

// The completed configuration must be one the format can write.
bool kvlFormat::supportsConfig(const kvlFileConfig& c) {
    kvlSize dims, pages;
    c.getDimensions(dims);
    c.getPageDimensions(pages);
    const kvlOrientation o = c.getOrientation();
    return sizeIsSupported(dims.x, dims.y, dims.z, dims.c, o) && typeIsSupported(c.getDataType()) &&
           orderIsSupported(c.getOrder()) &&
           pageSizeIsSupported(dims.x, dims.y, dims.z, dims.c, pages.x, pages.y, pages.z, pages.c,
                               o) &&
           orientationIsSupported(o) && colorModelIsSupported(c.getColorModel()) &&
           compressionIsSupported(c.getCompression());
}
