#pragma once
// The VRML97 Color node: the colour list of grids, face, line and point
// sets, kept packed (red in the lowest byte, alpha 255) for drawing.

#include <cstdint>

#include <scenecore/SoMFColor.h>
#include <scenecore/ZvNode.h>

class ZvColor : public ZvNode {
    SO_NODE_HEADER(ZvColor);

public:
    static void initClass();
    ZvColor();

    SoMFColor color;

    FieldAccess getFieldAccess(const SoField* field) const override;
    // One packed value per colour, built on first use after a change; null
    // while the list is empty.
    const uint32_t* getPackedColors();
    void notify(SoNotList* list) override;

protected:
    ~ZvColor() override;

private:
    uint32_t* packedColors_ = nullptr;
};
