#pragma once
// The look both highlight render actions draw in (red, solid lines of
// width 3, unlit and untextured, set with override nodes ahead of what they
// draw) and whether they highlight at all; the application can change both.

#include <scenecore/SbBasic.h>
#include <scenecore/SbColor.h>

class SoBaseColor;
class SoDrawStyle;
class SoNode;
class SoPath;
class SoSearchAction;
class SoSeparator;

class SoHighlightStyle {
public:
    SoHighlightStyle(const SoHighlightStyle&) = delete;
    SoHighlightStyle& operator=(const SoHighlightStyle&) = delete;

    // With 0, applying to a node draws the scene only.
    void setVisible(SbBool flag) { visible = flag; }
    SbBool isVisible() const { return visible; }
    void setColor(const SbColor& color);
    const SbColor& getColor() const;
    void setLinePattern(unsigned short pattern);
    unsigned short getLinePattern() const;
    void setLineWidth(float width);
    float getLineWidth() const;

protected:
    // The private scene starts with the override nodes of the style.
    SoHighlightStyle();
    ~SoHighlightStyle();

    // A referenced copy of the path to the first selection node below root, or null.
    static SoPath* findSelection(SoSearchAction*& search, SoNode* root);
    // Continues a path that ends at a selection node down one of its
    // selected paths: to its end, or to its last node kit when it ends in one.
    static void extendBySelected(SoPath* path, const SoPath* selected);

    SoSeparator* localRoot;

private:
    SoBaseColor* baseColor;
    SoDrawStyle* drawStyle;
    SbBool visible = TRUE;
};
