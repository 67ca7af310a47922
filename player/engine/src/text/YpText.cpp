/*
 * Lays out, draws and picks the lines of a text node. The string, length and maxExtent fields are
 * turned into lines_, lengths_ and maxExtent_; computeSpacing then derives the extra gap per line
 * from them and the font's advances. getLineOrigin places a line by justification and Pen steps
 * through its characters, which drawing, boxes and picking share so that they agree. Drawing and
 * picking first call ensureFont with their render action, then computeLineBoxes, because glyphs
 * belong to one renderer and the boxes depend on the font.
 */
#include <playercore/YpText.h>

#include "../nodes/NodeFieldValues.h"
#include "../nodes/NodeLog.h"

#include <playercore/YpAppearanceState.h>
#include <playercore/YpExecutionContext.h>
#include <playercore/YpFontStyle.h>
#include <playercore/YpNodeClass.h>
#include <playercore/YpPickAction.h>
#include <playercore/YpUTF8.h>

#include <renderutil/TeskFaceSet.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {
constexpr uint32_t kMsgNegativeLength = 0x80000556;
constexpr uint32_t kMsgNegativeMaxExtent = 0x80000557;
constexpr uint32_t kMsgUnconvertible = 0x80000560;

// Exact keywords; anything else keeps the default.
YpText::Justify justifyOf(const YpString& text, YpText::Justify fallback) {
    // The position in this table is cast straight to Justify, so its order has to match the
    // enumerators.
    static const char* const kNames[] = {"FIRST", "BEGIN", "MIDDLE", "END"};
    for (int i = 0; i < 4; ++i)
        if (std::strcmp(text.getString(), kNames[i]) == 0) return YpText::Justify(i);
    return fallback;
}

YpBox3f flatBox(const YpBox2f& box) {
    YpBox3f out;
    // Returned before any extendBy, since the limits of an empty box are not real corners and
    // would produce a false extent.
    if (box.isEmpty()) return out;
    const float low[3] = {box.min[0], box.min[1], 0};
    const float high[3] = {box.max[0], box.max[1], 0};
    out.extendBy(low);
    out.extendBy(high);
    return out;
}

YpBox2f movedBox(YpBox2f box, float dx, float dy) {
    if (box.isEmpty()) return box;
    box.min[0] += dx;
    box.max[0] += dx;
    box.min[1] += dy;
    box.max[1] += dy;
    return box;
}
}  // namespace

// The pen walking a line: where each character is placed and how far it
// moves on, for the text's direction.
struct YpText::Pen {
    float x = 0, y = 0;
    bool horizontal, leftToRight, topToBottom;
    float extra;
    float verticalStep;  // size for drawing, h for boxes and picking

    // Before the character: right to left moves back by its advance.
    float beforeX(const float advance[2]) const {
        return horizontal && !leftToRight ? -advance[0] : 0;
    }
    // After the character, along the text direction.
    void after(const float advance[2], float* dx, float* dy) const {
        *dx = 0;
        *dy = 0;
        if (horizontal)
            *dx = leftToRight ? advance[0] + extra : -extra;
        else
            *dy = topToBottom ? -(verticalStep + extra) : verticalStep + extra;
    }
};

const YpNodeClass& YpText::nodeClass() {
    static const YpNodeClass c("YpText", ypNodeClassGuid(0x5D), &YpGeometryNode::nodeClass(),
                               {
                                   {"string", kYpMFString, kYpKindExposedField, nullptr},
                                   {"fontStyle", kYpSFNode, kYpKindExposedField, nullptr},
                                   {"length", kYpMFFloat, kYpKindExposedField, nullptr},
                                   {"maxExtent", kYpSFFloat, kYpKindExposedField, "0.0"},
                               });
    return c;
}

YpNode* YpText::create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return ypCreateNativeNode<YpText>(block, type, scene);
}

YpNode* createYpText(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene) {
    return YpText::create(block, type, scene);
}

YpText::YpText(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene)
    : YpGeometryNode(block, type, scene) {
    geometryKind_ = kDrawsItself;
}

YpText::~YpText() {
    // Gives back the reference that getTextFont counted for this node; the font may live on for
    // other nodes.
    if (font_) font_->unref();
}

const YpGuid& YpText::getTypeGuid() const { return nodeClass().getGuid(); }

// ---- reading the fields

void YpText::takeLayoutSettings() {
    auto* style = ypNodeAs<YpFontStyle>(nodeField(this, kFontStyle));
    // The defaults go in first, so a node without a font style gets horizontal text, left to right
    // and top to bottom. They also serve as the fallback when a justify keyword is absent or
    // unknown.
    horizontal_ = leftToRight_ = topToBottom_ = true;
    major_ = kBegin;
    minor_ = kFirst;
    spacing_ = 1;
    if (!style) return;
    horizontal_ = style->isHorizontal();
    leftToRight_ = style->isLeftToRight();
    topToBottom_ = style->isTopToBottom();
    spacing_ = style->getSpacing();
    if (const YpMFString* justify = style->getJustify()) {
        if (justify->getCount() > 0) major_ = justifyOf(justify->getValues()[0], major_);
        if (justify->getCount() > 1) minor_ = justifyOf(justify->getValues()[1], minor_);
    }
}

void YpText::loadFont(YpRenderContext context) {
    takeLayoutSettings();
    boxesValid_ = false;
    auto* style = ypNodeAs<YpFontStyle>(nodeField(this, kFontStyle));
    // The new font is fetched before the old one is released. If both are the same shared font,
    // its count then does not touch zero in between, and its cached outlines and glyphs survive.
    YpTextFont* font = YpTextFont::getTextFont(style, context);
    if (font_) font_->unref();
    font_ = font;
    font_->makeContextCurrent();
    fontReloadNeeded_ = false;
}

// Loads a font when there is none, when a reload is pending, or when the action belongs to another
// renderer than the font. Otherwise it returns at once, so callers can use it freely before
// touching font_.
void YpText::ensureFont(YpRenderAction* action) {
    if (!action && getScene()) action = getScene()->getRenderAction();
    const YpRenderContext context = action ? action->getRenderContext() : 0;
    const bool otherRenderer = font_ && action && font_->getRenderContext() != context;
    if (font_ && !fontReloadNeeded_ && !otherRenderer) return;
    // Without an action the old font's context is kept, so a mere layout query does not move the
    // text to context 0.
    loadFont(font_ && !action ? font_->getRenderContext() : context);
    // The gaps are made from the font's advances, so a new font makes the old ones stale.
    computeSpacing();
}

YpTextFont* YpText::getFont() {
    ensureFont(nullptr);
    return font_;
}

// UTF-8 strings to 16-bit codes, high byte first.
void YpText::convertStrings() {
    const YpMFString* strings = listField<YpMFString>(this, kString);
    const int count = strings->getCount();
    lines_.assign(size_t(count), {});
    bool unconvertible = false;
    for (int i = 0; i < count; ++i) {
        const YpString& text = strings->getValues()[i];
        const int length = text.getLength();
        // A character takes at most four bytes out for each byte in.
        std::vector<unsigned char> units(size_t(length) * 4 + 4);
        int written = 0;
        if (UTF8ToUCSBuffer(text.getString(), length, units.data(), int(units.size()), &written, 2))
            unconvertible = true;
        std::vector<uint16_t>& line = lines_[size_t(i)];
        // Two bytes make one code: 0x30 and 0x42 become 0x3042. The test on b + 1 leaves out an
        // odd byte at the end.
        for (int b = 0; b + 1 < written; b += 2)
            line.push_back(uint16_t(units[size_t(b)] << 8 | units[size_t(b) + 1]));
    }
    // Reported once after the loop, however many strings were affected.
    if (unconvertible) nodeWarning(kMsgUnconvertible, "Unable to convert some text characters.");
    // Kept the same length as lines_, because the layout code indexes both with the same line
    // number. The zeros stand until computeSpacing runs again.
    extraSpacing_.assign(lines_.size(), 0.0f);
    boxesValid_ = false;
}

void YpText::readLengths() {
    YpMFFloat* lengths = listField<YpMFFloat>(this, kLength);
    lengths_.assign(lengths->getValues(), lengths->getValues() + lengths->getCount());
    // Negative values stay in the list and only the first is reported; computeSpacing treats a
    // length of 0 or less as not given.
    for (float v : lengths_) {
        if (v < 0) {
            nodeWarning(kMsgNegativeLength, "Text node has negative length value (%f)", double(v));
            break;
        }
    }
    maxExtent_ = floatField(this, kMaxExtent);
    if (maxExtent_ < 0) {
        nodeWarning(kMsgNegativeMaxExtent, "Text node has negative maxExtent (%f)",
                    double(maxExtent_));
        // Zero means no limit in computeSpacing.
        maxExtent_ = 0;
    }
}

// ---- layout

// Extra space per line for its length, then one common ratio for maxExtent.
void YpText::computeSpacing() {
    extraSpacing_.assign(lines_.size(), 0.0f);
    // Nothing can be measured yet; ensureFont calls this again once a font is loaded.
    if (!font_) return;
    const int axis = horizontal_ ? 0 : 1;
    std::vector<float> targets(lines_.size(), 0.0f);
    float widest = 0;
    size_t widestCount = 0;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const std::vector<uint16_t>& line = lines_[i];
        float sum = 0;
        for (uint16_t code : line) sum += font_->getOutline(code).advance[axis];
        // The sign is dropped because lengths and maxExtent are compared as plain distances,
        // whichever way the advances point.
        const float natural = std::fabs(sum);
        const bool hasLength = i < lengths_.size() && lengths_[i] > 0;
        targets[i] = hasLength ? lengths_[i] : natural;
        // n characters have n - 1 gaps, so a single character cannot be stretched and the division
        // by zero is avoided.
        if (hasLength && line.size() > 1)
            extraSpacing_[i] = (targets[i] - natural) / float(line.size() - 1);
        if (i == 0 || targets[i] > widest) {
            widest = targets[i];
            widestCount = line.size();
        }
    }
    // Text is only ever shrunk to maxExtent, not widened. If the widest line has no gap to shrink,
    // no line is changed.
    if (!(maxExtent_ > 0) || !(widest > maxExtent_) || widestCount < 2) return;
    const float ratio = maxExtent_ / widest - 1;
    for (size_t j = 0; j < lines_.size(); ++j) {
        const size_t n = lines_[j].size();
        // The other lines shrink by the same ratio of their own target, which keeps their
        // proportions to the widest one.
        extraSpacing_[j] = n < 2 ? 0 : extraSpacing_[j] + ratio * targets[j] / float(n - 1);
    }
}

// Taken over the whole text, not one line: it sets the column distance of vertical text and the
// width of the pick cells. The caller must have a font loaded.
float YpText::widestAdvance() {
    float widest = 0;
    for (const auto& line : lines_)
        for (uint16_t code : line) widest = std::max(widest, font_->getOutline(code).advance[0]);
    return widest;
}

void YpText::getLineOrigin(int i, float origin[2]) {
    ensureFont(nullptr);
    const float ascent = font_->getAscent(), descent = font_->getDescent();
    const float h = ascent + descent;
    const float n = float(lines_.size());
    const float s = spacing_;
    const std::vector<uint16_t>& line = lines_[size_t(i)];
    const float extra = extraSpacing_[size_t(i)];
    const float count = float(line.size());
    float x = 0, y = 0;
    if (horizontal_) {
        // An empty line makes count - 1 negative, but computeSpacing leaves its extra at 0, so the
        // width is still 0.
        const float w = font_->lineWidth(line.data(), int(line.size())) + (count - 1) * extra;
        // Left to right, the text grows to the right of the pen, so END moves a line of width 3 to
        // x = -3; right to left mirrors this. FIRST and BEGIN both leave x at 0.
        const float sign = leftToRight_ ? -1.0f : 1.0f;
        if (major_ == kEnd) x = sign * w;
        if (major_ == kMiddle) x = sign * w / 2;
        if (topToBottom_) {
            if (minor_ == kBegin) y = -ascent;
            if (minor_ == kMiddle) y = (s * h * (n - 1) + descent - ascent) / 2;
            if (minor_ == kEnd) y = descent + s * h * (n - 1);
            y -= float(i) * h * s;
        } else {
            if (minor_ == kBegin) y = descent;
            if (minor_ == kMiddle) y = -(s * h * (n - 1) + ascent - descent) / 2;
            if (minor_ == kEnd) y = (1 - n) * h * s - ascent;
            y += float(i) * h * s;
        }
    } else {
        const float c = h * count + (count - 1) * extra;
        if (minor_ == kMiddle)
            y = (c - ascent) / 2;
        else if (minor_ == kEnd)
            y = topToBottom_ ? descent : -ascent;
        else
            y = topToBottom_ ? -ascent : descent;
        // Columns are a fixed step apart, the widest advance of the whole text times the spacing,
        // so a column of narrow characters takes as much room as the others.
        const float as = widestAdvance() * s;
        if (leftToRight_) {
            if (major_ == kMiddle) x = -as * n / 2;
            if (major_ == kEnd) x = -as * n;
            x += as * float(i);
        } else {
            x = major_ == kMiddle ? -as * n / 2 : major_ == kEnd ? as * (n - 1) : -as;
            x -= as * float(i);
        }
    }
    origin[0] = x;
    origin[1] = y;
}

// Outline boxes of the characters at the pen (vertical steps of h), moved
// by the line's origin.
YpBox2f YpText::lineBox(int i) {
    const std::vector<uint16_t>& line = lines_[size_t(i)];
    const float h = font_->getAscent() + font_->getDescent();
    Pen pen{0, 0, horizontal_, leftToRight_, topToBottom_, extraSpacing_[size_t(i)], h};
    YpBox2f box;
    for (size_t c = 0; c < line.size(); ++c) {
        float advance[2];
        font_->getAdvance(line[c], advance);
        // Top to bottom steps before each character but the first, bottom to top steps after each
        // one. The distance is h plus the extra gap either way.
        if (!horizontal_ && topToBottom_ && c > 0) pen.y -= h + pen.extra;
        pen.x += pen.beforeX(advance);
        // A character without contours has an empty box and adds nothing, so blanks at the ends of
        // a line lie outside its box and a line of blanks only has an empty one.
        box.extendBy(movedBox(font_->getOutlineBox(line[c]), pen.x, pen.y));
        if (horizontal_) {
            float dx, dy;
            pen.after(advance, &dx, &dy);
            pen.x += dx;
        } else if (!topToBottom_) {
            pen.y += h + pen.extra;
        }
    }
    float origin[2];
    getLineOrigin(i, origin);
    return movedBox(box, origin[0], origin[1]);
}

void YpText::computeLineBoxes() {
    // Has to come before the validity test, since loading a font clears boxesValid_.
    ensureFont(nullptr);
    if (boxesValid_ && lineBoxes_.size() == lines_.size()) return;
    lineBoxes_.resize(lines_.size());
    for (size_t i = 0; i < lines_.size(); ++i) lineBoxes_[i] = lineBox(int(i));
    boxesValid_ = true;
}

void YpText::computeBoundingBox(YpBox3f& box) {
    // Before there is any font or text, a request for the box must not trigger loading a font.
    if (!font_ && lines_.empty()) return;
    computeLineBoxes();
    YpBox2f all;
    for (const YpBox2f& line : lineBoxes_) all.extendBy(line);
    box.extendBy(flatBox(all));
}

void YpText::layoutChanged() {
    boxesValid_ = false;
    notifyChange(kCoordChanged);
}

// ---- life cycle and events

void YpText::initialize(YpExecutionContext*) {
    readLengths();
    ensureFont(nullptr);
    convertStrings();
    computeSpacing();
    layoutChanged();
}

int YpText::eventInChanged(int fieldIndex) {
    if (fieldIndex == classFieldIndex(kString)) {
        convertStrings();
    } else if (fieldIndex == classFieldIndex(kFontStyle)) {
        // The new node is stored after this call: loaded on next use.
        fontReloadNeeded_ = true;
    } else if (fieldIndex == classFieldIndex(kLength) ||
               fieldIndex == classFieldIndex(kMaxExtent)) {
        readLengths();
    } else {
        // Zero tells the caller that the field was not handled here; nothing is recomputed or
        // redrawn.
        return 0;
    }
    // With a reload pending, measuring with the old font would be wasted work, as ensureFont
    // computes the spacing after loading.
    if (font_ && !fontReloadNeeded_) computeSpacing();
    layoutChanged();
    requestRedraw();
    return 1;
}

void YpText::invalidateCache() {
    YpGeometryNode::invalidateCache();
    // Dropping the reference lets the font free its renderer objects if no other node holds it.
    // The next ensureFont fetches a font again.
    if (font_) font_->unref();
    font_ = nullptr;
    fontReloadNeeded_ = true;
}

YpGeometryRenderObject* YpText::build(YpRenderAction* action, uint32_t) {
    // A record serves a single render context, so another renderer gets a new one. The glyph
    // shapes are not kept in it; they come from the font when drawLine runs.
    if (!record_ || record_->getContext() != (action ? action->getRenderContext() : 0))
        makeRecord(action);
    ensureFont(action);
    return record_;
}

// ---- drawing

void YpText::drawLine(YpRenderAction* action, YpAppearanceState* state, int i, bool textured,
                      float k) {
    const std::vector<uint16_t>& line = lines_[size_t(i)];
    // Only the pen's steps are used here, not its x and y: the position builds up in the action's
    // matrix.
    Pen pen{
        0, 0, horizontal_, leftToRight_, topToBottom_, extraSpacing_[size_t(i)], font_->getSize()};
    auto move = [&](float dx, float dy) {
        if (dx == 0 && dy == 0) return;
        action->translate(dx, dy, 0);
        // The texture moves along with the pen, scaled like the glyphs' texture coordinates, so
        // one image runs on across the line instead of starting again at each character.
        if (textured) action->translateTextureMatrix(dx * k, dy * k);
    };
    for (uint16_t code : line) {
        YpTextGlyph* glyph = font_->getGlyph(code, action, state);
        if (!glyph) continue;
        float dx, dy;
        pen.after(glyph->advance, &dx, &dy);
        // Blanks have an advance but no record. Joining their two steps saves a matrix change.
        if (!glyph->record) {
            // Nothing to draw: one move past it.
            move(dx + pen.beforeX(glyph->advance), dy);
            continue;
        }
        move(pen.beforeX(glyph->advance), 0);
        action->applyAppearance(state);
        glyph->record->draw(action);
        move(dx, dy);
    }
}

void YpText::drawDirect(YpRenderAction* action, YpAppearanceState* state) {
    ensureFont(action);
    computeLineBoxes();
    const float h = font_->getAscent() + font_->getDescent();
    const bool textured = state && state->getTextureNode() && !action->getTexturesOff();
    // Matches the division by ascent plus descent in the font's buildGlyph; a height of 0 falls
    // back to 1 to avoid dividing by it.
    const float k = h > 0 ? 1 / h : 1;
    for (int i = 0; i < getLineCount(); ++i) {
        if (lines_[size_t(i)].empty()) continue;
        // Lines outside the view are skipped before any matrix is pushed, so push and pop stay
        // paired.
        if (action->cullBox(flatBox(lineBoxes_[size_t(i)]), action->getPlaneMask(), nullptr))
            continue;
        // drawLine leaves the matrix at the end of its line. Popping this copy brings the next
        // line back to the node's own coordinates.
        action->pushCopy();
        float origin[2];
        getLineOrigin(i, origin);
        const bool moved = origin[0] != 0 || origin[1] != 0;
        if (textured) action->beginTextureMatrix();
        if (moved) action->translate(origin[0], origin[1], 0);
        if (textured && moved) action->translateTextureMatrix(origin[0] * k, origin[1] * k);
        // The view takes the line's matrix even when the origin is 0.
        if (!moved) action->translate(0, 0, 0);
        drawLine(action, state, i, textured, k);
        if (textured) action->endTextureMatrix();
        action->popMatrix();
    }
}

// ---- picking

void YpText::pickLine(YpPickAction* action, YpRenderAction* renderAction, int i, float a) {
    const std::vector<uint16_t>& line = lines_[size_t(i)];
    const YpBox2f& box = lineBoxes_[size_t(i)];
    const float h = font_->getAscent() + font_->getDescent();
    float origin[2];
    getLineOrigin(i, origin);
    // Unlike in lineBox, the pen starts at the origin itself, because the line box it is combined
    // with has already been moved there.
    Pen pen{origin[0], origin[1], horizontal_, leftToRight_, topToBottom_, extraSpacing_[size_t(i)],
            h};
    const int lineCount = getLineCount();
    for (size_t c = 0; c < line.size(); ++c) {
        float advance[2];
        font_->getAdvance(line[c], advance);
        pen.x += pen.beforeX(advance);
        YpBox2f cell;
        if (horizontal_) {
            // The cell is a coarse filter, made wider than the character: with a widest advance of
            // 1 and the pen at 2 it reaches from 1.9 to 3.1. Across the line it uses the line's
            // own box.
            cell.extendBy(pen.x - 0.1f * a, box.min[1]);
            cell.extendBy(pen.x + 1.1f * a, box.max[1]);
        } else {
            cell.extendBy(box.min[0], pen.y - 0.5f * h);
            cell.extendBy(box.max[0], pen.y + 1.5f * h);
        }
        YpTextGlyph* glyph = font_->getGlyph(line[c], renderAction, nullptr);
        if (glyph && glyph->record && action->pickBoundingBox(flatBox(cell))) {
            // The glyph's points are relative to its pen position, so the exact test needs this
            // matrix, and it must be popped whether or not there is a hit.
            KqrMatrix at;
            at.setTranslate(KqrVec3f(pen.x, pen.y, 0));
            action->pushMatrix(at);
            if (action->pickGeometry(glyph->record->getObject()))
                action->setHit(int(c) * lineCount + i, 0, this);
            action->popMatrixFast();
        }
        float dx, dy;
        pen.after(advance, &dx, &dy);
        pen.x += dx;
        pen.y += dy;
    }
}

void YpText::pick(YpPickAction* action) {
    // Navigation picks pass over text.
    if (action->getMode() != YpPickAction::kPickRender) return;
    YpRenderAction* renderAction = action->getRenderAction();
    if (!renderAction) return;
    // Loaded for the renderer that picks, as getGlyph returns null for a font of another context
    // and nothing could be hit.
    ensureFont(renderAction);
    computeLineBoxes();
    const float a = widestAdvance();
    for (int i = 0; i < getLineCount(); ++i)
        if (action->pickBoundingBox(flatBox(lineBoxes_[size_t(i)])))
            pickLine(action, renderAction, i, a);
}
