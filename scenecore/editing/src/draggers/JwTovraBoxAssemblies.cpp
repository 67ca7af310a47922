/*
 * Builds two node kits that hold the knobs of a box, six for rotation and eight for scaling, and
 * switches how they are shown. Each knob sits under its own SoSwitch, whose first child is a
 * locate highlight around the normal geometry and whose second is the active geometry. Tables list
 * the switches in knob order, and the index in them links a picked switch to a transformer state.
 * Loops over the same tables set the switches together or recolor the highlights.
 */
#include <scenecore/JwTovraBoxAssemblies.h>
#include <scenecore/SbColor.h>
#include <scenecore/SoSwitch.h>

SO_KIT_SOURCE(JwTovraBoxRotateAssembly, SoBaseKit)
SO_KIT_SOURCE(JwTovraBoxScaleAssembly, SoBaseKit)

namespace {

using State = JwTransformerDragger::State;
using RotPart = SoSFNode JwTovraBoxRotateAssembly::*;
using ScalePart = SoSFNode JwTovraBoxScaleAssembly::*;
using RA = JwTovraBoxRotateAssembly;
using SA = JwTovraBoxScaleAssembly;

// Pointers to members let one loop reach the six separate part fields. The index here must agree
// with kRotLocateGroups and kRotStates.
constexpr RotPart kRotSwitches[6] = {&RA::rotator1Switch, &RA::rotator2Switch, &RA::rotator3Switch,
                                     &RA::rotator4Switch, &RA::rotator5Switch, &RA::rotator6Switch};
constexpr const char* kRotLocateGroups[6] = {"rotator1LocateGroup", "rotator2LocateGroup",
                                             "rotator3LocateGroup", "rotator4LocateGroup",
                                             "rotator5LocateGroup", "rotator6LocateGroup"};
// Entry i is the state for rotator i+1. The x pair runs negative first, unlike y and z: rotator3
// is ROTATE_NEG_X and rotator4 is ROTATE_POS_X.
constexpr State kRotStates[6] = {State::ROTATE_POS_Y, State::ROTATE_NEG_Y, State::ROTATE_NEG_X,
                                 State::ROTATE_POS_X, State::ROTATE_POS_Z, State::ROTATE_NEG_Z};
constexpr ScalePart kScaleSwitches[8] = {&SA::scale1Switch, &SA::scale2Switch, &SA::scale3Switch,
                                         &SA::scale4Switch, &SA::scale5Switch, &SA::scale6Switch,
                                         &SA::scale7Switch, &SA::scale8Switch};
constexpr const char* kScaleLocateGroups[8] = {
    "scale1LocateGroup", "scale2LocateGroup", "scale3LocateGroup", "scale4LocateGroup",
    "scale5LocateGroup", "scale6LocateGroup", "scale7LocateGroup", "scale8LocateGroup"};

void colorLocateGroup(SoNode* node, const SbColor& color, SoLocateHighlight::Styles style) {
    // The cast gives null for a missing node as well as for one of another type, and both are
    // skipped.
    auto* group = dynamic_cast<SoLocateHighlight*>(node);
    if (group == nullptr) return;
    group->color.setValue(color);
    group->style.setValue(style);
}

}  // namespace

// --- rotate assembly -------------------------------------------------------

void JwTovraBoxRotateAssembly::initClass() {
    if (!classTypeId.isBad()) return;
    SO_KIT_INIT_CLASS(JwTovraBoxRotateAssembly, SoBaseKit, "JwTovraBoxRotateAssembly");
}

// The order of entries under the switch sets the child numbers: with the three children present, 0
// is the locate group, 1 the active geometry and 2 the dimmed one. The plain knob hangs below the
// locate group, so highlighting affects the resting knob alone.
#define JW_TOVRABOX_ROTATOR(n)                                                                     \
    SO_KIT_ADD_CATALOG_ENTRY(rotator##n##Switch, SoSwitch, TRUE, rotatorGeomSep, , TRUE);          \
    SO_KIT_ADD_CATALOG_ENTRY(rotator##n##LocateGroup, SoLocateHighlight, TRUE, rotator##n##Switch, \
                             , TRUE);                                                              \
    SO_KIT_ADD_CATALOG_ENTRY(rotator##n, SoSeparator, TRUE, rotator##n##LocateGroup, , TRUE);      \
    SO_KIT_ADD_CATALOG_ENTRY(rotator##n##Active, SoSeparator, TRUE, rotator##n##Switch, , TRUE);   \
    SO_KIT_ADD_CATALOG_ENTRY(rotator##n##Dim, SoSeparator, TRUE, rotator##n##Switch, , TRUE)

JwTovraBoxRotateAssembly::JwTovraBoxRotateAssembly() {
    SO_KIT_CONSTRUCTOR(JwTovraBoxRotateAssembly);
    // This separator is the parent named by the knob switches, so it has to enter the catalog
    // before them.
    SO_KIT_ADD_CATALOG_ENTRY(rotatorGeomSep, SoSeparator, TRUE, this, , TRUE);
    JW_TOVRABOX_ROTATOR(1);
    JW_TOVRABOX_ROTATOR(2);
    JW_TOVRABOX_ROTATOR(3);
    JW_TOVRABOX_ROTATOR(4);
    JW_TOVRABOX_ROTATOR(5);
    JW_TOVRABOX_ROTATOR(6);
    // The instance is set up from the catalog, so the entries have to be complete by now.
    SO_KIT_INIT_INSTANCE();
}
#undef JW_TOVRABOX_ROTATOR

JwTovraBoxRotateAssembly::~JwTovraBoxRotateAssembly() = default;

void JwTovraBoxRotateAssembly::setSwitchValue(SoNode* node, int value) {
    // The exact type is compared, so a node of a class derived from SoSwitch is refused as well.
    if (node == nullptr || node->getTypeId() != SoSwitch::getClassTypeId()) return;
    auto* sw = static_cast<SoSwitch*>(node);
    // An unchanged value is not written, which avoids a needless notification. A value past the
    // last child is refused: 2 on a switch with two children does nothing. Negative values pass,
    // so -1 can hide the knob.
    if (sw->whichChild.getValue() == value || value >= sw->getNumChildren()) return;
    sw->whichChild.setValue(value);
}

void JwTovraBoxRotateAssembly::setLocateHighlightColor(const SbColor& color,
                                                       const SoLocateHighlight::Styles& style) {
    for (const char* part : kRotLocateGroups)
        colorLocateGroup(getAnyPart(part, TRUE, FALSE, FALSE), color, style);
}

void JwTovraBoxRotateAssembly::setAllKnobSwitches(int value) {
    // A switch that has not been built is null, and setSwitchValue ignores it.
    for (RotPart part : kRotSwitches) setSwitchValue((this->*part).getValue(), value);
}

JwTransformerDragger::State JwTovraBoxRotateAssembly::getStateFromSwitch(SoSwitch* which) const {
    // Without this test a null argument would match the first switch field that is still null, and
    // rotator1 would then be reported as ROTATE_POS_Y.
    if (which == nullptr) return State::INACTIVE;
    for (int i = 0; i < 6; ++i)
        if ((this->*kRotSwitches[i]).getValue() == which) return kRotStates[i];
    return State::INACTIVE;
}

// Activates both knobs of the turning axis, whichever end was grabbed. Other knobs are left as
// they are, so a caller that wants them at rest resets them with setAllKnobSwitches. The unnamed
// arguments have no effect.
void JwTovraBoxRotateAssembly::setSwitches(const JwTransformerDragger::State& state, const int&,
                                           const int&, const long&) {
    switch (state) {
        case State::ROTATE_POS_X:
        case State::ROTATE_NEG_X:
            setSwitchValue(rotator4Switch.getValue(), 1);
            setSwitchValue(rotator3Switch.getValue(), 1);
            break;
        case State::ROTATE_POS_Y:
        case State::ROTATE_NEG_Y:
            setSwitchValue(rotator1Switch.getValue(), 1);
            setSwitchValue(rotator2Switch.getValue(), 1);
            break;
        case State::ROTATE_POS_Z:
        case State::ROTATE_NEG_Z:
            setSwitchValue(rotator5Switch.getValue(), 1);
            setSwitchValue(rotator6Switch.getValue(), 1);
            break;
        default: break;
    }
}

// --- scale assembly --------------------------------------------------------

void JwTovraBoxScaleAssembly::initClass() {
    if (!classTypeId.isBad()) return;
    SO_KIT_INIT_CLASS(JwTovraBoxScaleAssembly, SoBaseKit, "JwTovraBoxScaleAssembly");
}

// Child numbers follow entry order as for the rotators, but there is no dimmed child, so a
// complete switch offers 0 for the resting knob and 1 for the active one.
#define JW_TOVRABOX_SCALER(n)                                                                    \
    SO_KIT_ADD_CATALOG_ENTRY(scale##n##Switch, SoSwitch, TRUE, scaleSep, , FALSE);               \
    SO_KIT_ADD_CATALOG_ENTRY(scale##n##LocateGroup, SoLocateHighlight, TRUE, scale##n##Switch, , \
                             TRUE);                                                              \
    SO_KIT_ADD_CATALOG_ENTRY(scale##n, SoSeparator, TRUE, scale##n##LocateGroup, , TRUE);        \
    SO_KIT_ADD_CATALOG_ENTRY(scale##n##Active, SoSeparator, TRUE, scale##n##Switch, , TRUE)

JwTovraBoxScaleAssembly::JwTovraBoxScaleAssembly() {
    SO_KIT_CONSTRUCTOR(JwTovraBoxScaleAssembly);
    // Parent of the eight switches, so it is entered first.
    SO_KIT_ADD_CATALOG_ENTRY(scaleSep, SoSeparator, TRUE, this, , FALSE);
    JW_TOVRABOX_SCALER(1);
    JW_TOVRABOX_SCALER(2);
    JW_TOVRABOX_SCALER(3);
    JW_TOVRABOX_SCALER(4);
    JW_TOVRABOX_SCALER(5);
    JW_TOVRABOX_SCALER(6);
    JW_TOVRABOX_SCALER(7);
    JW_TOVRABOX_SCALER(8);
    SO_KIT_INIT_INSTANCE();
}
#undef JW_TOVRABOX_SCALER

JwTovraBoxScaleAssembly::~JwTovraBoxScaleAssembly() = default;

void JwTovraBoxScaleAssembly::setLocateHighlightColor(const SbColor& color,
                                                      const SoLocateHighlight::Styles& style) {
    for (const char* part : kScaleLocateGroups)
        colorLocateGroup(getAnyPart(part, TRUE, FALSE, FALSE), color, style);
}

void JwTovraBoxScaleAssembly::setAllKnobSwitches(int value) {
    for (ScalePart part : kScaleSwitches) setSwitchValue((this->*part).getValue(), value);
}

JwTransformerDragger::State JwTovraBoxScaleAssembly::getStateFromSwitch(SoSwitch* which) const {
    // An unbuilt switch field is null too, and a null argument would match it.
    if (which == nullptr) return State::INACTIVE;
    // The states are computed as SCALE_PPP + i, so the eight scale states must be consecutive and
    // in knob order: scale3Switch has i = 2 and gives SCALE_PPP + 2.
    for (int i = 0; i < 8; ++i)
        if ((this->*kScaleSwitches[i]).getValue() == which)
            return static_cast<State>(State::SCALE_PPP + i);
    return State::INACTIVE;
}

// The inverse of getStateFromSwitch. The range test keeps the table index from going below 0, and
// states outside the scale range, such as the rotations, change nothing.
void JwTovraBoxScaleAssembly::setSwitches(const JwTransformerDragger::State& state) {
    if (state < State::SCALE_PPP || state > State::SCALE_NNN) return;
    setSwitchValue((this->*kScaleSwitches[state - State::SCALE_PPP]).getValue(), 1);
}

void JwTovraBoxScaleAssembly::turnOffScaleKnobsTooCloseToCenter(const int flags[8]) {
    // A flag of 0 hides the knob with the same index, so flags[2] belongs to scale3Switch. A
    // nonzero flag leaves the knob as it is and does not bring a hidden one back.
    for (int k = 0; k < 8; ++k)
        if (flags[k] == 0) setSwitchValue((this->*kScaleSwitches[k]).getValue(), -1);
}
