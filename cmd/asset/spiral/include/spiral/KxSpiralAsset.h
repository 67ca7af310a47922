#pragma once
// A path whose points are generated: a flat spiral in the XY plane in
// quarter turns, winding inward or outward with an even or a geometric
// spacing of its turns. It is drawn, evaluated and written like any path;
// its parameters go into its element record.

#include <helix/KxGeneratedPath.h>

class KxSpiralPropPage;

class KxSpiralAsset : public KxGeneratedPathAsset {
    KX_ELEMENT_HEADER()

public:
    enum KxSpiralDirection { SPIRAL_CLOCKWISE = 0, SPIRAL_COUNTER_CLOCKWISE = 1 };
    enum KxSpiralTaper { SPIRAL_INWARD = 0, SPIRAL_OUTWARD = 1 };
    enum KxSpiralShape { SPIRAL_LINEAR = 0, SPIRAL_EXPONENTIAL = 1 };
    // Parameter numbers of the update command, in the order of its flags.
    enum Parameter { TURNS = 0, DIRECTION, TAPER, TAPER_AMOUNT, SHAPE, NUM_PARAMETERS };

    explicit KxSpiralAsset(KxMetaMgr* meta);
    ~KxSpiralAsset() override;
    static KxElement* createInstance(KxMetaMgr* meta);

    QbString getDefaultName() const override;
    QbString getDllName() const override { return QbString("spiral"); }
    unsigned int getTitleId() const override { return 3; }

    float getNumTurns() const { return numTurns; }
    void setNumTurns(float turns) { numTurns = turns; }
    KxSpiralDirection getDirection() const { return direction; }
    void setDirection(KxSpiralDirection value) { direction = value; }
    KxSpiralTaper getTaper() const { return taper; }
    void setTaper(KxSpiralTaper value) { taper = value; }
    float getTaperAmount() const { return taperAmount; }
    void setTaperAmount(float percent) { taperAmount = percent; }
    KxSpiralShape getShape() const { return shape; }
    void setShape(KxSpiralShape value) { shape = value; }

    // Generates the points again from the stored parameters.
    void createSpiralPath();
    void createSpiralPath(float turns, KxSpiralDirection dir, KxSpiralTaper taperKind, float amount,
                          KxSpiralShape shapeKind);
    // The offset of point i from the start radius: i a for the linear
    // spiral, (b^(i+1) - b) / 10 for the exponential one; negative inward.
    static double getRadiusAdd(long i, KxSpiralShape shapeKind, KxSpiralTaper taperKind, double a,
                               double b);

    // Its own page on the sheet; one page of the class in the inspector.
    void addPropertySheetPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;
    void addPropertyInspectorPages(KxMetaMgr* meta, KxCPropertySheet* sheet) override;

    float getParameter(int which) const override;
    void setParameter(int which, float value) override;
    void regenerate() override { createSpiralPath(); }
    void readParameters(QbString& text) override;

protected:
    // Turns too few to step between read as one turn.
    QbString parameterText() const override;

private:
    KxSpiralPropPage* ownPage = nullptr;
    static KxSpiralPropPage* mygClassPage;
    float numTurns = 4.0f;
    KxSpiralDirection direction = SPIRAL_CLOCKWISE;
    KxSpiralTaper taper = SPIRAL_INWARD;
    float taperAmount = 0.0f;
    KxSpiralShape shape = SPIRAL_LINEAR;
};

class KxCreateSpiralAssetCommand
    : public KxGeneratedPathCreateCommand<KxCreateSpiralAssetCommand, KxSpiralAsset> {
public:
    KxCreateSpiralAssetCommand(const QbString& name, KxMetaMgr* meta);
    static const QbString& doGetType();
};

class KxSpiralUpdateCmd : public KxGeneratedPathUpdateCmd<KxSpiralUpdateCmd, KxSpiralAsset,
                                                          KxSpiralAsset::NUM_PARAMETERS> {
public:
    KxSpiralUpdateCmd(const QbString& name, KxMetaMgr* meta)
        : KxGeneratedPathUpdateCmd(name, meta, "spiral") {}
    static const QbString& doGetType();

    void setNumTurns(float turns) { setParameter(KxSpiralAsset::TURNS, turns); }
    void setDirection(KxSpiralAsset::KxSpiralDirection value) {
        setParameter(KxSpiralAsset::DIRECTION, static_cast<float>(value));
    }
    void setTaper(KxSpiralAsset::KxSpiralTaper value) {
        setParameter(KxSpiralAsset::TAPER, static_cast<float>(value));
    }
    void setTaperAmount(float percent) { setParameter(KxSpiralAsset::TAPER_AMOUNT, percent); }
    void setShape(KxSpiralAsset::KxSpiralShape value) {
        setParameter(KxSpiralAsset::SHAPE, static_cast<float>(value));
    }
};
