/*
 * Converts between scene paths and text names such as Car/Shape[1]. A name is split at slashes,
 * and a depth-first search from the scene root collects the paths whose nodes match the pieces in
 * order, with other nodes allowed in between. In the other direction, a name grows from the path's
 * last node upwards, and the search is rerun to see whether each added piece narrows the result.
 * Both directions share the search, so changing its match rules or visiting order changes what
 * existing names refer to.
 */
#include <scenecore/JwCommandManager.h>
#include <scenecore/JwI18N.h>
#include <scenecore/JwManagerManager.h>
#include <scenecore/JwNameManager.h>
#include <scenecore/JwScene.h>
#include <scenecore/JwSceneManager.h>
#include <scenecore/SbString.h>
#include <scenecore/SoChildList.h>
#include <scenecore/SoPath.h>
#include <scenecore/SoPathList.h>
#include <scenecore/SoSFNode.h>
#include <scenecore/ZvBaseGroup.h>
#include <scenecore/ZvExternProtoDef.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvShape.h>
#include <scenecore/ZvTransform.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace {

// A name that matches more paths than this stops the name from growing.
constexpr int kJwNameMaxMatches = 100;

// An index of -1 means no usable [n] was given. A bad type means the text names no node class,
// which leaves the node and PROTO names to match on.
struct JwNameComponent {
    std::string name;
    SoType type = SoType::badType();
    int index = -1;
};

SoNode* jwNameSceneRoot() {
    JwSceneManager* scenes = JwManagerManager::getSceneManager();
    JwScene* scene = scenes != nullptr ? scenes->getCurrentScene() : nullptr;
    return scene != nullptr ? scene->getSceneRoot() : nullptr;
}

void jwNameReport(unsigned int textId, const SbString& name) {
    if (JwCommandManager* manager = JwManagerManager::getCommandManager())
        manager->errorMessage("%s%s", JwI18N::getString(textId), name.getString());
}

// The PROTO's name, else the EXTERNPROTO's; empty for other nodes.
std::string jwNameProtoName(const SoNode* node) {
    if (node == nullptr || !node->isOfType(ZvProtoUse::getClassTypeId())) return {};
    const auto* instance = static_cast<const ZvProtoUse*>(node);
    if (instance->getDefinition() != nullptr)
        return instance->getDefinition()->getProtoName().getString();
    if (instance->getExternDefinition() != nullptr)
        return instance->getExternDefinition()->getProtoName().getString();
    return {};
}

std::string jwNameTypeName(const SoNode* node) {
    std::string proto = jwNameProtoName(node);
    if (!proto.empty()) return proto;
    return node->getFileFormatName();
}

std::string jwNameComponentOf(const SoNode* node) {
    const std::string own = node->getName().getString();
    if (own.empty()) return jwNameTypeName(node);
    std::string escaped;
    for (char c : own) {
        // Escaping keeps a slash in a node's own name from splitting it: A/B is written A\/B, and
        // jwNameSplit turns it back into A/B.
        if (c == '/') escaped += '\\';
        escaped += c;
    }
    return escaped;
}

std::vector<JwNameComponent> jwNameSplit(const SbString& text) {
    const std::string name = text.getString();
    std::vector<std::string> parts;
    std::string current;
    for (size_t i = 0; i < name.size(); ++i) {
        // Empty pieces are dropped, so a leading, trailing or doubled slash adds no component.
        if (name[i] == '/' && (i == 0 || name[i - 1] != '\\')) {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current += name[i];
        }
    }
    if (!current.empty()) parts.push_back(current);

    std::vector<JwNameComponent> components;
    for (std::string& part : parts) {
        JwNameComponent component;
        const size_t bracket = part.find('[');
        if (bracket != std::string::npos) {
            const char* digits = part.c_str() + bracket + 1;
            char* end = nullptr;
            // strtol sets errno on overflow but does not clear it on success. Where long is as
            // wide as int, overflow returns INT_MAX, which only the ERANGE test catches.
            errno = 0;
            const long value = std::strtol(digits, &end, 10);
            // Shape[2] gets index 2. Shape[x] and Shape[-1] are reported and keep -1, so they then
            // act like plain Shape.
            if (end == digits || *end != ']' || errno == ERANGE || value < 0 || value > INT_MAX)
                jwNameReport(203, text);
            else
                component.index = static_cast<int>(value);
            part.erase(bracket);
        }
        for (char c : part)
            if (c != '\\') component.name += c;
        component.type = SoType::fromName(SbName(component.name.c_str()));
        components.push_back(std::move(component));
    }
    return components;
}

// The type test is for equality, so a component naming a base class does not match nodes of
// derived classes by type.
bool jwNameMatches(const SoNode* node, const JwNameComponent& component) {
    if (component.name == node->getName().getString()) return true;
    if (!component.type.isBad() && component.type == node->getTypeId()) return true;
    const std::string proto = jwNameProtoName(node);
    return !proto.empty() && proto == component.name;
}

// components[which] is the next piece to match; the ones before it were matched by ancestors.
// Parents come before their children and siblings in child order, which fixes what [n] means. The
// path is changed in place and has its old length again on return.
void jwNameSearch(SoPath* path, const std::vector<JwNameComponent>& components, size_t which,
                  SoPathList& results) {
    SoNode* parent = path->getNode(path->getFullLength() - 1);
    SoChildList* children = parent->getChildren();
    if (children == nullptr) return;
    SoNode* implementation = parent->isOfType(ZvProtoUse::getClassTypeId())
                                 ? static_cast<ZvProtoUse*>(parent)->getActualNode()
                                 : nullptr;
    for (int i = 0; i < children->getLength(); ++i) {
        SoNode* child = (*children)[i];
        // The containsNode test prevents endless recursion when a node is reachable from itself. A
        // PROTO instance's actual node is skipped, so the search does not enter the implementation
        // through it.
        if (child == nullptr || !child->isOfType(ZvNode::getClassTypeId()) ||
            child == implementation || path->containsNode(child))
            continue;
        path->append(i);
        size_t next = which;
        if (jwNameMatches(child, components[which])) {
            // After a full match the search goes on below with the same last component, so with
            // nested Groups the name Group finds both. A copy is stored because the working path
            // keeps changing. An earlier component advances for this subtree alone; siblings still
            // look for the current one.
            if (which + 1 == components.size())
                results.append(path->copy());
            else
                next = which + 1;
        }
        jwNameSearch(path, components, next, results);
        path->pop();
    }
}

std::string jwNameJoin(const std::deque<std::string>& components) {
    std::string joined;
    for (const std::string& component : components) {
        if (!joined.empty()) joined += '/';
        joined += component;
    }
    return joined;
}

}  // namespace

void JwNameManager::getPathsFromName(const SbString& name, SoPathList& paths) {
    paths.truncate(0);
    SoNode* root = jwNameSceneRoot();
    const std::vector<JwNameComponent> components = jwNameSplit(name);
    if (root == nullptr || components.empty()) return;
    SoPath* path = new SoPath(root);
    path->ref();
    SoPathList found;
    jwNameSearch(path, components, 0, found);
    path->unref();
    // Only the last component's index selects a path, counting from 0 in search order. With three
    // matches, Shape gives all three, Shape[2] the third, and Shape[3] is reported and leaves the
    // list empty.
    const int index = components.back().index;
    if (index < 0) {
        for (int i = 0; i < found.getLength(); ++i) paths.append(found[i]);
    } else if (index < found.getLength()) {
        paths.append(found[index]);
    } else {
        jwNameReport(204, name);
    }
}

SoPath* JwNameManager::getPathFromName(const char* name) {
    if (name == nullptr) return nullptr;
    SoPathList paths;
    getPathsFromName(SbString(name), paths);
    if (paths.getLength() == 0) return nullptr;
    // The list is local, so the caller gets a copy of the first match; no reference is taken on it
    // here.
    return paths[0]->copy();
}

SbString JwNameManager::getNameFromPath(const SoPath* path) {
    SbString name;
    getNameFromPath(path, name);
    return name;
}

// Ancestors are prepended only where they reduce the number of matches. If Shape matches 5 paths,
// Group/Shape still 5 and Car/Shape 2, Group is dropped and the second of the two is named
// Car/Shape[1]. The name stays empty if the path does not pass through the scene root.
void JwNameManager::getNameFromPath(const SoPath* path, SbString& name) {
    name = "";
    SoNode* root = jwNameSceneRoot();
    if (path == nullptr || root == nullptr) return;
    int rootAt = -1;
    for (int i = 0; i < path->getFullLength() && rootAt < 0; ++i)
        if (path->getNode(i) == root) rootAt = i;
    if (rootAt < 0) return;
    // The path as the search makes them: from the root on.
    SoPath* fromRoot = new SoPath(root);
    fromRoot->ref();
    for (int i = rootAt + 1; i < path->getFullLength(); ++i) fromRoot->append(path->getIndex(i));

    std::deque<std::string> components;
    SoPathList results;
    // INT_MAX lets the first component in whatever its match count, and still stands after the
    // loop if the path ends at the root.
    int count = INT_MAX;
    bool tookOff = false;
    for (int i = fromRoot->getFullLength() - 1; i > 0; --i) {
        components.push_front(jwNameComponentOf(fromRoot->getNode(i)));
        getPathsFromName(SbString(jwNameJoin(components).c_str()), results);
        const int matches = results.getLength();
        tookOff = false;
        if (matches > kJwNameMaxMatches) {
            count = matches;
            break;
        }
        if (matches >= count) {
            components.pop_front();
            tookOff = true;
            continue;
        }
        count = matches;
        // One match needs no more ancestors; zero matches also ends the loop, and no index is
        // added.
        if (matches < 2) break;
    }
    if (count > 1 && count != INT_MAX && !components.empty()) {
        // The results belong to the longer name just rejected, so the kept name is searched again
        // before its index is taken.
        if (tookOff) getPathsFromName(SbString(jwNameJoin(components).c_str()), results);
        const int index = results.findPath(*fromRoot);
        if (index >= 0) components.back() += "[" + std::to_string(index) + "]";
    }
    fromRoot->unref();
    name = jwNameJoin(components).c_str();
}

// Without a usable node name, a transform with a single child stands for that child, and a shape
// for its geometry: a Transform holding one Shape with a Box gives Box. With two children, the
// transform's own type name is used.
void JwNameManager::getSimpleNodeName(SoNode* node, SbString& name, int useNodeName) {
    name = "";
    if (node == nullptr) return;
    if (useNodeName && node->getName().getLength() > 0) {
        name = node->getName().getString();
        return;
    }
    if (node->isOfType(ZvTransform::getClassTypeId())) {
        SoChildList* children = node->getChildren();
        if (children != nullptr && children->getLength() == 1 && (*children)[0] != nullptr)
            node = (*children)[0];
    }
    if (node->isOfType(ZvShape::getClassTypeId())) {
        SoField* field = node->getField("geometry");
        if (field != nullptr && field->isOfType(SoSFNode::getClassTypeId())) {
            SoNode* geometry = static_cast<SoSFNode*>(field)->getValue();
            if (geometry != nullptr) node = geometry;
        }
    }
    const std::string type = jwNameTypeName(node);
    name = type == "Anchor" ? "Link" : type.c_str();
}
