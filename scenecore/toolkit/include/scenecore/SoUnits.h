/*
 * Declares a transformation node that stores a unit as an enum field and overrides the traversal
 * methods through which a change of unit takes effect. The scale depends on the unit already in
 * the state as well as on the field, so the same node can scale differently in different places of
 * a scene.
 */
#pragma once
// Changes the unit of length for the nodes after it, scaling by the ratio
// of the unit in force to the new one.

#include <scenecore/SoSFEnum.h>
#include <scenecore/SoTransformation.h>
#include <scenecore/SoUnitsElement.h>

class SoUnits : public SoTransformation {
    SO_NODE_HEADER(SoUnits)

public:
    // Values are taken from the element's enum so that a field value converts by a plain cast;
    // FEET, for example, is 8 in both.
    enum Units {
        METERS = SoUnitsElement::METERS,
        CENTIMETERS = SoUnitsElement::CENTIMETERS,
        MILLIMETERS = SoUnitsElement::MILLIMETERS,
        MICROMETERS = SoUnitsElement::MICROMETERS,
        MICRONS = SoUnitsElement::MICRONS,
        NANOMETERS = SoUnitsElement::NANOMETERS,
        ANGSTROMS = SoUnitsElement::ANGSTROMS,
        KILOMETERS = SoUnitsElement::KILOMETERS,
        FEET = SoUnitsElement::FEET,
        INCHES = SoUnitsElement::INCHES,
        POINTS = SoUnitsElement::POINTS,
        YARDS = SoUnitsElement::YARDS,
        MILES = SoUnitsElement::MILES,
        NAUTICAL_MILES = SoUnitsElement::NAUTICAL_MILES,
    };

    SoSFEnum units;

    SoUnits();
    static void initClass();

    void doAction(SoAction* action) override;
    void GLRender(SoGLRenderAction* action) override;
    void callback(SoCallbackAction* action) override;
    void getBoundingBox(SoGetBoundingBoxAction* action) override;
    void getMatrix(SoGetMatrixAction* action) override;
    void pick(SoPickAction* action) override;

protected:
    ~SoUnits() override;
};
