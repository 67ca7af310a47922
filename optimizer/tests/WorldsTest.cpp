// The sample worlds (data/samples) through the whole program: the output reads
// back in the optimiser itself, is never larger than the input, and keeps every
// route that can carry an event. Which routes can is judged here on its own,
// from the input alone, without the cascade.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include <sceneslimcore/VPCompress.h>
#include <sceneslimcore/VPReport.h>
#include <testsupport/TestPaths.h>
#include "TestSupport.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> sampleWorlds() {
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(fs::path(NIMBRA_DATA_DIR) / "samples"))
        if (entry.path().extension() == ".wrl") files.push_back(entry.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

// "scope:Source.field TO Target.field", the scope being the PROTO whose body
// holds the route, or empty at the top level.
using RouteSet = std::set<std::string>;

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Whether the program text assigns `name` (or an element of it) anywhere.
bool assigns(const std::string& text, const std::string& name) {
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        if (at > 0 && isWordChar(text[at - 1])) continue;
        size_t i = at + name.size();
        if (i < text.size() && isWordChar(text[i])) continue;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i < text.size() && text[i] == '[') i = text.find(']', i) + 1;
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
        if (i + 1 < text.size() && text[i] == '=' && text[i + 1] != '=') return true;
    }
    return false;
}

std::string routeName(const std::string& scope, const VPRoute* r) {
    return scope + ":" + r->sourceNode->name + "." + r->sourceField->name + " TO " +
           r->destNode->name + "." + r->destField->name;
}

// Every route of the scene, by the statements that hold its ends.
void collectRoutes(const std::vector<VPNode*>& nodes, const std::string& scope,
                   std::set<VPNode*>& seen, std::vector<std::pair<std::string, VPRoute*>>& out) {
    for (VPNode* n : nodes) {
        if (!n || !seen.insert(n).second) continue;
        if (n->nodeType == VPNode::PROTO) {
            collectRoutes(n->body, n->name, seen, out);
            continue;
        }
        if (n->nodeType == VPNode::EXTERNPROTO) continue;
        for (VPRoute* r : n->outRoutes) out.emplace_back(scope, r);
        for (const auto* list : {&n->fields, &n->scriptFields})
            for (VPNodeField* e : *list)
                if (e->value && e->value->elementType == VPField::SFNode)
                    collectRoutes(e->value->nodes, scope, seen, out);
    }
}

std::vector<std::pair<std::string, VPRoute*>> routesOf(VPScene& scene) {
    std::vector<std::pair<std::string, VPRoute*>> out;
    std::set<VPNode*> seen;
    collectRoutes(scene.roots, "", seen, out);
    return out;
}

// Whether something can ever send from this field, judged from the text of the
// world: standard eventOuts fire; a Script's eventOut fires when its program
// assigns it; an instance's eventOut when its body connects something to it;
// an exposedField when an event can reach it.
class FiringJudge {
public:
    explicit FiringJudge(const std::vector<std::pair<std::string, VPRoute*>>& routes)
        : routes_(routes) {}

    bool fires(VPNode* node, VPField* field, int depth = 0) {
        if (depth > 20) return true;
        if (node->nodeType == VPNode::SCRIPT) {
            std::string text;
            for (VPNodeField* e : node->fields)
                if (e->field->name == "url") text = e->value->strings[0];
            return assigns(text, field->name);
        }
        if (node->baseProto->nodeType == VPNode::PROTO) {
            for (const VPIsLink& link : node->baseProto->isLinks)
                if (link.protoField == field && fires(link.node, link.nodeField, depth + 1))
                    return true;
            return false;
        }
        if (field->theClass == VPField::EVENT_OUT) return true;
        if (field->theClass != VPField::EXPOSED_FIELD) return false;
        for (const auto& [scope, r] : routes_)
            if (r->destNode == node && r->destField == field &&
                fires(r->sourceNode, r->sourceField, depth + 1))
                return true;
        return false;
    }

private:
    const std::vector<std::pair<std::string, VPRoute*>>& routes_;
};

TEST(WorldsTest, OptimisedSamplesReadBackAreSmallerAndKeepTheirLiveRoutes) {
    std::vector<std::string> files = sampleWorlds();
    ASSERT_GE(files.size(), 11u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        CapturedReports reports;
        std::string text = readFile(file);
        std::string out = optimiseFully(text);
        EXPECT_LE(out.size(), text.size());
        EXPECT_EQ(reports.text(), "");

        // It reads back, and the optimiser runs on it again.
        std::unique_ptr<VPScene> again;
        ASSERT_NO_THROW(again = parseWorld(out));
        EXPECT_NO_THROW(optimiseFully(out));

        auto input = parseWorld(text);
        scanScene(*input);
        auto inRoutes = routesOf(*input);
        RouteSet written;
        for (const auto& [scope, r] : routesOf(*again)) written.insert(routeName(scope, r));
        FiringJudge judge(inRoutes);
        int live = 0;
        for (const auto& [scope, r] : inRoutes) {
            if (!judge.fires(r->sourceNode, r->sourceField)) continue;
            ++live;
            EXPECT_TRUE(written.count(routeName(scope, r))) << routeName(scope, r);
        }
        EXPECT_GT(live, 0);
        // Nothing is invented.
        RouteSet read;
        for (const auto& [scope, r] : inRoutes) read.insert(routeName(scope, r));
        for (const std::string& r : written) EXPECT_TRUE(read.count(r)) << r;
    }
}

}  // namespace
