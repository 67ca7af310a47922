// Binding nodes read from files: values that bind nothing become the default.

#include "NodeTestSupport.h"

#include <scenecore/SoSFEnum.h>

#include <string>

namespace {

class SoMaterialBindingTest : public NodeTest {};

}  // namespace

TEST_F(SoMaterialBindingTest, BindingsThatBindNothingReadAsTheDefault) {
    struct Case {
        const char* node;
        const char* value;
        const char* held;
    };
    // NONE and DEFAULT end up as the default of the node's own class, OVERALL for materials and
    // PER_VERTEX_INDEXED for the others. The row with a real binding for each class shows that
    // other values are kept as read.
    const Case cases[] = {
        {"MaterialBinding", "NONE", "OVERALL"},
        {"MaterialBinding", "DEFAULT", "OVERALL"},
        {"MaterialBinding", "PER_FACE", "PER_FACE"},
        {"NormalBinding", "NONE", "PER_VERTEX_INDEXED"},
        {"NormalBinding", "DEFAULT", "PER_VERTEX_INDEXED"},
        {"NormalBinding", "PER_PART", "PER_PART"},
        {"TextureCoordinateBinding", "DEFAULT", "PER_VERTEX_INDEXED"},
        {"TextureCoordinateBinding", "PER_VERTEX", "PER_VERTEX"},
    };
    for (const Case& c : cases) {
        std::string text = std::string(c.node) + " { value " + c.value + " }";
        SCOPED_TRACE(text);
        SoSeparator* root = readScene("#Ostrel V2.1 ascii\nSeparator { " + text + " }");
        ASSERT_NE(root, nullptr);
        SbString held;
        // Reading the field by name and as text lets one loop serve three node classes without
        // naming their types or enums.
        root->getChild(0)->getField("value")->get(held);
        EXPECT_STREQ(held.getString(), c.held);
        root->unref();
    }
}
