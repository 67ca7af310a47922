/*
 * Turns five stored parameters into the points of a flat spiral, four to a full turn. Commands and
 * the record reader change the parameters through numbered slots; the points follow only when the
 * path is generated again, which replaces all of them. Generation works out a start radius and a
 * step or base, then places each point on one of four axis directions with handles along the
 * direction of travel. The record text is written and read in one fixed order.
 */
#include <scenecore/SbVec3f.h>
#include <spiral/KxSpiralAsset.h>
#include <spiral/KxSpiralPropPage.h>

#include <cmath>
#include <cstdio>

namespace {
constexpr unsigned int kSpiralDefaultNameString = 4;
// The linear step divides by n - 1 and the exponential base by n - 2.
constexpr int kSpiralFewestPoints = 3;
// Handle length as a share of the radius, close to 4/3 (√2 - 1), with which a cubic curve comes
// very near a quarter circle. At radius 0.5 a handle is about 0.276 long.
constexpr float kSpiralHandle = 0.5523f;

// Row 0 runs clockwise from the top and row 1 counter-clockwise. The tangent table below must keep
// the same rows and columns, since both are read with the same indices.
const SbVec3f kSpiralPoint[2][4] = {
    {{0, 1, 0}, {1, 0, 0}, {0, -1, 0}, {-1, 0, 0}},
    {{0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {1, 0, 0}},
};
const SbVec3f kSpiralTangent[2][4] = {
    {{1, 0, 0}, {0, -1, 0}, {-1, 0, 0}, {0, 1, 0}},
    {{-1, 0, 0}, {0, -1, 0}, {1, 0, 0}, {0, 1, 0}},
};
}  // namespace

KX_ELEMENT_SOURCE(KxSpiralAsset, KxPathAsset, &KxSpiralAsset::createInstance);
KX_ASSET_LIBRARY(Spiral, "spiral");

KxSpiralAsset::KxSpiralAsset(KxMetaMgr* meta) : KxGeneratedPathAsset(meta) {
    setPickableParts(false);
}

KxSpiralPropPage* KxSpiralAsset::mygClassPage = nullptr;

// Only the asset's own page goes with it; the class page is shared by all spirals and must stay.
KxSpiralAsset::~KxSpiralAsset() { delete ownPage; }

void KxSpiralAsset::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(ownPage, getDllName(), meta, sheet, this);
}

void KxSpiralAsset::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(mygClassPage, getDllName(), meta, sheet, this);
}

// Gives null when there is no memory for the asset, so a caller has to check the result.
KxElement* KxSpiralAsset::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxSpiralAsset(meta);
}

QbString KxSpiralAsset::getDefaultName() const {
    return KxAssetFrame::moduleString(getDllName(), kSpiralDefaultNameString);
}

void KxSpiralAsset::createSpiralPath() {
    createSpiralPath(numTurns, direction, taper, taperAmount, shape);
}

// Point 0 always gets offset 0, as b^1 - b is 0. With b = 2, point 2 of the exponential spiral
// gets (8 - 2) / 10 = 0.6.
double KxSpiralAsset::getRadiusAdd(long i, KxSpiralShape shapeKind, KxSpiralTaper taperKind,
                                   double a, double b) {
    const double add = shapeKind == SPIRAL_LINEAR
                           ? static_cast<double>(i) * a
                           : (std::pow(b, static_cast<double>(i + 1)) - b) * 0.1;
    return taperKind == SPIRAL_INWARD ? -add : add;
}

void KxSpiralAsset::createSpiralPath(float turns, KxSpiralDirection dir, KxSpiralTaper taperKind,
                                     float amount, KxSpiralShape shapeKind) {
    // Deleting from the end keeps the indices of the remaining points valid.
    for (int i = getNumPoints() - 1; i >= 0; --i) deletePoint(i);
    const int side = dir == SPIRAL_COUNTER_CLOCKWISE ? 1 : 0;
    const int n =
        KxGeneratedPath::pointCount(KxGeneratedPath::usableTurns(turns, kSpiralFewestPoints));
    // Keeps the inner radius above 0; an outward spiral starting at exactly 0 would lose its first
    // point to the radius check below.
    if (amount < 0.01f) amount = 0.01f;
    const double inner = static_cast<double>(amount) * 0.005;
    const double span = 0.5 - inner;
    // With amount 20 the inner radius is 0.1 and the span 0.4. For n = 5 the linear step is 0.1,
    // giving radii 0.5, 0.4, 0.3, 0.2 and 0.1 inward.
    const double x =
        shapeKind == SPIRAL_LINEAR ? span / (n - 1) : std::pow(span * 10, 1.0 / (n - 2));
    const double start = taperKind == SPIRAL_INWARD ? 0.5 : inner;
    for (int i = 0; i < n; ++i) {
        const double r = start + getRadiusAdd(i, shapeKind, taperKind, x, x);
        // The exponential offset can exceed the start radius. With amount 20 and n = 5 the base is
        // about 1.587 and the last offset about 0.849, so inward the radius would be negative and
        // the point is left out.
        if (r <= 0) continue;
        const int k = i % 4;
        const auto rf = static_cast<float>(r);
        const SbVec3f& a = kSpiralPoint[side][k];
        const SbVec3f& t = kSpiralTangent[side][k];
        appendPoint(a * rf, (a - t * kSpiralHandle) * rf, (a + t * kSpiralHandle) * rf);
    }
    KxGeneratedPath::finish(this);
}

float KxSpiralAsset::getParameter(int which) const {
    switch (which) {
        case TURNS: return numTurns;
        case DIRECTION: return static_cast<float>(direction);
        case TAPER: return static_cast<float>(taper);
        case TAPER_AMOUNT: return taperAmount;
        case SHAPE: return static_cast<float>(shape);
        default: return 0.0f;
    }
}

// Stores the value without touching the points. For the three choices exactly 1 selects the second
// option and anything else the first.
void KxSpiralAsset::setParameter(int which, float value) {
    switch (which) {
        case TURNS: numTurns = value; break;
        case DIRECTION:
            direction = value == 1.0f ? SPIRAL_COUNTER_CLOCKWISE : SPIRAL_CLOCKWISE;
            break;
        case TAPER: taper = value == 1.0f ? SPIRAL_OUTWARD : SPIRAL_INWARD; break;
        case TAPER_AMOUNT: taperAmount = value; break;
        case SHAPE: shape = value == 1.0f ? SPIRAL_EXPONENTIAL : SPIRAL_LINEAR; break;
        default: break;
    }
}

// The defaults give "4.00 0 0 0.00 0 ". Turns and amount keep two decimals, and readParameters
// relies on this order.
QbString KxSpiralAsset::parameterText() const {
    char line[128];
    std::snprintf(line, sizeof line, "%4.2f %d %d %4.2f %d \n", static_cast<double>(numTurns),
                  static_cast<int>(direction), static_cast<int>(taper),
                  static_cast<double>(taperAmount), static_cast<int>(shape));
    return QbString(line);
}

// Each call takes the next number, so the order of these statements is the file format. The amount
// is stored as read; its lower limit is applied when the points are generated.
void KxSpiralAsset::readParameters(QbString& text) {
    numTurns = KxGeneratedPath::usableTurns(static_cast<float>(KxGeneratedPath::readNumber(text)),
                                            kSpiralFewestPoints);
    setParameter(DIRECTION, KxGeneratedPath::readNumber(text) == 1 ? 1.0f : 0.0f);
    setParameter(TAPER, KxGeneratedPath::readNumber(text) == 1 ? 1.0f : 0.0f);
    taperAmount = static_cast<float>(KxGeneratedPath::readNumber(text));
    setParameter(SHAPE, KxGeneratedPath::readNumber(text) == 1 ? 1.0f : 0.0f);
}

KxCreateSpiralAssetCommand::KxCreateSpiralAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxGeneratedPathCreateCommand(name, meta, "spiral", 1, 2) {}

const QbString& KxCreateSpiralAssetCommand::doGetType() {
    static const QbString name("KxCreateSpiralAssetCommand");
    return name;
}

const QbString& KxSpiralUpdateCmd::doGetType() {
    static const QbString name("KxSpiralUpdateCmd");
    return name;
}
