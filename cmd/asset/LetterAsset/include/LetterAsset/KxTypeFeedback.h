#pragma once
// Where a 3D text is being edited, drawn in the 3D view: a thin cursor box
// at the caret, a translucent box over the selected part of each line, and
// an invisible box over the whole text that makes it easy to hit. The text
// asset owns one and refreshes it after every change of selection, layout
// or dragger. Never written to a file.

#include <framework/KxFeedback.h>
#include <scenecore/SbBox3f.h>
#include <scenecore/SbColor.h>

#include <vector>

class KxTypeFormat;
class SoBaseColor;
class SoCube;
class SoSeparator;
class SoTranslation;

class KxTypeFeedback : public KxFeedback {
    SO_NODE_HEADER(KxTypeFeedback);

public:
    // What the node reads of the text it shows; the owning text asset
    // answers through an adapter, tests through a fake.
    class Text {
    public:
        virtual ~Text() = default;
        virtual long getNumChars() const = 0;
        // The selection as stored; the node makes it valid itself.
        virtual long getSelStart() const = 0;
        virtual long getSelEnd() const = 0;
        virtual long getSelAnchor() const = 0;
        // -1 gives the box of the whole text.
        virtual SbBox3f getCharBox(long index) const = 0;
        virtual SbBox3f getLineBox(long line) const = 0;
        virtual long getLineFromChar(long index) const = 0;
        // Code of the last character; only asked when there is one.
        virtual unsigned long getLastCode() const = 0;
        virtual const KxTypeFormat& getInsertionFormat() const = 0;
        // True while the text is edited in place (sub-selected).
        virtual bool isEdited() const = 0;
    };

    static void initClass();
    KxTypeFeedback();

    // Colour of selection boxes made from now on.
    void setColor(const SbColor& color);
    // Refreshes from the owning text asset.
    void updateFeedback() override;
    void updateFeedback(const Text& text);

    // What is drawn, for the text tools and tests.
    bool isCursorShown() const { return cursorCube != nullptr; }
    SbVec3f getCursorPosition() const;
    // Height and depth of the cursor box.
    SbVec3f getCursorSize() const;
    int getNumRegionBoxes() const;
    int getNumPooledBoxes() const { return static_cast<int>(boxes.size()); }
    // Centre and size of the shown selection box i; false when there is none.
    bool getRegionBox(int i, SbVec3f& center, SbVec3f& size) const;
    // Centre and size of the invisible box; false before the first refresh.
    bool getInvisibleBox(SbVec3f& center, SbVec3f& size) const;

protected:
    ~KxTypeFeedback() override;

private:
    struct KxSelectionBox {
        SoSeparator* sep;
        SoCube* cube;
        SoTranslation* move;
    };

    void showSelectedRegion(bool on, const Text& text, long start, long end);
    void showCursor(bool on, const Text& text, long start, long end, long anchor);
    void updateSelectedRegion(const Text& text, long start, long end);
    void updateCursor(const Text& text, long start, long end, long anchor);
    void updateInvisibleBox(const Text& text);
    void createSelectedColor();
    KxSelectionBox* makeBox();
    static void freeBox(KxSelectionBox* box);

    SoSeparator* rootSep;
    SoSeparator* boxSep;
    SoSeparator* regionSep;
    SoSeparator* cursorSep;
    std::vector<KxSelectionBox*> boxes;
    SoCube* cursorCube = nullptr;
    SoTranslation* cursorMove = nullptr;
    SoCube* boxCube = nullptr;
    SoTranslation* boxMove = nullptr;
    SoBaseColor* selectedColor = nullptr;
    SbColor feedbackColor{0.3f, 0.5f, 1.0f};
};
