#pragma once
// The VRML97 FontStyle node: checks its fields and turns them into the
// Windows face names the font search tries, and into the directions and
// alignments the Text geometry lays its lines out by.

#include <scenecore/SoMFString.h>
#include <scenecore/SoSFBool.h>
#include <scenecore/SoSFFloat.h>
#include <scenecore/SoSFString.h>
#include <scenecore/ZvNode.h>

class SbStringList;

class ZvFontStyle : public ZvNode {
    SO_NODE_HEADER(ZvFontStyle);

public:
    enum Direction { LEFT_TO_RIGHT = 0, RIGHT_TO_LEFT = 1, TOP_TO_BOTTOM = 2, BOTTOM_TO_TOP = 3 };
    enum Alignment { FIRST = 0, BEGIN = 1, MIDDLE = 2, END = 3 };

    static void initClass();
    ZvFontStyle();

    SoSFFloat size;
    SoSFFloat spacing;
    SoMFString family;
    SoSFString style;
    SoSFBool horizontal;
    SoSFBool leftToRight;
    SoSFBool topToBottom;
    SoMFString justify;
    SoSFString language;

    // Appends one new string per face name to try, in order; answers how many.
    int getFontNames(SbStringList& names) const;
    void getDirections(Direction& major, Direction& minor) const;
    void getAlignments(Alignment& major, Alignment& minor) const;

    SbBool isValid(SoNodeList& badNodes, SbStringList& messages) override;
    FieldAccess getFieldAccess(const SoField* field) const override;

protected:
    ~ZvFontStyle() override;
};
