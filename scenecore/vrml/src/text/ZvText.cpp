/*
 * Lays out strings as lines of flat glyphs at z = 0, and serves drawing, picking, primitives,
 * triangle counts and boxes from that one layout. These start with setUpIfNeeded; setUp checks the
 * fields, finds the font, converts the strings and gives each line a box, and notify marks the
 * result stale. Boxes, gaps and advances are in units of a font of size 1, and the style's size is
 * applied on use. Axis 0 is x and axis 1 is y: characters run along majorAxis_, lines stack along
 * minorAxis_.
 */
#include <scenecore/SbPList.h>
#include <scenecore/SbPlane.h>
#include <scenecore/SoGLRenderAction.h>
#include <scenecore/SoGLTextureEnabledElement.h>
#include <scenecore/SoNodeList.h>
#include <scenecore/SoNotification.h>
#include <scenecore/SoPickedPoint.h>
#include <scenecore/SoPrimitiveVertex.h>
#include <scenecore/SoRayPickAction.h>
#include <scenecore/SoShapeHintsElement.h>
#include <scenecore/SoState.h>
#include <scenecore/ZvCountAction.h>
#include <scenecore/ZvFontStyle.h>
#include <scenecore/ZvText.h>
#include <scenecore/ZvTextDetail.h>
#include <scenecore/ZvTextFont.h>
#include <scenecore/ZvTextGlyph.h>

#include <platformgl/Gl.h>

SO_NODE_SOURCE(ZvText, ZvGeometry);

void ZvText::initClass() { SO_NODE_INIT_CLASS(ZvText, ZvGeometry, "Text"); }

ZvText::ZvText() {
    SO_NODE_CONSTRUCTOR(ZvText);
    SO_NODE_ADD_FIELD(fontStyle, (nullptr));
    SO_NODE_ADD_FIELD(string, (""));
    SO_NODE_ADD_FIELD(length, (0.0f));
    SO_NODE_ADD_FIELD(maxExtent, (0.0f));
    fontStyle.setValidType(ZvFontStyle::getClassTypeId());
    emptyField(&string);
    emptyField(&length);
    registerSFNode(&fontStyle);
    // The font style is a child for the editor, never for actions.
    setNumChildrenToTraverse(0);
}

ZvText::~ZvText() = default;

ZvNode::FieldAccess ZvText::getFieldAccess(const SoField* field) const {
    if (field == &fontStyle || field == &string || field == &length || field == &maxExtent)
        return EXPOSED_FIELD;
    return ZvGeometry::getFieldAccess(field);
}

void ZvText::notify(SoNotList* list) {
    const SoField* changed = list->getLastField();
    // Only a change of string costs a new conversion; after other changes setUp measures the
    // converted lines again.
    if (changed == &string) deleteLineInfo();
    // The font style's own changes arrive through the child list, not as
    // changes of `fontStyle`: any change but of the text's own lists may
    // name another font.
    if (changed != &string && changed != &length && changed != &maxExtent) {
        // Nothing is released here: the font belongs to ZvTextFont's dictionary and may be shared
        // with other texts.
        font_ = nullptr;
        fontSearched_ = false;
    }
    state_ = NOT_SET_UP;
    ZvGeometry::notify(list);
}

void ZvText::deleteLineInfo() {
    lines_.clear();
    linesNeedConverting_ = false;
}

SbBool ZvText::isValid(SoNodeList& badNodes, SbStringList& messages) {
    // A valid set-up stands until the next notify, so the checks needn't run again.
    if (state_ == VALID) return TRUE;
    SbBool ok = fontStyle.isValid(badNodes, messages);
    // Negated so that NaN fails as well as a negative value.
    if (!(maxExtent.getValue() >= 0.0f)) {
        badNodes.append(this);
        messages.append(new SbString("maxExtent value is negative"));
        ok = FALSE;
    }
    for (int i = 0; i < length.getNum(); ++i) {
        if (length[i] >= 0.0f) continue;
        badNodes.append(this);
        messages.append(new SbString("length value is negative"));
        ok = FALSE;
        // One message covers the whole field, however many values are bad.
        break;
    }
    if (!ZvGeometry::isValid(badNodes, messages)) ok = FALSE;
    return ok;
}

const ZvFontStyle* ZvText::getFontStyleNode() const {
    if (SoNode* node = fontStyle.getRealValue())
        if (node->isOfType(ZvFontStyle::getClassTypeId())) return static_cast<ZvFontStyle*>(node);
    // Used when the field holds no ZvFontStyle. The node is made on first need and held by its own
    // ref, so callers get a non-null style.
    if (defaultFontStyle == nullptr) {
        defaultFontStyle = new ZvFontStyle;
        defaultFontStyle->ref();
    }
    return defaultFontStyle;
}

ZvTextGlyph* ZvText::glyphOf(uint16_t code) {
    // Without a font every character is glyph-less.
    return font_ != nullptr ? font_->getGlyph(code) : nullptr;
}

bool ZvText::isMajorNegative() const {
    // Directions are stored by axis, not by role, so the major one is reached through majorAxis_.
    const int d = directions_[majorAxis_];
    return d == ZvFontStyle::RIGHT_TO_LEFT || d == ZvFontStyle::TOP_TO_BOTTOM;
}

namespace {

bool isPositiveDirection(int direction) {
    return direction == ZvFontStyle::LEFT_TO_RIGHT || direction == ZvFontStyle::BOTTOM_TO_TOP;
}

}  // namespace

void ZvText::setUp() {
    SoNodeList scratchNodes;
    SbStringList scratchMessages;
    const SbBool valid = isValid(scratchNodes, scratchMessages);
    // isValid leaves its heap-allocated messages to the caller; only the verdict matters here.
    for (int i = 0; i < scratchMessages.getLength(); ++i) delete scratchMessages[i];
    if (!valid) {
        // The layout is left as it was and may be out of date, so drawing, picking and box code
        // must test state_ before using it.
        state_ = INVALID;
        return;
    }
    state_ = VALID;
    const ZvFontStyle* style = getFontStyleNode();
    // fontSearched_ also remembers a failed search, which a null font_ alone would repeat at each
    // set-up.
    if (font_ == nullptr && !fontSearched_) {
        font_ = ZvTextFont::find(style);
        fontSearched_ = true;
    }
    if (lines_.empty() && string.getNum() > 0) {
        lines_.resize(static_cast<size_t>(string.getNum()));
        linesNeedConverting_ = true;
    }

    const bool horizontal = style->horizontal.getValue();
    // Vertical text gives majorAxis_ = 1 and minorAxis_ = 0: characters run along y, lines stack
    // along x.
    majorAxis_ = horizontal ? 0 : 1;
    minorAxis_ = horizontal ? 1 : 0;
    ZvFontStyle::Direction majorDir, minorDir;
    style->getDirections(majorDir, minorDir);
    directions_[majorAxis_] = majorDir;
    directions_[minorAxis_] = minorDir;
    ZvFontStyle::Alignment majorAlign, minorAlign;
    style->getAlignments(majorAlign, minorAlign);
    alignments_[majorAxis_] = majorAlign;
    alignments_[minorAxis_] = minorAlign;
    const float size = style->size.getValue();
    const float spacing = style->spacing.getValue();

    boundingBox_.makeEmpty();
    for (size_t j = 0; j < lines_.size(); ++j) {
        if (linesNeedConverting_)
            lines_[j].characters =
                ZvTextFont::convertToUCS(string[static_cast<int>(j)].getString());
        computeLineBBox(static_cast<int>(j), size, spacing);
        boundingBox_.extendBy(lines_[j].box);
    }
    linesNeedConverting_ = false;

    // The offset depends on the box of the whole block, so lines are first placed from 0 and
    // shifted afterwards. Their boxes must move with the block, since drawing starts from them and
    // picking tests them.
    const float offset = computeMinorAlignmentOffset();
    if (offset != 0.0f && !boundingBox_.isEmpty()) {
        auto shift = [&](SbBox2f& box) {
            SbVec2f min = box.getMin(), max = box.getMax();
            min[minorAxis_] += offset;
            max[minorAxis_] += offset;
            box.setBounds(min, max);
        };
        shift(boundingBox_);
        for (ZvTextLine& line : lines_) shift(line.box);
    }
}

void ZvText::computeLineBBox(int j, float size, float spacing) {
    ZvTextLine& line = lines_[static_cast<size_t>(j)];
    const int count = static_cast<int>(line.characters.size());
    float natural = 0.0f;
    // In vertical text each character takes one unit, glyph or not. In horizontal text the glyphs'
    // widths add up, and a character without a glyph adds nothing.
    if (majorAxis_ == 1) {
        natural = static_cast<float>(count);
    } else {
        for (uint16_t code : line.characters)
            if (ZvTextGlyph* glyph = glyphOf(code)) natural += glyph->getAdvance()[0];
    }
    // length and maxExtent are divided by size to match natural. A missing or zero length means
    // the natural one, and a positive maxExtent caps either. With 5 characters of natural width
    // 2.5, size 2 and length 7, target is 3.5 and each of the 4 gaps grows by 0.25; a maxExtent of
    // 4 lowers target to 2 and makes extraGap -0.125.
    float target = j < length.getNum() ? length[j] / size : 0.0f;
    if (!(target > 0.0f)) target = natural;
    const float extent = maxExtent.getValue() / size;
    if (extent > 0.0f && extent < target) target = extent;
    // One character has no gap to stretch: it keeps its natural length.
    line.extraGap = target != natural && count > 1 ? (target - natural) / (count - 1) : 0.0f;

    const bool positive = isPositiveDirection(directions_[majorAxis_]);
    float lo = 0.0f, hi = target;
    // The alignment says which point of the line sits at 0, so the range depends on the direction
    // too: for target 3, END gives -3 to 0 from left to right, but 0 to 3 from right to left.
    switch (alignments_[majorAxis_]) {
        case ZvFontStyle::MIDDLE:
            lo = -target / 2;
            hi = target / 2;
            break;
        case ZvFontStyle::END:
            lo = positive ? -target : 0.0f;
            hi = positive ? 0.0f : target;
            break;
        default:
            lo = positive ? 0.0f : -target;
            hi = positive ? target : 0.0f;
            break;
    }
    const float first = j * spacing;
    float minorLo = first, minorHi = first + 1.0f;
    if (!isPositiveDirection(directions_[minorAxis_])) {
        minorLo = -(first + 1.0f);
        minorHi = -first;
    }
    SbVec2f min, max;
    min[majorAxis_] = lo;
    max[majorAxis_] = hi;
    min[minorAxis_] = minorLo;
    max[minorAxis_] = minorHi;
    line.box.setBounds(min, max);
}

float ZvText::computeMinorAlignmentOffset() const {
    if (boundingBox_.isEmpty()) return 0.0f;
    const bool positive = isPositiveDirection(directions_[minorAxis_]);
    const float min = boundingBox_.getMin()[minorAxis_];
    const float max = boundingBox_.getMax()[minorAxis_];
    // Three lines running down with spacing 1 span -3 to 0: MIDDLE shifts them by 1.5, END by 3.
    switch (alignments_[minorAxis_]) {
        // The centre of the block, or its far edge, moves to 0 whichever way
        // the lines run (the block lies below 0 when they run downwards).
        case ZvFontStyle::MIDDLE: return -(min + max) / 2;
        case ZvFontStyle::END: return positive ? -max : -min;
        case ZvFontStyle::FIRST:
            // Puts the first baseline, 0.25 above the bottom of its box, at 0. Running down, the
            // box -1 to 0 moves by 0.75; running up, 0 to 1 moves by -0.25; both end at -0.25 to
            // 0.75.
            if (majorAxis_ != 0) return 0.0f;
            return directions_[minorAxis_] == ZvFontStyle::TOP_TO_BOTTOM ? 0.75f : -0.25f;
        default: return 0.0f;
    }
}

SbVec2f ZvText::getLineStartingPoint(const ZvTextLine& line) const {
    const SbVec2f& min = line.box.getMin();
    const SbVec2f& max = line.box.getMax();
    const int major = directions_[majorAxis_];
    // In a negative direction the pen steps back by advance plus gap before the first glyph, so
    // the gap is added here to cancel out. Downwards, a box top of 0 without gap gives 0.25; a
    // step of 1 then puts the baseline at -0.75, which is 0.25 above the cell's bottom at -1.
    const float x = major == ZvFontStyle::RIGHT_TO_LEFT ? max[0] + line.extraGap : min[0];
    const float y = major == ZvFontStyle::TOP_TO_BOTTOM ? max[1] - 0.75f + 1.0f + line.extraGap
                                                        : min[1] + 0.25f;
    return SbVec2f(x, y);
}

const std::vector<ZvTextLine>& ZvText::getLines() {
    setUpIfNeeded();
    return lines_;
}

const SbBox2f& ZvText::getTextBox() {
    setUpIfNeeded();
    return boundingBox_;
}

// ---- edits of string and length kept in step ----

SbBool ZvText::respondToFieldChange(const ZvNodeChangeData* change, SbPList& changes, int flag) {
    if (change == nullptr) return FALSE;
    if (change->field == &string) return respondToStringChange(change, changes, flag);
    if (change->field == &length) return respondToLengthChange(change, changes, flag);
    return FALSE;
}

SbBool ZvText::respondToStringChange(const ZvNodeChangeData* change, SbPList& changes, int flag) {
    // Kind 0 is an insertion and 1 a deletion. A string past the end of length has no entry to
    // follow it: with 3 strings and 1 length, removing string 2 leaves length alone.
    const int i = change->index;
    const int kind = change->word;
    if ((kind != 0 && kind != 1) || i < 0 || i >= length.getNum()) return FALSE;
    // With flag zero the matching change is only reported, not made.
    if (flag) {
        if (kind == 1) {
            length.deleteValues(i, 1);
        } else {
            length.insertSpace(i, 1);
            // Zero gives the new string its natural length.
            length.set1Value(i, 0.0f);
        }
    }
    changes.append(new ZvNodeChangeData{&length, i, kind});
    return TRUE;
}

SbBool ZvText::respondToLengthChange(const ZvNodeChangeData* change, SbPList& changes, int flag) {
    const int i = change->index;
    const int kind = change->word;
    // An index at or past the end of `string` has no string to follow it.
    if ((kind != 0 && kind != 1) || i < 0 || i >= string.getNum()) return FALSE;
    // Mirrors respondToStringChange, so that both lists keep the same index for the same line.
    if (flag) {
        if (kind == 1) {
            string.deleteValues(i, 1);
        } else {
            string.insertSpace(i, 1);
            string.set1Value(i, SbString(""));
        }
    }
    changes.append(new ZvNodeChangeData{&string, i, kind});
    return TRUE;
}

// ---- drawing ----

void ZvText::GLRenderChildren(SoGLRenderAction* action) {
    setUpIfNeeded();
    if (state_ == VALID && shouldGLRenderGeometry(action)) {
        SoState* state = action->getState();
        SoShapeHintsElement::set(state, SoShapeHintsElement::CLOCKWISE,
                                 SoShapeHintsElement::UNKNOWN_SHAPE_TYPE,
                                 SoShapeHintsElement::CONVEX);
        sendMaterial(state, TRUE, 2);
        // The glyphs are flat and face +z, so one normal serves them all.
        gl::Normal3f(0.0f, 0.0f, 1.0f);
        const float size = getFontStyleNode()->size.getValue();
        // The pop below hangs on the same test, which keeps the matrix stack balanced.
        if (size != 1.0f) {
            gl::PushMatrix();
            gl::Scalef(size, size, size);
        }
        const bool textured = SoGLTextureEnabledElement::get(state);
        if (textured) {
            // Each glyph is textured by its own coordinates.
            static const GLfloat kPlaneS[4] = {1, 0, 0, 0};
            static const GLfloat kPlaneT[4] = {0, 1, 0, 0};
            // Keeps the texture generation set here from reaching later shapes. The planes give s
            // = x and t = y.
            gl::PushAttrib(GL_TEXTURE_BIT);
            gl::Enable(GL_TEXTURE_GEN_S);
            gl::Enable(GL_TEXTURE_GEN_T);
            gl::TexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
            gl::TexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
            gl::TexGenfv(GL_S, GL_OBJECT_PLANE, kPlaneS);
            gl::TexGenfv(GL_T, GL_OBJECT_PLANE, kPlaneT);
        }
        if (font_ != nullptr) {
            // Must come before the first renderGlyph: it decides whether display lists may be used
            // and which block their names come from.
            font_->setUpLists(action);
            const bool negative = isMajorNegative();
            for (const ZvTextLine& line : lines_) GLRenderLine(line, negative);
        }
        if (textured) gl::PopAttrib();
        if (size != 1.0f) gl::PopMatrix();
    }
    // Runs for an invalid text too.
    ZvGeometry::GLRenderChildren(action);
}

void ZvText::GLRenderLine(const ZvTextLine& line, bool negative) {
    // The steps between glyphs pile up in the matrix; the pop takes the next line back to the
    // common origin.
    gl::PushMatrix();
    const SbVec2f start = getLineStartingPoint(line);
    if (start[0] != 0.0f || start[1] != 0.0f) gl::Translatef(start[0], start[1], 0.0f);
    const bool alongX = majorAxis_ == 0;
    for (uint16_t code : line.characters) {
        ZvTextGlyph* glyph = glyphOf(code);
        if (glyph == nullptr) continue;
        const float step =
            (alongX ? glyph->getAdvance()[0] : glyph->getAdvance()[1]) + line.extraGap;
        const float dx = alongX ? step : 0.0f, dy = alongX ? 0.0f : step;
        // A negative direction moves back before the glyph, a positive one after it.
        if (negative) gl::Translatef(-dx, -dy, 0.0f);
        font_->renderGlyph(glyph);
        if (!negative) gl::Translatef(dx, dy, 0.0f);
    }
    gl::PopMatrix();
}

// ---- picking ----

void ZvText::rayPickChildren(SoRayPickAction* action) {
    setUpIfNeeded();
    if (state_ != VALID || !shouldRayPickGeometry(action)) return;
    // Brings the ray into the text's own space, where the glyphs lie in the plane z = 0.
    computeObjectSpaceRay(action);
    SbVec3f hit;
    const SbPlane plane(SbVec3f(0.0f, 0.0f, 1.0f), 0.0f);
    if (!plane.intersect(action->getLine(), hit)) return;
    const float size = getFontStyleNode()->size.getValue();
    // Boxes are in size-1 units, so the point is scaled down to test them: at size 2, x = 3
    // becomes 1.5. hit itself stays in object space for the picked point.
    const SbVec2f q(hit[0] / size, hit[1] / size);
    if (!boundingBox_.intersect(q)) return;
    int lineIndex = -1;
    for (size_t j = 0; j < lines_.size(); ++j) {
        if (!lines_[j].box.intersect(q)) continue;
        lineIndex = static_cast<int>(j);
        // Only the first line whose box holds the point is searched.
        break;
    }
    if (lineIndex < 0) return;
    const int character = getCharContainingPoint(lineIndex, q);
    if (character < 0) return;
    if (action->isBetweenPlanes(hit)) {
        // The action may return null, so normal, coordinates and detail are made only for a point
        // it hands back.
        if (SoPickedPoint* pp = action->addIntersection(hit)) {
            pp->setObjectNormal(SbVec3f(0.0f, 0.0f, 1.0f));
            pp->setObjectTextureCoords(SbVec4f(q[0], q[1], 0.0f, 1.0f));
            auto* detail = new ZvTextDetail;
            detail->setStringIndex(lineIndex);
            detail->setCharacterIndex(character);
            detail->setPart(1);
            setDetail(pp, detail, action);
        }
    }
    // Goes straight to ZvNode's version, passing over ZvGeometry's.
    ZvNode::rayPickChildren(action);
}

int ZvText::getCharContainingPoint(int j, const SbVec2f& q) {
    const ZvTextLine& line = lines_[static_cast<size_t>(j)];
    const bool negative = isMajorNegative();
    const int major = majorAxis_, minor = minorAxis_;
    // Walks the cells in drawing order. edge is the side where the walk enters the next cell:
    // right or top in a negative direction, left or bottom otherwise.
    float edge = negative ? line.box.getMax()[major] : line.box.getMin()[major];
    for (size_t i = 0; i < line.characters.size(); ++i) {
        ZvTextGlyph* glyph = glyphOf(line.characters[i]);
        if (glyph == nullptr) continue;
        const float advance = glyph->getAdvance()[major];
        const float cellStart = negative ? edge - advance : edge;
        const float cellEnd = negative ? edge : edge + advance;
        if (q[major] >= cellStart && q[major] <= cellEnd) {
            SbVec2f p;
            p[major] = q[major] - cellStart;
            p[minor] = q[minor] - line.box.getMin()[minor];
            // The cell starts at the bottom of the line, but glyph coordinates start at the
            // baseline, 0.25 higher.
            p[1] -= 0.25f;
            // A point in the cell can still miss the glyph. The walk then goes on, as a negative
            // extraGap makes neighbouring cells overlap.
            if (glyph->containsPoint(p)) return static_cast<int>(i);
        }
        edge = negative ? cellStart - line.extraGap : cellEnd + line.extraGap;
    }
    return -1;
}

// ---- primitives, counting and box ----

void ZvText::generatePrimitives(SoAction* action) {
    setUpIfNeeded();
    if (state_ != VALID || font_ == nullptr) return;
    const bool negative = isMajorNegative();
    for (size_t j = 0; j < lines_.size(); ++j)
        generateLinePrimitives(action, static_cast<int>(j), negative);
}

void ZvText::generateLinePrimitives(SoAction* action, int j, bool negative) {
    const ZvTextLine& line = lines_[static_cast<size_t>(j)];
    const float size = getFontStyleNode()->size.getValue();
    const bool alongX = majorAxis_ == 0;
    ZvTextDetail detail;
    detail.setStringIndex(j);
    detail.setPart(1);
    SoPrimitiveVertex pv[3];
    for (SoPrimitiveVertex& v : pv) {
        v.setNormal(SbVec3f(0.0f, 0.0f, 1.0f));
        v.setMaterialIndex(0);
        // The three vertices point to one detail, so setting its character index once per glyph
        // serves them all.
        v.setDetail(&detail);
    }
    SbVec2f start = getLineStartingPoint(line);
    for (size_t i = 0; i < line.characters.size(); ++i) {
        ZvTextGlyph* glyph = glyphOf(line.characters[i]);
        if (glyph == nullptr) continue;
        detail.setCharacterIndex(static_cast<int32_t>(i));
        const float step =
            (alongX ? glyph->getAdvance()[0] : glyph->getAdvance()[1]) + line.extraGap;
        SbVec2f move(alongX ? step : 0.0f, alongX ? 0.0f : step);
        if (negative) start -= move;
        const std::vector<SbVec2f> corners = glyph->getTriangles();
        for (size_t t = 0; t + 2 < corners.size(); t += 3) {
            SbVec3f p[3];
            for (int k = 0; k < 3; ++k) {
                // No GL matrix is at work here, so the line position and size go into each point.
                const SbVec2f at = (start + corners[t + static_cast<size_t>(k)]) * size;
                p[k].setValue(at[0], at[1], 0.0f);
            }
            const SbVec3f e1 = p[1] - p[0], e2 = p[2] - p[1];
            // The sign of the z part of e1 × e2 gives the winding; a clockwise triangle gets its
            // first two corners swapped to agree with the +z normal. Corners (0, 0), (0, 1), (1,
            // 0) give 0 · (-1) - 1 · 1 = -1 and go out as (0, 1), (0, 0), (1, 0).
            const bool counterClockwise = e1[0] * e2[1] - e1[1] * e2[0] > 0.0f;
            const int order[3] = {counterClockwise ? 0 : 1, counterClockwise ? 1 : 0, 2};
            for (int k = 0; k < 3; ++k) {
                const SbVec3f& point = p[order[k]];
                pv[k].setPoint(point);
                pv[k].setTextureCoords(SbVec4f(point[0], point[1], 0.0f, 1.0f));
            }
            invokeTriangleCallbacks(action, &pv[0], &pv[1], &pv[2]);
        }
        if (!negative) start += move;
    }
}

void ZvText::countChildren(ZvCountAction* action) {
    setUpIfNeeded();
    if (state_ == VALID)
        for (const ZvTextLine& line : lines_)
            for (uint16_t code : line.characters)
                if (ZvTextGlyph* glyph = glyphOf(code))
                    action->addTriangles(glyph->getNumTriangles());
    ZvGeometry::countChildren(action);
}

void ZvText::computeBBox(SoAction*, SbBox3f& box, SbVec3f& center) {
    setUpIfNeeded();
    box.makeEmpty();
    center.setValue(0.0f, 0.0f, 0.0f);
    // An invalid or empty text reports an empty box with its centre at the origin.
    if (state_ != VALID || boundingBox_.isEmpty()) return;
    const float size = getFontStyleNode()->size.getValue();
    const SbVec2f& min = boundingBox_.getMin();
    const SbVec2f& max = boundingBox_.getMax();
    box.setBounds(SbVec3f(size * min[0], size * min[1], 0.0f),
                  SbVec3f(size * max[0], size * max[1], 0.0f));
    const SbVec2f c = boundingBox_.getCenter();
    center.setValue(size * c[0], size * c[1], 0.0f);
}
