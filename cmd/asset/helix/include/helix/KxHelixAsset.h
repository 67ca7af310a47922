#pragma once
// A path whose points are generated: a helix around the Y axis in quarter
// turns, from the top of a unit cube to its bottom, optionally tapering.
// It is drawn, evaluated and written like any path; its parameters go into
// its element record.

#include <helix/KxGeneratedPath.h>

class KxHelixPropPage;

class KxHelixAsset : public KxGeneratedPathAsset {
    KX_ELEMENT_HEADER()

public:
    enum KxHelixDirection { HELIX_CLOCKWISE = 0, HELIX_COUNTER_CLOCKWISE = 1 };
    enum KxHelixTaper { HELIX_TAPER_IN = 0, HELIX_TAPER_OUT = 1 };
    enum KxHelixShape { HELIX_SHAPE_0 = 0, HELIX_SHAPE_1 = 1 };
    // Parameter numbers of the update command, in the order of its flags.
    enum Parameter {
        TURNS = 0,
        DIRECTION,
        TAPER_ENABLED,
        TAPER,
        TAPER_AMOUNT,
        SHAPE,
        NUM_PARAMETERS
    };

    explicit KxHelixAsset(KxMetaMgr* meta);
    ~KxHelixAsset() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    QbString getDefaultName() const override;
    QbString getDllName() const override { return QbString("helix"); }
    unsigned int getTitleId() const override { return 3; }
    SbVec3f normalToPath() const override { return SbVec3f(0, 1, 0); }

    float getNumTurns() const { return numTurns; }
    void setNumTurns(float turns) { numTurns = turns; }
    KxHelixDirection getDirection() const { return direction; }
    void setDirection(KxHelixDirection value) { direction = value; }
    bool getTaperEnabled() const { return taperEnabled; }
    void enableTaper(bool on) { taperEnabled = on; }
    KxHelixTaper getTaper() const { return taper; }
    void setTaper(KxHelixTaper value) { taper = value; }
    float getTaperAmount() const { return taperAmount; }
    void setTaperAmount(float percent) { taperAmount = percent; }
    KxHelixShape getShape() const { return shape; }
    void setShape(KxHelixShape value) { shape = value; }

    // Generates the points again from the stored parameters.
    void createHelixPath();
    void createHelixPath(float turns, KxHelixDirection dir, bool taperOn, KxHelixTaper taperKind,
                         float amount, KxHelixShape shapeKind);

    // Its own page on the sheet; one page of the class in the inspector.
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;

    float getParameter(int which) const override;
    void setParameter(int which, float value) override;
    void regenerate() override { createHelixPath(); }
    void readParameters(QbString& text) override;

protected:
    // Turns too few to step between read as one turn.
    QbString parameterText() const override;

private:
    KxHelixPropPage* ownPage = nullptr;
    static KxHelixPropPage* mygClassPage;
    float numTurns = 4.0f;
    KxHelixDirection direction = HELIX_CLOCKWISE;
    bool taperEnabled = false;
    KxHelixTaper taper = HELIX_TAPER_IN;
    float taperAmount = 0.0f;
    KxHelixShape shape = HELIX_SHAPE_0;
};

class KxCreateHelixAssetCommand
    : public KxGeneratedPathCreateCommand<KxCreateHelixAssetCommand, KxHelixAsset> {
public:
    KxCreateHelixAssetCommand(const QbString& name, KxMetaMgr* meta);
    static const QbString& doGetType();
};

class KxHelixUpdateCmd : public KxGeneratedPathUpdateCmd<KxHelixUpdateCmd, KxHelixAsset,
                                                         KxHelixAsset::NUM_PARAMETERS> {
public:
    KxHelixUpdateCmd(const QbString& name, KxMetaMgr* meta)
        : KxGeneratedPathUpdateCmd(name, meta, "helix") {}
    static const QbString& doGetType();

    void setNumTurns(float turns) { setParameter(KxHelixAsset::TURNS, turns); }
    void setDirection(KxHelixAsset::KxHelixDirection value) {
        setParameter(KxHelixAsset::DIRECTION, static_cast<float>(value));
    }
    void enableTaper(bool on) { setParameter(KxHelixAsset::TAPER_ENABLED, on ? 1.0f : 0.0f); }
    void setTaper(KxHelixAsset::KxHelixTaper value) {
        setParameter(KxHelixAsset::TAPER, static_cast<float>(value));
    }
    void setTaperAmount(float percent) { setParameter(KxHelixAsset::TAPER_AMOUNT, percent); }
    void setShape(KxHelixAsset::KxHelixShape value) {
        setParameter(KxHelixAsset::SHAPE, static_cast<float>(value));
    }
};
