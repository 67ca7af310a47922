#pragma once
// The VRML97 Text geometry: lays its strings out line by line with the
// metrics of a shared text font, stretches or compresses lines by the
// spacing between characters (length, maxExtent), and draws, picks and
// bounds the result glyph by glyph in the z = 0 plane. The Shape lets it
// draw and pick itself.

#include <playercore/YpGeometryNode.h>
#include <playercore/YpTextFont.h>

#include <cstdint>
#include <vector>

class YpText : public YpGeometryNode {
public:
    enum { kString, kFontStyle, kLength, kMaxExtent };
    // Justification codes of the FontStyle's justify strings.
    enum Justify { kFirst = 0, kBegin = 1, kMiddle = 2, kEnd = 3 };

    static const YpNodeClass& nodeClass();
    static YpNode* create(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);

    YpText(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
    ~YpText() override;

    const YpGuid& getTypeGuid() const override;
    void initialize(YpExecutionContext* scene) override;
    int eventInChanged(int fieldIndex) override;
    void computeBoundingBox(YpBox3f& box) override;
    void pick(YpPickAction* action) override;
    void invalidateCache() override;
    YpGeometryRenderObject* build(YpRenderAction* action, uint32_t mask) override;
    void drawDirect(YpRenderAction* action, YpAppearanceState* state) override;
    int getPickMode() override { return 1; }

    // The font in use (loaded on demand); null only before initialize.
    YpTextFont* getFont();
    int getLineCount() const { return int(lines_.size()); }
    const std::vector<uint16_t>& getLine(int i) const { return lines_[size_t(i)]; }
    // Space added after each character of line i but the last.
    float getExtraSpacing(int i) const { return extraSpacing_[size_t(i)]; }
    // Pen position of the first character of line i.
    void getLineOrigin(int i, float origin[2]);
    Justify getMajorJustify() const { return major_; }
    Justify getMinorJustify() const { return minor_; }

private:
    struct Pen;

    void loadFont(YpRenderContext context);
    // The font for this renderer, loaded again when it belongs to another.
    void ensureFont(YpRenderAction* action);
    void takeLayoutSettings();
    void convertStrings();
    void readLengths();
    void computeSpacing();
    void computeLineBoxes();
    YpBox2f lineBox(int i);
    float widestAdvance();
    void drawLine(YpRenderAction* action, YpAppearanceState* state, int i, bool textured, float k);
    void pickLine(YpPickAction* action, YpRenderAction* renderAction, int i, float a);
    // Marks the layout changed for the box and the holding Shape.
    void layoutChanged();

    YpTextFont* font_ = nullptr;  // one reference
    bool fontReloadNeeded_ = false;
    std::vector<std::vector<uint16_t>> lines_;
    std::vector<float> extraSpacing_;
    std::vector<YpBox2f> lineBoxes_;
    bool boxesValid_ = false;
    std::vector<float> lengths_;
    float maxExtent_ = 0;
    bool horizontal_ = true;
    bool leftToRight_ = true;
    bool topToBottom_ = true;
    Justify major_ = kBegin;
    Justify minor_ = kFirst;
    float spacing_ = 1;
};

extern "C" YpNode* createYpText(YpNodeFields* block, YpNodeType* type, YpExecutionContext* scene);
