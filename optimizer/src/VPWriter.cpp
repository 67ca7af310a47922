// Writing the scene in the optimiser's compact form: no indentation, one field
// a line, defaults left out, DEF/USE from the node graph, routes after the scene.
#include <cerrno>
#include <cstring>

#include <sceneslimcore/JSProgram.h>
#include <sceneslimcore/VPReport.h>
#include <sceneslimcore/VPScene.h>
#include "VPNumberText.h"

// Carries the state of one run. writeNode appends text to buf_ and marks each node it writes, so
// that a later visit gives USE; it also records in state_ the scope an ordinary node was written
// in. writeRoutes reads those marks and records, so the nodes of a scope have to be written before
// its routes.
class VPWriter {
public:
    VPWriter(VPScene& scene, std::FILE* file) : scene_(scene), file_(file) {}

    void writeScene();
    std::string& text() { return buf_; }

private:
    void writeNode(VPNode* node);
    void writeField(VPNode* node, VPNodeField* entry, bool withValues, bool isNode);
    void writeRoutes(VPNode* node, VPNode* scope);
    void writeRouteScope(const std::vector<VPNode*>& nodes, VPNode* scope);
    void writeValue(int theType, const VPValue* value);
    void writeElement(const VPValue& value, size_t i);
    void writeNumbers(const VPValue& value);
    bool equalsDefault(VPNode* node, VPNodeField* entry);
    // Small enough to stay in the cache between filling and writing.
    void flushIfLarge() {
        // Checked between items, so the buffer can grow past 64 KiB by the size of one item.
        // Without a file nothing is flushed and the whole text stays for text().
        if (file_ && buf_.size() >= (64u << 10)) flush();
    }

public:
    void flush();

private:
    VPScene& scene_;
    std::FILE* file_;
    std::string buf_;
    // A node whose writeGeneration equals this number has already been written in this run.
    unsigned generation_ = 0;
    // The first pass is number 1, so the 0 that writeNode stores in a new NodeState means not yet
    // visited.
    unsigned routePass_ = 0;
    // The PROTO whose body is being written, nullptr at the top level.
    VPNode* scope_ = nullptr;
    // Per node: the scope it was written in and the last route pass that saw it.
    struct NodeState {
        VPNode* scope;
        unsigned routePass;
    };
    std::unordered_map<VPNode*, NodeState> state_;
};

// A short write ends the run here, so the buffer is cleared only once fwrite has taken all of it.
void VPWriter::flush() {
    if (!file_ || buf_.empty()) return;
    if (std::fwrite(buf_.data(), 1, buf_.size(), file_) != buf_.size()) {
        std::fprintf(VPReport::stream(), "Failed to write the output: %s\n", std::strerror(errno));
        fatalExit();
    }
    buf_.clear();
}

void VPWriter::writeScene() {
    // Raising the scene's counter makes the marks of earlier writes stale at once, with no walk
    // over the nodes to reset them.
    generation_ = ++scene_.writeGeneration_;
    buf_ += "#VRML V2.0 utf8\n";
    for (VPNode* node : scene_.roots) {
        if (node)
            writeNode(node);
        else
            buf_ += "NULL\n";
        flushIfLarge();
    }
    // Routes come last because a route is printed only if its destination has been written, and
    // that is not known until all roots are out.
    writeRouteScope(scene_.roots, nullptr);
    flush();
}

void VPWriter::writeRouteScope(const std::vector<VPNode*>& nodes, VPNode* scope) {
    // A fresh number for each scope lets writeRoutes tell nodes seen in this walk from those seen
    // in an earlier one.
    ++routePass_;
    for (VPNode* node : nodes)
        if (node) writeRoutes(node, scope);
}

void VPWriter::writeNode(VPNode* node) {
    bool written = node->writeGeneration == generation_;
    switch (node->nodeType) {
        case VPNode::EXTERNPROTO:
            // A declaration met again prints nothing, where an ordinary node would print USE.
            if (written) return;
            node->writeGeneration = generation_;
            buf_ += "EXTERNPROTO ";
            buf_ += node->name;
            buf_ += " [\n";
            // Without values: the interface of an EXTERNPROTO lists only class, type and name.
            for (VPNodeField* e : node->fields) writeField(node, e, false, false);
            buf_ += "] ";
            // An empty URL list still needs its brackets to read back.
            if (node->url && node->url->size() > 0)
                writeValue(VPField::MFString, node->url);
            else
                buf_ += "[]\n";
            return;
        case VPNode::PROTO: {
            if (written) return;
            node->writeGeneration = generation_;
            buf_ += "PROTO ";
            buf_ += node->name;
            buf_ += " [\n";
            for (VPNodeField* e : node->fields) writeField(node, e, true, false);
            buf_ += "] {\n";
            // Nodes written while scope_ points here record this PROTO as their scope. The outer
            // value is put back afterwards, or the nodes that follow would be taken for part of
            // this body and lose their routes.
            VPNode* outer = scope_;
            scope_ = node;
            for (VPNode* b : node->body) {
                if (b)
                    writeNode(b);
                else
                    buf_ += "NULL\n";
            }
            // A prototype's routes stay inside its body.
            writeRouteScope(node->body, node);
            scope_ = outer;
            buf_ += "}\n";
            return;
        }
        default: break;
    }
    if (written) {
        // USE can only refer to a name, so a node reached twice must have one.
        VP_CHECK_TEXT(node->hasName(), "node->name != NULL");
        buf_ += "USE ";
        buf_ += node->name;
        buf_ += '\n';
        return;
    }
    // Marked before its fields are written, so a node that is reached again from inside itself
    // becomes a USE instead of recursing without end.
    node->writeGeneration = generation_;
    state_[node] = {scope_, 0};
    if (node->hasName()) {
        buf_ += "DEF ";
        buf_ += node->name;
        buf_ += ' ';
    }
    buf_ += node->baseProto->name;
    buf_ += " {\n";
    // The fields a Script declares itself go out as declarations, with class and type before the
    // name; the fields of its base type follow as plain settings.
    if (node->nodeType == VPNode::SCRIPT)
        for (VPNodeField* e : node->scriptFields) writeField(node, e, true, false);
    for (VPNodeField* e : node->fields) {
        // A parsed program takes the place of the stored url value and skips the default check.
        // print has to deliver text already escaped for the surrounding quotes.
        if (node->nodeType == VPNode::SCRIPT && node->program && e->field->name == "url") {
            buf_ += "url \"javascript:\n";
            node->program->print(buf_);
            buf_ += "\"\n";
            continue;
        }
        writeField(node, e, true, true);
    }
    buf_ += "}\n";
}

// The declaration is found by the identity of its VPField, not by name, so a node's entries must
// share the field objects of its base type.
bool VPWriter::equalsDefault(VPNode* node, VPNodeField* entry) {
    VPNodeField* decl = nullptr;
    for (VPNodeField* d : node->baseProto->fields)
        if (d->field == entry->field) {
            decl = d;
            break;
        }
    VP_CHECK_TEXT(decl != nullptr, "found");
    // With no known default, leaving the field out could change its value, so it is written
    // whatever it holds.
    if (decl->defaultUnknown) return false;
    if (VPField::isMFField(entry->field->theType)) return sameListValue(entry->value, decl->value);
    return sameSingleValue(entry->value, decl->value);
}

// With isNode false the entry is a declaration and gets class and type; with isNode true only its
// name. A redirect replaces the value by IS, and withValues false ends the line after the name.
void VPWriter::writeField(VPNode* node, VPNodeField* entry, bool withValues, bool isNode) {
    VPField* field = entry->field;
    bool isEvent = field->theClass == VPField::EVENT_IN || field->theClass == VPField::EVENT_OUT;
    if (isNode && withValues && !entry->redirect) {
        // An event set without IS carries nothing a player keeps.
        if (isEvent) return;
        // Node fields are not compared with their defaults, so a children list that became empty
        // is still written as "children []".
        if (field->theType != VPField::SFNode && field->theType != VPField::MFNode &&
            equalsDefault(node, entry))
            return;
    }
    if (!isNode) {
        buf_ += VPField::className(field->theClass);
        buf_ += ' ';
        buf_ += VPField::typeName(field->theType);
        buf_ += ' ';
        buf_ += field->name;
    } else if (entry->redirect && field->theClass == VPField::EXPOSED_FIELD) {
        // An exposedField can be tied to one of its events only, and the class of the interface
        // field tells which. translation tied to an eventIn moveTo gives "set_translation IS
        // moveTo"; tied to an eventOut moved it gives "translation_changed IS moved".
        int interfaceClass = entry->redirect->field->theClass;
        if (interfaceClass == VPField::EVENT_IN) buf_ += "set_";
        buf_ += field->name;
        if (interfaceClass == VPField::EVENT_OUT) buf_ += "_changed";
    } else {
        buf_ += field->name;
    }
    if (entry->redirect) {
        buf_ += " IS ";
        buf_ += entry->redirect->field->name;
        buf_ += '\n';
        return;
    }
    if (!withValues || isEvent) {
        buf_ += '\n';
        return;
    }
    buf_ += ' ';
    if (!entry->value || entry->value->size() == 0) {
        if (VPField::isMFField(field->theType)) {
            buf_ += "[]\n";
            return;
        }
        // An empty list can be written as [], but an empty single value has no text form. The
        // context names the node and field in the report before the check fails.
        pushContext("Writing %s node %s, field %s", node->typeName(), node->displayName(),
                    field->name.c_str());
        VP_CHECK_TEXT(false, "value != NULL");
    }
    writeValue(field->theType, entry->value);
}

void VPWriter::writeElement(const VPValue& v, size_t i) {
    switch (v.elementType) {
        case VPField::SFBool:
            VP_CHECK_TEXT(v.ints[i] == 0 || v.ints[i] == 1, "value == TRUE || value == FALSE");
            buf_ += v.ints[i] ? "TRUE\n" : "FALSE\n";
            return;
        case VPField::SFTime: appendDouble(buf_, v.times[i]); break;
        // Strings are stored with their quotes, so they are copied as they are.
        case VPField::SFString: buf_ += v.strings[i]; break;
        case VPField::SFImage: {
            const VPImage& img = v.images[i];
            appendInt(buf_, img.width);
            buf_ += ' ';
            appendInt(buf_, img.height);
            buf_ += ' ';
            appendInt(buf_, img.components);
            char hex[16];
            // The first pixel starts a new line and so does each sixth one after it: 7 pixels give
            // a line of six and a line of one.
            for (size_t p = 0; p < img.pixels.size(); ++p) {
                buf_ += p % 6 == 0 ? '\n' : ' ';
                int n = std::snprintf(hex, sizeof hex, "0x%x", img.pixels[p]);
                buf_.append(hex, n);
            }
            break;
        }
        case VPField::SFNode:
            if (v.nodes[i])
                writeNode(v.nodes[i]);
            else
                buf_ += "NULL\n";
            return;
        default: return;  // numbers go through writeNumbers
    }
    buf_ += '\n';
}

// Number lists, the bulk of most worlds, go through a buffer on the stack:
// one append for many numbers rather than one for each.
void VPWriter::writeNumbers(const VPValue& v) {
    // Zero stands for integers here, since writeValue sends only SFInt32 and the float types to
    // this method.
    int k = VPValue::floatsPerElement(v.elementType);
    size_t n = v.size();
    char chunk[4096];
    char* p = chunk;
    // Leaves room for one whole element of up to four numbers, each with its separator. As p is
    // tested only before an element, a lower reserve could let one run past the chunk.
    char* const full = chunk + sizeof chunk - 4 * (kNumberTextMax + 1) - 1;
    // A guess of decimals per component: the columns of a list differ (a grid's
    // 0.1 steps beside 4-decimal heights) but each mostly keeps its own.
    int decimals[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < n; ++i) {
        if (p > full) {
            buf_.append(chunk, p);
            p = chunk;
            flushIfLarge();
        }
        if (k == 0) {
            p = writeInt(p, v.ints[i]);
        } else {
            // Components lie one after another: with k = 3, element 2 starts at floats[6].
            const float* f = &v.floats[i * size_t(k)];
            p = writeFloat(p, f[0], decimals[0]);
            for (int j = 1; j < k; ++j) {
                *p++ = ' ';
                p = writeFloat(p, f[j], decimals[j]);
            }
        }
        *p++ = '\n';
    }
    buf_.append(chunk, p);
}

void VPWriter::writeValue(int theType, const VPValue* value) {
    size_t n = value->size();
    bool multi = VPField::isMFField(theType);
    // A list of exactly one element goes without brackets, which VRML allows: "children Box {"
    // rather than "children [".
    if (multi && n != 1) buf_ += "[\n";
    if (value->elementType == VPField::SFInt32 || VPValue::floatsPerElement(value->elementType)) {
        writeNumbers(*value);
    } else {
        for (size_t i = 0; i < n; ++i) {
            // A NULL choice keeps its place, so the indices of the others stay.
            if (multi && value->elementType == VPField::SFNode && !value->nodes[i])
                buf_ += "Group {\n}\n";
            else
                writeElement(*value, i);
            flushIfLarge();
        }
    }
    if (multi && n != 1) buf_ += "]\n";
}

void VPWriter::writeRoutes(VPNode* node, VPNode* scope) {
    if (node->nodeType != VPNode::SCRIPT && node->nodeType != VPNode::OTHER) return;
    auto it = state_.find(node);
    // Only nodes written in this scope: an outer node reached from a body keeps
    // its routes outside.
    if (it == state_.end() || it->second.scope != scope || it->second.routePass == routePass_)
        return;
    // Set before the children are visited, so a node shared by several parents prints its routes
    // once and a cycle ends.
    it->second.routePass = routePass_;
    // Only outgoing routes are printed, so a route appears at its source and not again at its
    // destination.
    for (VPRoute* r : node->outRoutes) {
        // A route to a node that is not in the output would not read back.
        auto dest = state_.find(r->destNode);
        if (dest == state_.end() || r->destNode->writeGeneration != generation_) continue;
        buf_ += "ROUTE ";
        buf_ += node->name;
        buf_ += '.';
        buf_ += r->sourceField->name;
        buf_ += " TO ";
        buf_ += r->destNode->name;
        buf_ += '.';
        buf_ += r->destField->name;
        buf_ += '\n';
    }
    for (VPNodeField* e : node->fields)
        if (e->value &&
            (e->field->theType == VPField::SFNode || e->field->theType == VPField::MFNode))
            for (VPNode* child : e->value->nodes)
                if (child) writeRoutes(child, scope);
}

void VPScene::write(std::FILE* file) {
    VPWriter writer(*this, file);
    writer.writeScene();
}

// A null file turns flush into a no-op, so the buffer holds the full scene at the end. The move is
// spelled out because text() returns a reference, which would otherwise be copied.
std::string VPScene::writeToString() {
    VPWriter writer(*this, nullptr);
    writer.writeScene();
    return std::move(writer.text());
}
