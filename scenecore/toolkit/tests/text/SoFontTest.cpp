// The font node: the name and size it hands the text after it, its ignore
// flags and override.

#include "TextTestSupport.h"

#include <scenecore/SoFont.h>
#include <scenecore/SoFontStyle.h>

#include <string>
#include <vector>

namespace {

// The tests share no graph: fontAfter builds one for each case.
class SoFontTest : public ShapeTest {};

// The font name and size the callback action meets after `nodes`.
std::pair<std::string, float> fontAfter(const std::vector<SoNode*>& nodes) {
    auto* root = new SoSeparator;
    // The matching unref deletes the separator and with it the nodes nobody else references. A
    // node passed in two calls therefore needs a reference held by the caller.
    root->ref();
    for (SoNode* node : nodes) root->addChild(node);
    std::pair<std::string, float> seen;
    root->addChild(new StateNode([&seen](SoState* s) {
        seen = {SoFontNameElement::get(s).getString(), SoFontSizeElement::get(s)};
    }));
    SoCallbackAction action;
    action.apply(root);
    root->unref();
    return seen;
}

// The node starts with no reference; the graph it is added to takes it over.
SoFont* font(const char* name, float size) {
    auto* node = new SoFont;
    node->name = name;
    node->size = size;
    return node;
}

// An ignored field leaves the value that was in the state before, here the defaults "defaultFont"
// and 10, while the other field still applies.
TEST_F(SoFontTest, SetsTheNameAndSizeUnlessIgnoredOrOverridden) {
    SoFont* ignoredName = font("Arial", 20);
    ignoredName->name.setIgnored(TRUE);
    SoFont* ignoredSize = font("Arial", 20);
    ignoredSize->size.setIgnored(TRUE);
    SoFont* fixed = font("Courier New", 5);
    // With the override set, the font or font style that follows it in the same graph cannot
    // replace its name and size.
    fixed->setOverride(TRUE);
    fixed->ref();  // in two graphs
    auto* style = new SoFontStyle;
    style->family = SoFontStyle::SANS;
    style->size = 30;
    struct Case {
        const char* name;
        std::vector<SoNode*> nodes;
        std::string fontName;
        float size;
    } cases[] = {
        {"a new font", {new SoFont}, "defaultFont", 10},
        {"name and size", {font("Arial", 20)}, "Arial", 20},
        {"ignored name", {ignoredName}, "defaultFont", 20},
        {"ignored size", {ignoredSize}, "Arial", 10},
        {"an override holds against fonts below", {fixed, font("Arial", 20)}, "Courier New", 5},
        {"and against font styles", {fixed, style}, "Courier New", 5},
    };
    // Each pass uses up its nodes, as fontAfter deletes them; the fixed font alone appears in two
    // cases and survives through its extra reference.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::pair<std::string, float> seen = fontAfter(c.nodes);
        EXPECT_EQ(seen.first, c.fontName);
        EXPECT_EQ(seen.second, c.size);
    }
    fixed->unref();
}

}  // namespace
