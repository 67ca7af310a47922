/*
 * Generates a helix as a path of curve points, one per quarter turn, running down from y 0.5 to
 * -0.5 around the Y axis, and stores the parameters that shape it. The property page and the
 * update command address those parameters by number through getParameter and setParameter, while
 * parameterText and readParameters carry them to and from the saved record. Setting or reading
 * parameters changes only the fields; createHelixPath has to run afterwards for the points to
 * follow.
 */
#include <framework/KxPropertyTable.h>
#include <helix/KxHelixAsset.h>
#include <helix/KxHelixPropPage.h>
#include <scenecore/SbVec3f.h>

#include <cstdio>

namespace {
constexpr unsigned int kHelixDefaultNameString = 4;
// Two points at least: the height steps between the first and the last.
constexpr int kHelixFewestPoints = 2;
constexpr float kHelixHandle = 0.5523f;

// The row is the direction, 0 clockwise and 1 counter-clockwise; the column is the quarter turn, i
// % 4. Row 1 mirrors row 0 in x. The tangent table is indexed the same way and must stay in step,
// since each tangent points towards the next column's point.
const SbVec3f kHelixPoint[2][4] = {
    {{0, 0, -1}, {1, 0, 0}, {0, 0, 1}, {-1, 0, 0}},
    {{0, 0, -1}, {-1, 0, 0}, {0, 0, 1}, {1, 0, 0}},
};
const SbVec3f kHelixTangent[2][4] = {
    {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}},
    {{-1, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, -1}},
};

SbVec3f helixUnit(SbVec3f v) {
    v.normalize();
    return v;
}
}  // namespace

KX_ELEMENT_SOURCE(KxHelixAsset, KxPathAsset, &KxHelixAsset::createInstance);
KX_ASSET_LIBRARY(Helix, "helix");

KxHelixAsset::KxHelixAsset(KxMetaMgr* meta) : KxGeneratedPathAsset(meta) {
    setPickableParts(false);
    setPlanarFeedback(false);
}

KxHelixPropPage* KxHelixAsset::mygClassPage = nullptr;

// Only the page belonging to this asset is deleted. mygClassPage is static and shared by all
// helixes, so it must outlive any one of them.
KxHelixAsset::~KxHelixAsset() { delete ownPage; }

void KxHelixAsset::addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(ownPage, getDllName(), meta, sheet, this);
}

void KxHelixAsset::addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) {
    KxAssetFrame::addAssetPage(mygClassPage, getDllName(), meta, sheet, this);
}

KxElement* KxHelixAsset::createInstance(KxMetaMgr* meta) {
    return new (std::nothrow) KxHelixAsset(meta);
}

QbString KxHelixAsset::getDefaultName() const {
    return KxAssetFrame::moduleString(getDllName(), kHelixDefaultNameString);
}

void KxHelixAsset::createHelixPath() {
    createHelixPath(numTurns, direction, taperEnabled, taper, taperAmount, shape);
}

// Replaces all points with a helix built from the arguments, leaving the stored parameters alone.
// The shape argument is unnamed because it has no effect on the points.
void KxHelixAsset::createHelixPath(float turns, KxHelixDirection dir, bool taperOn,
                                   KxHelixTaper taperKind, float amount, KxHelixShape) {
    // Deleting from the last point back keeps the remaining indices valid.
    for (int i = getNumPoints() - 1; i >= 0; --i) deletePoint(i);
    const int side = dir == HELIX_COUNTER_CLOCKWISE ? 1 : 0;
    const int n =
        KxGeneratedPath::pointCount(KxGeneratedPath::usableTurns(turns, kHelixFewestPoints));
    // Keeps the tapered end off the axis: the smallest end radius is 0.01 * 0.5 * 0.01 = 0.00005,
    // still above zero.
    if (amount < 0.01f) amount = 0.01f;
    float r = 0.5f;
    float step = 0.0f;
    if (taperOn) {
        // The amount is the end radius as a percentage of the full 0.5. With 50 and 17 points, end
        // is 0.25 and step is 0.25 / 16 = 0.015625, added when tapering out and subtracted when
        // tapering in.
        const float end = amount * 0.5f * 0.01f;
        step = (0.5f - end) / static_cast<float>(n - 1);
        if (taperKind == HELIX_TAPER_OUT)
            r = end;
        else
            step = -step;
    }
    // usableTurns has replaced a turn count that would give a single point, so n - 1 is not zero
    // here. For 17 points each step down is 0.0625.
    const float d = 1.0f / static_cast<float>(n - 1);
    float y = 0.5f;
    for (int i = 0; i < n; ++i) {
        const int k = i % 4;
        if (r > 0) {
            const SbVec3f& t = kHelixTangent[side][k];
            const SbVec3f p = kHelixPoint[side][k] * r + SbVec3f(0, y, 0);
            const float handle = r * kHelixHandle;
            // The first handle leans back and up towards the previous point, the second forward
            // and down towards the next. Normalizing before scaling keeps their length independent
            // of the slope.
            appendPoint(p, p + helixUnit(-t + SbVec3f(0, d, 0)) * handle,
                        p + helixUnit(t - SbVec3f(0, d, 0)) * handle);
        }
        r += step;
        y -= d;
    }
    KxGeneratedPath::finish(this);
}

float KxHelixAsset::getParameter(int which) const {
    switch (which) {
        case TURNS: return numTurns;
        case DIRECTION: return static_cast<float>(direction);
        case TAPER_ENABLED: return taperEnabled ? 1.0f : 0.0f;
        case TAPER: return static_cast<float>(taper);
        case TAPER_AMOUNT: return taperAmount;
        case SHAPE: return static_cast<float>(shape);
        default: return 0.0f;
    }
}

// For the two-way choices exactly 1 selects the second value and anything else the first. Unknown
// parameter numbers are ignored.
void KxHelixAsset::setParameter(int which, float value) {
    switch (which) {
        case TURNS: numTurns = value; break;
        case DIRECTION:
            direction = value == 1.0f ? HELIX_COUNTER_CLOCKWISE : HELIX_CLOCKWISE;
            break;
        case TAPER_ENABLED: taperEnabled = value != 0.0f; break;
        case TAPER: taper = value == 1.0f ? HELIX_TAPER_OUT : HELIX_TAPER_IN; break;
        case TAPER_AMOUNT: taperAmount = value; break;
        case SHAPE: shape = value == 1.0f ? HELIX_SHAPE_1 : HELIX_SHAPE_0; break;
        default: break;
    }
}

// The order of the fields is the record format and must match readParameters. A new helix gives
// "4.00 0 0 0 0.00 0 " and a newline; turns and amount keep two decimals.
QbString KxHelixAsset::parameterText() const {
    char line[128];
    std::snprintf(line, sizeof line, "%4.2f %d %d %d %4.2f %d \n", static_cast<double>(numTurns),
                  static_cast<int>(direction), taperEnabled ? 1 : 0, static_cast<int>(taper),
                  static_cast<double>(taperAmount), static_cast<int>(shape));
    return QbString(line);
}

// Each readNumber call takes the next field, so these statements cannot be reordered. Turns too
// few for two points are replaced before they are stored.
void KxHelixAsset::readParameters(QbString& text) {
    numTurns = KxGeneratedPath::usableTurns(static_cast<float>(KxGeneratedPath::readNumber(text)),
                                            kHelixFewestPoints);
    setParameter(DIRECTION, KxGeneratedPath::readNumber(text) == 1 ? 1.0f : 0.0f);
    taperEnabled = KxGeneratedPath::readNumber(text) != 0;
    setParameter(TAPER, KxGeneratedPath::readNumber(text) == 1 ? 1.0f : 0.0f);
    taperAmount = static_cast<float>(KxGeneratedPath::readNumber(text));
    setParameter(SHAPE, KxGeneratedPath::readNumber(text) == 1 ? 1.0f : 0.0f);
}

KxCreateHelixAssetCommand::KxCreateHelixAssetCommand(const QbString& name, KxMetaMgr* meta)
    : KxGeneratedPathCreateCommand(name, meta, "helix", 1, 2) {}

const QbString& KxCreateHelixAssetCommand::doGetType() {
    static const QbString name("KxCreateHelixAssetCommand");
    return name;
}

const QbString& KxHelixUpdateCmd::doGetType() {
    static const QbString name("KxHelixUpdateCmd");
    return name;
}
