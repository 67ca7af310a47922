#pragma once
// Feedback of a manipulation: straight line segments plus any geometry the
// owner hands over, shown or hidden as a whole (child 0 of the switch).

#include <scenecore/SbColor.h>
#include <scenecore/SbVec3f.h>
#include <scenecore/SoSwitch.h>

#include <cstdint>

class SoBaseColor;
class SoDrawStyle;
class SoIndexedLineSet;
class SoSeparator;
class SoTransform;
class SoVertexProperty;

class KxManipGuideLines : public SoSwitch {
    SO_NODE_HEADER(KxManipGuideLines)

public:
    static void initClass();
    KxManipGuideLines();

    // Line i runs from points[2i] to points[2i + 1]. Lines beyond a smaller
    // count than before are dropped.
    void setLines(uint32_t count, const SbVec3f* points);
    uint32_t getNumLines() const { return numLines; }
    // Replaces the extra geometry; null leaves none.
    void setGeometry(SoNode* node);
    void enable(bool on);

    SbColor getColor() const;
    void setColor(const SbColor& value);
    uint16_t getLinePattern() const;
    void setLinePattern(uint16_t pattern);
    float getLineWidth() const;
    void setLineWidth(float width);
    SoTransform* getTransform() const { return transform; }

protected:
    ~KxManipGuideLines() override;

private:
    SoTransform* transform;
    SoDrawStyle* drawStyle;
    SoBaseColor* color;
    SoVertexProperty* vertexProperty;
    SoIndexedLineSet* lineSet;
    SoSeparator* geometry;
    uint32_t numLines = 0;
};
