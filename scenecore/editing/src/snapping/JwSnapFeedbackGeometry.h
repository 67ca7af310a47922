#pragma once
// Shared by the snapping feedback kits: their built-in scenes, embedded
// from data/draggers at build time (null for an unknown name), and the
// switch that shows or hides a whole kit.

#include <scenecore/SoInteractionKit.h>
#include <scenecore/SoSwitch.h>
#include <scenecore/ZvDB.h>

#include <cstddef>

const char* snapFeedbackGeometry(const char* name, size_t* size);

namespace snapfeedback {

constexpr int kAllChildren = -3;
constexpr int kNoChild = -1;

inline int isShown(SoNode* allSwitch) {
    return static_cast<SoSwitch*>(allSwitch)->whichChild.getValue() == kAllChildren;
}

// Answers whether the kit was shown before.
inline int show(SoNode* allSwitch, int on) {
    const int was = isShown(allSwitch);
    SoInteractionKit::setSwitchValue(allSwitch, on ? kAllChildren : kNoChild);
    return was;
}

// The kits' scenes are toolkit files: names such as Group mean the toolkit's
// classes while one is read.
using OstrelReadingScope = ZvDB::OstrelReadingScope;

}  // namespace snapfeedback
