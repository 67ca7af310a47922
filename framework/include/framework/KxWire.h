#pragma once
// A wire: one ROUTE from the field behind an output tap of one effect to
// the field behind an input tap of another (or the same) effect. Its record
// names the taps, so a changed tap order does not break saved wires.

#include <framework/KxSelectableElement.h>

#include <cstdint>

class KxEffect;
class SoField;

class KxWire : public KxSelectableElement {
    KX_ELEMENT_HEADER()

public:
    explicit KxWire(KxMetaMgr* metaMgr);
    // Routes the taps and registers the wire with both effects.
    KxWire(KxMetaMgr* metaMgr, KxEffect* from, uint32_t fromIndex, KxEffect* to, uint32_t toIndex);
    ~KxWire() override;

    static KxElement* createInstance(KxMetaMgr* metaMgr);

    KxEffect* getFromEffect() const { return fromEffect; }
    KxEffect* getToEffect() const { return toEffect; }
    uint32_t getFromIndex() const { return fromIndex; }
    uint32_t getToIndex() const { return toIndex; }
    // Empty when the effect or the tap is missing.
    QbString getFromName() const;
    QbString getToName() const;
    SoField* getFromField() const;
    SoField* getToField() const;

    void createRoute();
    void deleteRoute();
    // Detaches the wire from the effects at its ends, except `beingRemoved`.
    virtual void cleanUpConnections(KxEffect* beingRemoved);

    void write(QbString& out) override;
    int readInstance(QbString& text, KxElementIdMap& idMap, KxMetaMgr* mgr,
                     ZvCullingGroup* cullingGroup, int fileVersion) override;
    void unlinkAfterRead() override;
    void updateProperties(KxCPropertySheet* sheet, bool notify) override;
    QbString getDllName() const override { return QbString("framework"); }
    unsigned int getTitleId() const override { return 0; }

private:
    KxEffect* fromEffect = nullptr;
    KxEffect* toEffect = nullptr;
    uint32_t fromIndex = 0;
    uint32_t toIndex = 0;
};
