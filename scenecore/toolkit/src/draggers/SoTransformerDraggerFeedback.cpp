// The transformer's looks during a drag: which knobs show and which lit,
// and the feedback that tells what the drag does (the moved face, the axes
// on offer or chosen, the fixed walls, the rotation circles).

#include <scenecore/SoTransformerDragger.h>

#include "SoTransformerDraggerStates.h"

#include <scenecore/SoAntiSquish.h>
#include <scenecore/SoRotation.h>
#include <scenecore/SoTransform.h>
#include <scenecore/SoTranslation.h>

namespace {

using namespace transformerstate;
using Part = SoSFNode SoTransformerDragger::*;

constexpr Part kAxisSwitches[3] = {
    &SoTransformerDragger::xAxisFeedbackSwitch,
    &SoTransformerDragger::yAxisFeedbackSwitch,
    &SoTransformerDragger::zAxisFeedbackSwitch,
};

constexpr Part kCircleSwitches[3] = {
    &SoTransformerDragger::xCircleFeedbackSwitch,
    &SoTransformerDragger::yCircleFeedbackSwitch,
    &SoTransformerDragger::zCircleFeedbackSwitch,
};

// Ordered +x, +y, +z, -x, -y, -z like the rotate and translate states.
constexpr Part kWallSwitches[6] = {
    &SoTransformerDragger::posXWallFeedbackSwitch, &SoTransformerDragger::posYWallFeedbackSwitch,
    &SoTransformerDragger::posZWallFeedbackSwitch, &SoTransformerDragger::negXWallFeedbackSwitch,
    &SoTransformerDragger::negYWallFeedbackSwitch, &SoTransformerDragger::negZWallFeedbackSwitch,
};

// Both balls on each axis: +x and -x, +y and -y, +z and -z.
constexpr Part kBallPairs[3][2] = {
    {&SoTransformerDragger::rotator4Switch, &SoTransformerDragger::rotator3Switch},
    {&SoTransformerDragger::rotator1Switch, &SoTransformerDragger::rotator2Switch},
    {&SoTransformerDragger::rotator5Switch, &SoTransformerDragger::rotator6Switch},
};

constexpr Part kScaleSwitches[8] = {
    &SoTransformerDragger::scale1Switch, &SoTransformerDragger::scale2Switch,
    &SoTransformerDragger::scale3Switch, &SoTransformerDragger::scale4Switch,
    &SoTransformerDragger::scale5Switch, &SoTransformerDragger::scale6Switch,
    &SoTransformerDragger::scale7Switch, &SoTransformerDragger::scale8Switch,
};

bool isAxis(int axis) { return axis >= 0 && axis <= 2; }

}  // namespace

void SoTransformerDragger::setHighlights() {
    // One notification for every switch below.
    const SbBool notified = enableNotify(FALSE);
    setFeedback();
    if (isTranslate(currentState)) {
        // Only the feedback shows while the box moves.
        setAllPartSwitches(-1, -1, -1);
    } else if (isRotate(currentState)) {
        setAllPartSwitches(-1, 0, -1);
        for (Part ball : kBallPairs[axisOfFace(currentState - ROTATE_POS_X)])
            setSwitchValue((this->*ball).getValue(), 1);
    } else if (isScale(currentState)) {
        setAllPartSwitches(0, -1, -1);
        setSwitchValue((this->*kScaleSwitches[currentState - SCALE_PPP]).getValue(), 1);
    } else {
        setAllPartSwitches(0, 0, 0);
    }
    enableNotify(notified);
    touch();
}

void SoTransformerDragger::setFeedback() {
    const SbBool notified = enableNotify(FALSE);
    for (Part axis : kAxisSwitches) setSwitchValue((this->*axis).getValue(), -1);
    setSwitchValue(translateBoxFeedbackSwitch.getValue(), -1);
    setSwitchValue(scaleBoxFeedbackSwitch.getValue(), -1);
    for (Part wall : kWallSwitches) setSwitchValue((this->*wall).getValue(), -1);
    setSwitchValue(radialFeedbackSwitch.getValue(), -1);
    setSwitchValue(circleFeedbackTransformSwitch.getValue(), -1);
    for (Part circle : kCircleSwitches) setSwitchValue((this->*circle).getValue(), -1);
    if (isRotate(currentState))
        setFeedbackForRotate();
    else if (isScale(currentState))
        setFeedbackForScale();
    else if (isTranslate(currentState))
        setFeedbackForTranslate();
    enableNotify(notified);
    touch();
}

void SoTransformerDragger::setFeedbackForTranslate() {
    setSwitchValue(translateBoxFeedbackSwitch.getValue(), -3);
    const int offset = currentState - TRANSLATE_POS_X;
    const int face = axisOfFace(offset);

    // The box resource lights face +y; turn that onto the face being moved.
    auto* turn =
        static_cast<SoRotation*>(getAnyPart("translateBoxFeedbackRotation", TRUE, FALSE, FALSE));
    SbVec3f normal(0.0f, 0.0f, 0.0f);
    normal[face] = signOfFace(offset);
    turn->rotation = SbRotation(SbVec3f(0.0f, 1.0f, 0.0f), normal);

    if (isAxis(constrainedAxis)) {
        setSwitchValue((this->*kAxisSwitches[constrainedAxis]).getValue(), 0);
    } else {
        // With Ctrl the normal is active and the face's axes show crosshairs;
        // else the face's axes are offered (Shift) or active (free).
        const int inFace = ctrlAtStart ? 2 : (constrained ? 1 : 0);
        for (int axis = 0; axis < 3; ++axis) {
            if (axis == face) {
                if (ctrlAtStart) setSwitchValue((this->*kAxisSwitches[axis]).getValue(), 0);
            } else {
                setSwitchValue((this->*kAxisSwitches[axis]).getValue(), inFace);
            }
        }
    }

    // The arrows sit where the drag started.
    auto* location =
        static_cast<SoTranslation*>(getAnyPart("axisFeedbackLocation", TRUE, FALSE, FALSE));
    location->translation = getWorldPointInBoxSpace(getWorldStartingPoint());
}

void SoTransformerDragger::setFeedbackForScale() {
    const SbVec3f corner = cornerOf(currentState);
    if (constrained) setSwitchValue(scaleBoxFeedbackSwitch.getValue(), -3);

    if (ctrlAtStart) {
        // The walls through the fixed opposite corner: +x wall for a knob at x = -1 and so on.
        for (int axis = 0; axis < 3; ++axis) {
            if (constrainedAxis != -1 && constrainedAxis != axis) continue;
            const Part wall = kWallSwitches[corner[axis] < 0.0f ? axis : axis + 3];
            setSwitchValue((this->*wall).getValue(), 0);
        }
    }

    if (!constrained) {
        setSwitchValue(radialFeedbackSwitch.getValue(), 0);
    } else if (isAxis(constrainedAxis)) {
        setSwitchValue((this->*kAxisSwitches[constrainedAxis]).getValue(), 0);
    } else {
        for (Part axis : kAxisSwitches) setSwitchValue((this->*axis).getValue(), 1);
    }

    if (constrained) {
        auto* location =
            static_cast<SoTranslation*>(getAnyPart("axisFeedbackLocation", TRUE, FALSE, FALSE));
        location->translation = corner;
    }
}

void SoTransformerDragger::setFeedbackForRotate() {
    const int offset = currentState - ROTATE_POS_X;
    const int stick = axisOfFace(offset);
    setSwitchValue(circleFeedbackTransformSwitch.getValue(), -3);

    if (auto* squish = static_cast<SoAntiSquish*>(circleFeedbackAntiSquish.getValue())) {
        squish->recalc();
        squish->sizing = stick == 0   ? SoAntiSquish::X
                         : stick == 1 ? SoAntiSquish::Y
                                      : SoAntiSquish::Z;
    }
    if (auto* place = static_cast<SoTransform*>(circleFeedbackTransform.getValue())) {
        if (ctrlAtStart) {
            // Larger circles about the centre of the opposite face.
            SbVec3f pivot(0.0f, 0.0f, 0.0f);
            pivot[stick] = -signOfFace(offset);
            place->translation = pivot;
            place->scaleFactor.setValue(1.8f, 1.8f, 1.8f);
        } else {
            place->translation.setValue(0.0f, 0.0f, 0.0f);
            place->scaleFactor.setValue(1.0f, 1.0f, 1.0f);
        }
    }

    if (!constrained)
        for (Part circle : kCircleSwitches) setSwitchValue((this->*circle).getValue(), 0);
    if (isAxis(constrainedAxis)) {
        setSwitchValue((this->*kCircleSwitches[constrainedAxis]).getValue(), 0);
    } else {
        for (int axis = 0; axis < 3; ++axis)
            if (axis != stick) setSwitchValue((this->*kCircleSwitches[axis]).getValue(), 0);
    }

    // The round marker on the pivot face, opposite the ball.
    if (ctrlAtStart) setSwitchValue((this->*kWallSwitches[(offset + 3) % 6]).getValue(), 1);

    if (!constrained) return;
    if (!isAxis(constrainedAxis)) {
        // The two directions the ball can be pulled in.
        for (int axis = 0; axis < 3; ++axis)
            if (axis != stick) setSwitchValue((this->*kAxisSwitches[axis]).getValue(), 1);
    } else {
        // The direction the ball moves in: across both its stick and the rotation axis.
        int moving = 0;
        if (stick == 0)
            moving = constrainedAxis == 1 ? 2 : 1;
        else if (stick == 1)
            moving = constrainedAxis == 0 ? 2 : 0;
        else
            moving = constrainedAxis == 0 ? 1 : 0;
        setSwitchValue((this->*kAxisSwitches[moving]).getValue(), 0);
    }
    auto* location =
        static_cast<SoTranslation*>(getAnyPart("axisFeedbackLocation", TRUE, FALSE, FALSE));
    SbVec3f ball(0.0f, 0.0f, 0.0f);
    ball[stick] = 1.25f * signOfFace(offset);
    location->translation = ball;
}
