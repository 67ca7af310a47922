#pragma once
// The VRML97 Text geometry: flat, filled lines of text in the z = 0 plane,
// laid out from a FontStyle (size, spacing, directions, justification),
// drawn from outline fonts through ZvTextFont's glyph cache, picked
// character by character and handed to the callback action as triangles.
// The world editor edits `string` and `length` together through the
// field-change responses.

#include <scenecore/SbBox2f.h>
#include <scenecore/SoMFFloat.h>
#include <scenecore/SoMFString.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/ZvGeometry.h>
#include <scenecore/ZvSFNode.h>

#include <cstdint>
#include <vector>

class ZvFontStyle;
class ZvTextFont;

// One entry of `string` as laid out: its characters, its box in font units
// (the text at size 1) and the space added after each character.
struct ZvTextLine {
    std::vector<uint16_t> characters;
    SbBox2f box;
    float extraGap = 0.0f;
};

class ZvText : public ZvGeometry {
    SO_NODE_HEADER(ZvText);

public:
    static void initClass();
    ZvText();

    ZvSFNode fontStyle;
    SoMFString string;
    SoMFFloat length;
    SoSFFloat maxExtent;

    void notify(SoNotList* list) override;
    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    FieldAccess getFieldAccess(const SoField* field) const override;
    SbBool respondToFieldChange(const ZvNodeChangeData* change, SbPList& changes,
                                int flag) override;
    void GLRenderChildren(SoGLRenderAction* action) override;
    void rayPickChildren(SoRayPickAction* action) override;
    void countChildren(ZvCountAction* action) override;
    void computeBBox(SoAction* action, SbBox3f& box, SbVec3f& center) override;
    void generatePrimitives(SoAction* action) override;

    // The laid-out lines and their box, after a set-up (for the editor and tests).
    const std::vector<ZvTextLine>& getLines();
    const SbBox2f& getTextBox();

protected:
    ~ZvText() override;

private:
    enum State : int { NOT_SET_UP = 0, VALID = 1, INVALID = 2 };

    SbBool respondToStringChange(const ZvNodeChangeData* change, SbPList& changes, int flag);
    SbBool respondToLengthChange(const ZvNodeChangeData* change, SbPList& changes, int flag);
    void setUp();
    void setUpIfNeeded() {
        if (state_ == NOT_SET_UP) setUp();
    }
    void computeLineBBox(int line, float size, float spacing);
    float computeMinorAlignmentOffset() const;
    void deleteLineInfo();
    void GLRenderLine(const ZvTextLine& line, bool negative);
    SbVec2f getLineStartingPoint(const ZvTextLine& line) const;
    void generateLinePrimitives(SoAction* action, int line, bool negative);
    int getCharContainingPoint(int line, const SbVec2f& point);
    const ZvFontStyle* getFontStyleNode() const;
    // The character's glyph, null without a font or an outline.
    class ZvTextGlyph* glyphOf(uint16_t code);
    bool isMajorNegative() const;

    int state_ = NOT_SET_UP;
    int directions_[2] = {0, 2};
    int alignments_[2] = {1, 0};
    int majorAxis_ = 0;
    int minorAxis_ = 1;
    SbBox2f boundingBox_;
    std::vector<ZvTextLine> lines_;
    bool linesNeedConverting_ = false;
    ZvTextFont* font_ = nullptr;
    bool fontSearched_ = false;

    static inline ZvFontStyle* defaultFontStyle = nullptr;
};
