/*
 * Works out how many points a generated path gets, finishes a newly built path and keeps the
 * generator's parameters in the asset's record. The record holds the base asset's text first and
 * the parameters after it, so readInstance has to read in that same order.
 */
#include <framework/KxElement.h>
#include <framework/KxPropertyTable.h>
#include <helix/KxGeneratedPath.h>
#include <path/KxPathAsset.h>
#include <scenecore/SoSFVec3f.h>

#include <cmath>
#include <cstdlib>

// One point per quarter turn plus the starting point, rounded to the nearest quarter: 4.25 turns
// give floor(17.5) + 1 = 18. Zero is counted as one whole turn.
int KxGeneratedPath::pointCount(float numTurns) {
    if (numTurns == 0.0f) return 5;
    return static_cast<int>(std::floor((static_cast<double>(numTurns) + 0.125) * 4.0)) + 1;
}

float KxGeneratedPath::usableTurns(float numTurns, int fewestPoints) {
    const int n = pointCount(numTurns);
    return n >= 1 && n < fewestPoints ? kSmallestTurns : numTurns;
}

void KxGeneratedPath::finish(KxPathAsset* path) {
    SoField* field = path->getPropertyTable().getField(QbString("scale"));
    if (field != nullptr && field->isOfType(SoSFVec3f::getClassTypeId()) && !field->isDefault()) {
        const SbVec3f scale = static_cast<SoSFVec3f*>(field)->getValue();
        if (scale[0] != 1.0f || scale[1] != 1.0f || scale[2] != 1.0f) {
            path->scaleGeometry(scale);
            return;
        }
    }
    path->updatePath();
    path->reparamPath();
}

double KxGeneratedPath::readNumber(QbString& text) {
    QbString token;
    // A missing token reads as 0, so a record that ends early still yields a value for each
    // parameter.
    if (!KxElement::getToken(text, token, 0)) return 0;
    return std::strtod(static_cast<const char*>(QbCharString(token)), nullptr);
}

void KxGeneratedPathAsset::write(QbString& text) {
    KxAsset::write(text);
    text += parameterText();
}

int KxGeneratedPathAsset::readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                                       ZvCullingGroup* cullingGroup, int fileVersion) {
    if (!KxAsset::readInstance(text, idMap, mgr, cullingGroup, fileVersion)) return 0;
    readParameters(text);
    return 1;
}
