#include <algorithm>
#include <cstdint>

#include <scenecore/SoMFInt32.h>
#include <scenecore/SoNode.h>
#include <scenecore/SoProfileCoordinateElement.h>

#include "SoTextProfile.h"

namespace sotext {

// A linear profile's "index" list: without a final -1 the listed
// coordinates in order; with one, those followed by every coordinate after
// the last listed. Indices outside the coordinates are skipped.
std::vector<SbVec2f> profileVertices(SoState* state, SoNode* profile) {
    std::vector<SbVec2f> points;
    const SoProfileCoordinateElement* coords = SoProfileCoordinateElement::getInstance(state);
    SoField* field = profile != nullptr ? profile->getField("index") : nullptr;
    if (coords == nullptr || field == nullptr || !field->isOfType(SoMFInt32::getClassTypeId()))
        return points;
    const auto& index = *static_cast<const SoMFInt32*>(field);
    int count = coords->getNum();
    int listed = index.getNum();
    bool toEnd = listed > 0 && index[listed - 1] == -1;
    if (toEnd) --listed;
    auto take = [&](int64_t i) {
        if (i >= 0 && i < count) points.push_back(coords->get2(static_cast<int>(i)));
    };
    for (int k = 0; k < listed; ++k) take(index[k]);
    if (toEnd) {
        int64_t last = listed > 0 ? index[listed - 1] : -1;
        for (int64_t i = std::max<int64_t>(last + 1, 0); i < count; ++i) take(i);
    }
    return points;
}

}  // namespace sotext
