/*
 * Keeps the fonts that text nodes share, with the outlines and renderer glyphs made from them.
 * getTextFont finds or builds a font, whose constructor opens the faces through the font factory
 * and then takes the metrics; outlines are fetched by code on demand, scaled to the font's size
 * and cached, and getGlyph turns them into face sets. One lock guards the shared list and the
 * reference counts, cacheMutex_ guards a font's caches, and the factory has its own. Where two are
 * held together, cacheMutex_ is taken before the factory's lock.
 */
#include <playercore/YpTextFont.h>

#include "../nodes/GeometryBuild.h"
#include "../nodes/NodeLog.h"

#include <playercore/YpAppearanceState.h>
#include <playercore/YpFontFactory.h>
#include <playercore/YpFontStyle.h>
#include <playercore/YpGeometryNode.h>

#include <algorithm>
#include <cstring>

namespace {
constexpr uint32_t kMsgNoFontContext = 0x400006BD;
constexpr uint32_t kMsgFontNotFound = 0x80000559;
constexpr uint32_t kMsgNoDefaultFont = 0x4000055C;
// The two add up to 1, so without a face the line height equals the font size.
constexpr float kDefaultAscent = 0.66f;
constexpr float kDefaultDescent = 0.34f;
constexpr size_t kCacheBuckets = 251;

// The fonts Text nodes share; it holds no references. Its lock also
// guards every font's reference count.
std::mutex& sharedMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<YpTextFont*>& sharedFonts() {
    static std::vector<YpTextFont*> fonts;
    return fonts;
}

bool sameString(const YpString& a, const YpString& b) {
    return std::strcmp(a.getString(), b.getString()) == 0;
}
}  // namespace

// ---- YpBox2f

void YpBox2f::extendBy(float x, float y) {
    min[0] = std::min(min[0], x);
    min[1] = std::min(min[1], y);
    max[0] = std::max(max[0], x);
    max[1] = std::max(max[1], y);
}

void YpBox2f::extendBy(const YpBox2f& box) {
    // Corners of an empty box are not points of anything and must not widen this one.
    if (box.isEmpty()) return;
    extendBy(box.min[0], box.min[1]);
    extendBy(box.max[0], box.max[1]);
}

YpTextGlyph::YpTextGlyph() = default;
YpTextGlyph::~YpTextGlyph() = default;

// ---- the shared list

YpTextFont* YpTextFont::getTextFont(const YpFontStyle* style, YpRenderContext context) {
    const YpString name = style ? style->getFontName() : YpFontStyle::getDefaultFontName();
    const float size = style ? style->getSize() : 1.0f;
    const YpString language = style ? style->getLanguage() : YpString("");
    {
        std::lock_guard<std::mutex> lock(sharedMutex());
        for (YpTextFont* font : sharedFonts()) {
            // Sizes compare exactly: 1.0 and 1.0000001 are two fonts.
            if (font->context_ == context && font->size_ == size && sameString(font->name_, name) &&
                sameString(font->language_, language)) {
                // Raised while the list is still locked; otherwise another thread's unref could
                // delete the font between finding it and counting the new user.
                ++font->refs_;
                return font;
            }
        }
    }
    // Made outside the list's lock: opening faces takes a while.
    auto* font = new YpTextFont(name, size, language, context);
    std::lock_guard<std::mutex> lock(sharedMutex());
    sharedFonts().push_back(font);
    return font;
}

int YpTextFont::getSharedCount() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    return int(sharedFonts().size());
}

void YpTextFont::ref() {
    std::lock_guard<std::mutex> lock(sharedMutex());
    ++refs_;
}

// The caller must not use the font after this call, as it may be gone.
void YpTextFont::unref() {
    {
        std::lock_guard<std::mutex> lock(sharedMutex());
        if (--refs_ > 0) return;
        // Only this font leaves the list; the others stay shared.
        auto& fonts = sharedFonts();
        // Taken off the list under the same lock that saw the count reach 0, so getTextFont cannot
        // hand out a font that is about to be deleted.
        fonts.erase(std::remove(fonts.begin(), fonts.end(), this), fonts.end());
    }
    // Done after the lock is released, because the destructor waits for the factory's lock and
    // frees glyphs, which would hold up other users of the list.
    delete this;
}

// ---- creation and destruction

YpTextFont::YpTextFont(const YpString& name, float size, const YpString& language,
                       YpRenderContext context)
    : name_(name), size_(size), language_(language), context_(context) {
    outlines_.reserve(kCacheBuckets);
    glyphs_.reserve(kCacheBuckets);
    // The faces have to be open before the metrics are taken, since takeMetrics reads handles_.
    openFonts();
    takeMetrics();
}

YpTextFont::~YpTextFont() {
    // Glyphs go first: they hold the renderer's objects, not the library's.
    glyphs_.clear();
    outlines_.clear();
    YpFontFactory& factory = ypGetFontFactory();
    YpFontFactory::Lock lock = factory.lock();
    // Handles and context are raw pointers owned by this font, and the factory frees them only
    // when asked.
    for (YpFontHandle* handle : handles_) factory.deleteFont(lock, handle);
    factory.destroyContext(lock, fontContext_);
}

// Each name of the ';' list in order; the default font when none opens.
void YpTextFont::openFonts() {
    YpFontFactory& factory = ypGetFontFactory();
    YpFontFactory::Lock lock = factory.lock();
    fontContext_ = factory.createContext(lock);
    if (!fontContext_) nodeInfo(kMsgNoFontContext, "Text: font context could not be created");
    // Must come before the first createFont, which writes the language's code page and narrow flag
    // into whichever context is current.
    factory.makeCurrentContext(lock, fontContext_);
    const std::string names = name_.getString();
    size_t start = 0;
    // With <=, the part after the last ';' is tried even when it is empty: "A;" gives "A" and then
    // "". A name that does not open costs a warning and the loop goes on.
    while (start <= names.size()) {
        size_t end = names.find(';', start);
        if (end == std::string::npos) end = names.size();
        const std::string part = names.substr(start, end - start);
        if (YpFontHandle* handle = factory.createFont(lock, part.c_str(), language_.getString()))
            handles_.push_back(handle);
        else
            nodeWarning(kMsgFontNotFound, "Unable to find font '%s'", part.c_str());
        start = end + 1;
    }
    if (!handles_.empty()) return;
    const char* fallback = YpFontStyle::getDefaultFontName().getString();
    if (YpFontHandle* handle = factory.createFont(lock, fallback, language_.getString()))
        handles_.push_back(handle);
    else
        nodeInfo(kMsgNoDefaultFont, "Couldn't find default font!");
}

// From the last face opened; the usual proportions without one.
void YpTextFont::takeMetrics() {
    // Set first, so these values stand when there is no face or the factory has no metrics for it.
    ascent_ = kDefaultAscent * size_;
    descent_ = kDefaultDescent * size_;
    if (handles_.empty()) return;
    YpFontFactory& factory = ypGetFontFactory();
    YpFontFactory::Lock lock = factory.lock();
    if (auto metrics = factory.getFontMetrics(lock, handles_.back())) {
        // The factory gives whole percents of the cell height: size 12 with 75 percent makes an
        // ascent of 9.
        ascent_ = size_ * float(metrics->ascentPercent) * 0.01f;
        descent_ = size_ * float(metrics->descentPercent) * 0.01f;
    }
}

bool YpTextFont::makeContextCurrent() {
    YpFontFactory& factory = ypGetFontFactory();
    YpFontFactory::Lock lock = factory.lock();
    factory.makeCurrentContext(lock, fontContext_);
    // False when this font has no context, even though null then equals the current one.
    return fontContext_ && factory.getCurrentContext(lock) == fontContext_;
}

// ---- outlines

const YpGlyphOutline& YpTextFont::outlineLocked(uint16_t code) {
    auto found = outlines_.find(code);
    if (found != outlines_.end()) return found->second;
    // The entry is added before anything can fail. A code without an outline is therefore
    // remembered as empty, with advance 0, and the factory is not asked for it again.
    YpGlyphOutline& outline = outlines_[code];
    if (handles_.empty()) return outline;
    std::unique_ptr<YpFontOutline> native;
    {
        // The context's language flags decide the lookup: current for the call.
        YpFontFactory& factory = ypGetFontFactory();
        YpFontFactory::Lock lock = factory.lock();
        // Other fonts make their own contexts current, so the current one cannot be relied on
        // here. Setting it and reading the outline under the same lock keeps another thread from
        // switching it in between.
        factory.makeCurrentContext(lock, fontContext_);
        native = factory.getOutline(lock, handles_.front(), code);
    }
    if (!native) return outline;
    // The factory's values are for a font of size 1: an advance of 0.5 becomes 6 at size 12. The
    // contours are scaled the same way below.
    outline.advance[0] = native->advanceX * size_;
    outline.advance[1] = native->advanceY * size_;
    outline.contours = std::move(native->contours);
    for (auto& contour : outline.contours)
        for (float& v : contour) v *= size_;
    return outline;
}

const YpGlyphOutline& YpTextFont::getOutline(uint16_t code) {
    std::lock_guard<std::mutex> lock(cacheMutex_);
    return outlineLocked(code);
}

void YpTextFont::getAdvance(uint16_t code, float advance[2]) {
    const YpGlyphOutline& outline = getOutline(code);
    advance[0] = outline.advance[0];
    advance[1] = outline.advance[1];
}

YpBox2f YpTextFont::getOutlineBox(uint16_t code) {
    YpBox2f box;
    const YpGlyphOutline& outline = getOutline(code);
    // Contours are flat lists of x and y, hence the step of 2. A character without contours leaves
    // the box empty.
    for (const auto& contour : outline.contours)
        for (size_t i = 0; i + 1 < contour.size(); i += 2) box.extendBy(contour[i], contour[i + 1]);
    return box;
}

// Sums the bare advances; the extra gaps of a line are added by the caller.
float YpTextFont::lineWidth(const uint16_t* codes, int count) {
    float width = 0;
    for (int i = 0; i < count; ++i) width += getOutline(codes[i]).advance[0];
    return width;
}

// ---- glyphs

YpTextGlyph* YpTextFont::getGlyph(uint16_t code, YpRenderAction* action,
                                  const YpAppearanceState* state) {
    if (handles_.empty() || !action) return nullptr;
    // Objects of another renderer would outlive it: never made here.
    if (action->getRenderContext() != context_) return nullptr;
    std::lock_guard<std::mutex> lock(cacheMutex_);
    auto found = glyphs_.find(code);
    if (found != glyphs_.end()) return found->second.get();
    const bool textured = state && state->getTextureNode();
    // Calls outlineLocked rather than getOutline, because cacheMutex_ is already held and a
    // std::mutex must not be locked twice by one thread.
    auto glyph = buildGlyph(outlineLocked(code), action, textured);
    YpTextGlyph* made = glyph.get();
    glyphs_[code] = std::move(glyph);
    return made;
}

// One flat face set in z = 0 whose contours the back-end tessellates
// together, so that nested contours make the holes.
std::unique_ptr<YpTextGlyph> YpTextFont::buildGlyph(const YpGlyphOutline& outline,
                                                    YpRenderAction* action, bool textured) {
    auto glyph = std::make_unique<YpTextGlyph>();
    glyph->advance[0] = outline.advance[0];
    glyph->advance[1] = outline.advance[1];
    glyph->textured = textured;
    // Blanks end here with their advance set, which is all that layout and drawing need to step
    // over them.
    if (outline.contours.empty()) return glyph;
    const float h = ascent_ + descent_;
    // Runs on across the contours, with -1 closing each: contours of 4 and 3 points give 0 1 2 3
    // -1 4 5 6 -1.
    int32_t index = 0;
    for (const auto& contour : outline.contours) {
        for (size_t i = 0; i + 1 < contour.size(); i += 2) {
            glyph->points.insert(glyph->points.end(), {contour[i], contour[i + 1], 0.0f});
            // Divided by the line height so that one texture unit spans ascent plus descent, the
            // same scale YpText uses when it moves the texture matrix.
            if (textured && h > 0)
                glyph->texCoords.insert(glyph->texCoords.end(),
                                        {contour[i] / h, contour[i + 1] / h});
            glyph->coordIndex.push_back(index++);
        }
        glyph->coordIndex.push_back(-1);
    }
    glyph->normal = {0, 0, 1};
    // All entries point to the single normal, since the whole glyph faces along +z.
    glyph->normalIndex.assign(outline.contours.size() + 1, 0);
    auto record = std::make_unique<YpGeometryRenderObject>(context_);
    TeskFaceSet* faces = ensureFaceSet(record.get(), action);
    // Without a face set the glyph keeps its advance and has no record, so the text after it still
    // lands in the right place.
    if (!faces) return glyph;
    const int32_t pointCount = int32_t(glyph->points.size() / 3);
    // The arrays are members of the glyph that also holds the record, so they are not tied to this
    // call.
    giveArray(faces, &TeskFaceSet::setCoords, action, TESK_COORD_ARRAY, glyph->points.data(),
              pointCount);
    faces->setCoordIndex(glyph->coordIndex.data(), int32_t(glyph->coordIndex.size()));
    giveArray(faces, &TeskFaceSet::setNormals, action, TESK_NORMAL_ARRAY, glyph->normal.data(), 1);
    faces->setNormalIndex(glyph->normalIndex.data(), int32_t(glyph->normalIndex.size()));
    if (!glyph->texCoords.empty())
        giveArray(faces, &TeskFaceSet::setTexCoords, action, TESK_TEXCOORD_ARRAY,
                  glyph->texCoords.data(), pointCount);
    faces->setFlags(0, 0x17);
    faces->setFlags(TESK_FACE_ONE_POLYGON, TESK_FACE_ONE_POLYGON);
    record->kind = YpGeometryRenderObject::kFaces;
    // Attached only when complete, so a glyph that has a record is ready to draw.
    glyph->record = std::move(record);
    return glyph;
}
