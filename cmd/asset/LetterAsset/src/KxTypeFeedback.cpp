/*
 * Builds and updates the scene nodes that show a text being edited: a cursor, one box per selected
 * line and an undrawn box around the text. updateFeedback is the entry point; it normalises the
 * selection and passes it to the three updaters, each of which fills its own separator under
 * rootSep. Nodes are kept between updates and only moved or resized where possible. The getters
 * read positions and sizes back from those same nodes.
 */
#include <LetterAsset/KxTypeFeedback.h>
#include <LetterAsset/KxTypeFormat.h>
#include <scenecore/SoBaseColor.h>
#include <scenecore/SoCube.h>
#include <scenecore/SoDrawStyle.h>
#include <scenecore/SoLightModel.h>
#include <scenecore/SoMaterial.h>
#include <scenecore/SoSeparator.h>
#include <scenecore/SoTranslation.h>

#include <algorithm>

SO_NODE_SOURCE(KxTypeFeedback, KxFeedback);

namespace {

constexpr unsigned long kReturnCode = 13;

SoMaterial* translucentMaterial(const SbColor& color) {
    auto* m = new SoMaterial;
    m->diffuseColor.setValue(color);
    m->shininess.setValue(0);
    m->transparency.setValue(0.7f);
    return m;
}

SoMaterial* outlineMaterial(const SbColor& color) {
    auto* m = new SoMaterial;
    m->diffuseColor.setValue(color);
    return m;
}

SoLightModel* baseColorModel() {
    auto* lm = new SoLightModel;
    lm->model.setValue(SoLightModel::BASE_COLOR);
    return lm;
}

SoDrawStyle* drawStyle(int style) {
    auto* ds = new SoDrawStyle;
    ds->style.setValue(style);
    ds->lineWidth.setValue(1);
    return ds;
}

SbVec3f boxSize(const SbBox3f& box) {
    // An empty box holds a maximum below its minimum, so its extents would not be a usable size.
    if (box.isEmpty()) return SbVec3f(0, 0, 0);
    float x = 0, y = 0, z = 0;
    box.getSize(x, y, z);
    return SbVec3f(x, y, z);
}

}  // namespace

void KxTypeFeedback::initClass() {
    KxFeedback::initClass();
    // The test registers the type only once, however often initClass is called.
    if (classTypeId.isBad()) SO_NODE_INIT_CLASS(KxTypeFeedback, KxFeedback, "KxTypeFeedback");
}

KxTypeFeedback::KxTypeFeedback() {
    SO_NODE_CONSTRUCTOR(KxTypeFeedback);
    rootSep = new SoSeparator;
    // Scene nodes start with a reference count of zero, so this reference keeps the root alive for
    // the destructor. The three separators are owned by the root alone.
    rootSep->ref();
    boxSep = new SoSeparator;
    regionSep = new SoSeparator;
    cursorSep = new SoSeparator;
    rootSep->addChild(boxSep);
    rootSep->addChild(regionSep);
    rootSep->addChild(cursorSep);
    setOstrelGeom(rootSep);
}

KxTypeFeedback::~KxTypeFeedback() {
    if (selectedColor != nullptr) selectedColor->unref();
    rootSep->removeAllChildren();
    rootSep->unref();
    // Each box holds its own reference on its separator, so the separators outlive the root's
    // children and are released here.
    for (KxSelectionBox* box : boxes) freeBox(box);
}

// makeBox copies the colour into its materials, so this applies to boxes made from now on.
void KxTypeFeedback::setColor(const SbColor& color) { feedbackColor = color; }

// Made on first use and shared by the cursor and the selection boxes. The extra reference keeps it
// alive when those separators are emptied.
void KxTypeFeedback::createSelectedColor() {
    if (selectedColor != nullptr) return;
    selectedColor = new SoBaseColor;
    selectedColor->ref();
    selectedColor->rgb.setValue(SbColor(0.8f, 0, 0));
}

void KxTypeFeedback::updateFeedback(const Text& text) {
    const long n = std::max(0L, text.getNumChars());
    long start = std::clamp(text.getSelStart(), 0L, n);
    long end = std::clamp(text.getSelEnd(), 0L, n);
    long anchor = text.getSelAnchor();
    // A reversed range is put in order and the anchor flipped, so the cursor stays at the same
    // end. With 5 characters, start 7 and end 2 clamp to 5 and 2, then become 2 and 5.
    if (end < start) {
        std::swap(start, end);
        anchor = anchor == 0 ? 1 : 0;
    }
    const bool edited = text.isEdited();
    showSelectedRegion(start != end && edited, text, start, end);
    showCursor(edited, text, start, end, anchor);
    updateInvisibleBox(text);
}

void KxTypeFeedback::showSelectedRegion(bool on, const Text& text, long start, long end) {
    // Only detaches the boxes; their own references keep them in the pool for the next update.
    regionSep->removeAllChildren();
    if (on) updateSelectedRegion(text, start, end);
}

void KxTypeFeedback::showCursor(bool on, const Text& text, long start, long end, long anchor) {
    if (on) {
        updateCursor(text, start, end, anchor);
        return;
    }
    cursorSep->removeAllChildren();
    // cursorSep held the only references to these nodes, so the pointers must be cleared with
    // them. A null cursorCube also tells updateCursor to build the cursor again.
    cursorCube = nullptr;
    cursorMove = nullptr;
}

void KxTypeFeedback::updateCursor(const Text& text, long start, long end, long anchor) {
    const long n = text.getNumChars();
    SbVec3f pos;
    float height = 0;
    float depth = 0;
    // With no characters to measure, the size comes from the insertion format. The cursor stands
    // on y = 0 and reaches back from z = 0: a height of 2 and a depth of 0.5 centre it at y = 1, z
    // = -0.25.
    if (n <= 0) {
        const KxTypeFormat& f = text.getInsertionFormat();
        height = f.getFontSize() * f.getScale()[1] * f.getCharacterHeight();
        depth = f.getThickness();
        pos.setValue(0, height / 2, -depth / 2);
    } else {
        long c = start;
        bool rightEdge = false;
        // A nonzero anchor puts the cursor at the end of the range. The end is exclusive, so range
        // 2 to 5 uses the right edge of character 4.
        if (anchor != 0 && start != end) {
            c = end - 1;
            rightEdge = true;
        } else if (start >= n) {
            // There is no character at index n, so the cursor takes the right edge of the last
            // one.
            c = n - 1;
            rightEdge = true;
        }
        const SbBox3f box = text.getCharBox(c);
        pos = box.getCenter();
        pos[0] = rightEdge ? box.getMax()[0] : box.getMin()[0];
        // Only x and z come from the character. Height, depth and y come from its line, so the
        // cursor spans the line even beside a small character.
        const SbBox3f line = text.getLineBox(text.getLineFromChar(c));
        const SbVec3f extent = boxSize(line);
        height = extent[1];
        depth = extent[2];
        pos[1] = line.getCenter()[1];
        // After a final line break the caret starts the new, empty line.
        if (start == n && text.getLastCode() == kReturnCode) {
            pos[0] = 0;
            pos[1] -= text.getInsertionFormat().getLeading();
        }
    }

    // cursorMove and cursorCube are set and cleared together, so one test covers both. The width
    // is fixed when the cursor is built.
    if (cursorCube != nullptr) {
        cursorMove->translation.setValue(pos);
        cursorCube->height.setValue(height);
        cursorCube->depth.setValue(depth);
        return;
    }
    createSelectedColor();
    cursorMove = new SoTranslation;
    cursorMove->translation.setValue(pos);
    cursorCube = new SoCube;
    cursorCube->width.setValue(0.01f);
    cursorCube->height.setValue(height);
    cursorCube->depth.setValue(depth);
    cursorSep->addChild(selectedColor);
    cursorSep->addChild(translucentMaterial(SbColor(1, 0, 0)));
    cursorSep->addChild(cursorMove);
    cursorSep->addChild(cursorCube);
    cursorSep->addChild(baseColorModel());
    cursorSep->addChild(drawStyle(SoDrawStyle::LINES));
    cursorSep->addChild(outlineMaterial(SbColor(0.5f, 0, 0)));
    // The same cube is added twice: first filled and translucent, then as an outline, because the
    // light model, line style and material added in between apply to what follows them. Resizing
    // the one node changes both.
    cursorSep->addChild(cursorCube);
}

// selectedColor must exist already, which updateSelectedRegion sees to. The cube is added twice
// for fill and outline, as in the cursor.
KxTypeFeedback::KxSelectionBox* KxTypeFeedback::makeBox() {
    auto* box = new KxSelectionBox;
    box->sep = new SoSeparator;
    box->sep->ref();
    box->move = new SoTranslation;
    box->cube = new SoCube;
    box->cube->width.setValue(0);
    box->cube->height.setValue(0);
    box->cube->depth.setValue(0);
    box->sep->addChild(selectedColor);
    box->sep->addChild(translucentMaterial(feedbackColor));
    box->sep->addChild(box->move);
    box->sep->addChild(box->cube);
    box->sep->addChild(baseColorModel());
    box->sep->addChild(drawStyle(SoDrawStyle::LINES));
    box->sep->addChild(outlineMaterial(feedbackColor));
    box->sep->addChild(box->cube);
    return box;
}

void KxTypeFeedback::freeBox(KxSelectionBox* box) {
    box->sep->removeAllChildren();
    box->sep->unref();
    delete box;
}

// Needs start < end, which updateFeedback ensures; end is exclusive, hence end - 1 for the last
// line and right edge.
void KxTypeFeedback::updateSelectedRegion(const Text& text, long start, long end) {
    const long first = text.getLineFromChar(start);
    const long last = text.getLineFromChar(end - 1);
    const long lines = last - first + 1;
    if (lines <= 0) return;
    createSelectedColor();
    while (static_cast<long>(boxes.size()) < lines) boxes.push_back(makeBox());
    // Any box may go, since regionSep is already empty and every box left is placed again below.
    while (static_cast<long>(boxes.size()) > lines) {
        freeBox(boxes.front());
        boxes.erase(boxes.begin());
    }

    const float startLeft = text.getCharBox(start).getMin()[0];
    const float endRight = text.getCharBox(end - 1).getMax()[0];
    for (long l = first; l <= last; ++l) {
        const SbBox3f line = text.getLineBox(l);
        SbVec3f size = boxSize(line);
        SbVec3f center = line.getCenter();
        center[2] -= 0.001f;
        // On a single line the box runs between the two characters: edges at 1 and 3 give width 2
        // and centre 2. Over several lines, the first runs from the start character to the line's
        // right edge, the last from the line's left edge to the end character, and those between
        // keep their full line box.
        if (first == last) {
            size[0] = endRight - startLeft;
            center[0] = startLeft + size[0] / 2;
        } else if (l == first) {
            size[0] = line.getMax()[0] - startLeft;
            center[0] = startLeft + size[0] / 2;
        } else if (l == last) {
            const float x0 = line.getMin()[0];
            size[0] = endRight - x0;
            center[0] = x0 + size[0] / 2;
        }
        KxSelectionBox* box = boxes[static_cast<size_t>(l - first)];
        box->move->translation.setValue(center);
        box->cube->width.setValue(size[0]);
        box->cube->height.setValue(size[1]);
        box->cube->depth.setValue(size[2]);
        regionSep->addChild(box->sep);
    }
}

void KxTypeFeedback::updateInvisibleBox(const Text& text) {
    const SbBox3f whole = text.getCharBox(-1);
    if (boxCube == nullptr) {
        auto* style = new SoDrawStyle;
        // Must come before the cube in the separator, as the style applies only to nodes after it.
        // The cube stays in the scene but is not drawn.
        style->style.setValue(SoDrawStyle::INVISIBLE);
        boxMove = new SoTranslation;
        boxCube = new SoCube;
        boxSep->addChild(style);
        boxSep->addChild(boxMove);
        boxSep->addChild(boxCube);
    }
    const SbVec3f size = boxSize(whole);
    // An empty text gives a box of zero size at the origin, as an empty box has no meaningful
    // centre.
    boxMove->translation.setValue(whole.isEmpty() ? SbVec3f(0, 0, 0) : whole.getCenter());
    boxCube->width.setValue(size[0]);
    boxCube->height.setValue(size[1]);
    boxCube->depth.setValue(size[2]);
}

// Gives the origin while no cursor is shown; getCursorSize returns zero then, which tells the two
// cases apart.
SbVec3f KxTypeFeedback::getCursorPosition() const {
    return cursorMove != nullptr ? cursorMove->translation.getValue() : SbVec3f(0, 0, 0);
}

SbVec3f KxTypeFeedback::getCursorSize() const {
    if (cursorCube == nullptr) return SbVec3f(0, 0, 0);
    return SbVec3f(cursorCube->width.getValue(), cursorCube->height.getValue(),
                   cursorCube->depth.getValue());
}

int KxTypeFeedback::getNumRegionBoxes() const { return regionSep->getNumChildren(); }

// The index counts the boxes now in the scene, so the child separator is matched back to its pool
// entry. On false, center and size are left untouched.
bool KxTypeFeedback::getRegionBox(int i, SbVec3f& center, SbVec3f& size) const {
    if (i < 0 || i >= regionSep->getNumChildren()) return false;
    SoNode* sep = regionSep->getChild(i);
    for (const KxSelectionBox* box : boxes) {
        if (box->sep != sep) continue;
        center = box->move->translation.getValue();
        size.setValue(box->cube->width.getValue(), box->cube->height.getValue(),
                      box->cube->depth.getValue());
        return true;
    }
    return false;
}

bool KxTypeFeedback::getInvisibleBox(SbVec3f& center, SbVec3f& size) const {
    // False until the first updateFeedback has built the box; after that it succeeds even for an
    // empty text, with a zero size.
    if (boxCube == nullptr) return false;
    center = boxMove->translation.getValue();
    size.setValue(boxCube->width.getValue(), boxCube->height.getValue(), boxCube->depth.getValue());
    return true;
}
