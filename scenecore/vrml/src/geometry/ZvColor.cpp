/*
 * Holds a colour list, created empty, and caches a packed 32-bit copy that is built on request and
 * dropped at each notification, so a pointer from getPackedColors must not be kept across a
 * change.
 */
#include <scenecore/ZvColor.h>

SO_NODE_SOURCE(ZvColor, ZvNode);

void ZvColor::initClass() { SO_NODE_INIT_CLASS(ZvColor, ZvNode, "Color"); }

ZvColor::ZvColor() {
    SO_NODE_CONSTRUCTOR(ZvColor);
    SO_NODE_ADD_FIELD(color, (0.0f, 0.0f, 0.0f));
    emptyField(&color);
}

ZvColor::~ZvColor() { delete[] packedColors_; }

ZvNode::FieldAccess ZvColor::getFieldAccess(const SoField* field) const {
    return field == &color ? EXPOSED_FIELD : ZvNode::getFieldAccess(field);
}

const uint32_t* ZvColor::getPackedColors() {
    const int n = color.getNum();
    if (packedColors_ == nullptr && n > 0) {
        packedColors_ = new uint32_t[n];
        const SbColor* values = color.getValues(0);
        // The 0.0f is the transparency: entries are packed opaque.
        for (int i = 0; i < n; ++i) packedColors_[i] = values[i].getPackedValue(0.0f);
    }
    return packedColors_;
}

void ZvColor::notify(SoNotList* list) {
    delete[] packedColors_;
    // Null is what makes getPackedColors build again.
    packedColors_ = nullptr;
    ZvNode::notify(list);
}
