#pragma once
// Base of the data nodes that hold one list for the geometry nodes
// (Coordinate, Color, Normal, TextureCoordinate): each keeps a back-end array
// object over its list, hands it to the geometry that asks, and tells its
// holders with its own change mask when the list changes.

#include <playercore/YpNode.h>

class TeskDataArray;
class YpRenderAction;

class YpDataArrayNode : public YpNode {
public:
    ~YpDataArrayNode() override;

    // The list changed: the array is refreshed at the next use, the holders
    // are told and a redraw asked for.
    int eventInChanged(int fieldIndex) override;
    // Releases the array object.
    void invalidateCache() override;

    // The array object over the current list, made through the action's
    // factory (the scene's render action when null) on first use and
    // refreshed after a change; null when none can be made.
    TeskDataArray* getRenderArray(YpRenderAction* action);
    // Elements of the list (its current value).
    int getNumValues() const;
    const float* getValues() const;

protected:
    // arrayType: the back-end array (5, 6, 12 or 16); changeMask: what
    // holders are told.
    YpDataArrayNode(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene, int arrayType,
                    uint32_t changeMask);
    // Gives the array the list; Color hands over a clamped copy.
    virtual void fillArray(TeskDataArray* array, const float* values, int count);

private:
    int arrayType_;
    uint32_t changeMask_;
    TeskDataArray* array_ = nullptr;  // referenced
    bool arrayValid_ = false;
};
