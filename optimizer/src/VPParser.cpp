// Reading VRML97 text into the scene. Strict where the passes need structure
// (interfaces, routes, IS), lenient where a value does not matter to them.
#include <algorithm>
#include <cstdint>
#include <string>

#include <sceneslimcore/VPReport.h>
#include <sceneslimcore/VPScene.h>

namespace {

// Defined beside the node reader.
bool feedsOnlyScripts(const VPNode* proto, const VPField* field);

// Deeper nesting than this is refused rather than risking the stack.
constexpr int kMaxNesting = 1000;

// How far the reading goes between two calls of the release hook, as a
// share of the text and within bounds; what was read within the last step is
// kept for looking back. A fixed large step would never give a small file back.
constexpr size_t kReleaseParts = 32;
constexpr size_t kReleaseStepMin = size_t(64) << 10;
constexpr size_t kReleaseStepMax = size_t(1) << 20;

// Elements of a list read before its length is estimated, and how far ahead
// its end is looked for.
constexpr size_t kListSample = 16;
constexpr size_t kListLookAhead = size_t(4) << 20;

}  // namespace

void VPScene::parseFailure(const char* what) {
    std::string text = "Line " + std::to_string(tok_.line()) + ": " + what;
    if (tok_.tokType() == VPTokenizer::TokNone)
        text += ", got the end of the file";
    else
        text += ", got '" + std::string(tok_.token().substr(0, 64)) + "'";
    failAssertion(text.c_str(), __FILE__, __LINE__);
}

void VPScene::expect(char c) {
    tok_.nextToken();
    if (!tok_.isChar(c)) {
        char what[] = "'?' expected";
        what[1] = c;
        parseFailure(what);
    }
}

std::string VPScene::expectIdentifier(const char* what) {
    tok_.nextToken();
    if (tok_.tokType() != VPTokenizer::TokId) parseFailure(what);
    return std::string(tok_.token());
}

bool VPScene::isSkippedName(std::string_view name) const {
    if (currentProtoSkipped_ && currentProtoSkipped_->count(name)) return true;
    return skippedNames_.count(name) != 0;
}

void VPScene::parseText(std::string_view text, std::function<void(size_t)> release) {
    tok_.setText(text);
    if (release)
        tok_.setReleaseHook(std::move(release), std::clamp(text.size() / kReleaseParts,
                                                           kReleaseStepMin, kReleaseStepMax));
    tok_.skipWhite();
    if (tok_.rest().substr(0, 15) != "#VRML V2.0 utf8") {
        std::fputs("This is not a VRML 2.0 file\n", VPReport::stream());
        fatalExit();
    }
    for (;;) {
        VPNode* node = nullptr;
        if (parseStatement(node, true) == Stmt::Cell) {
            roots.push_back(node);
            continue;
        }
        // Something that starts no statement: never let it silently end the world.
        tok_.nextToken();
        if (tok_.tokType() == VPTokenizer::TokNone) break;
        reportError("Line %d: unexpected '%.64s' at the top level", tok_.line(),
                    std::string(tok_.token()).c_str());
    }
    tok_.setReleaseHook({}, 0);
}

VPScene::Stmt VPScene::parseStatement(VPNode*& node, bool inList) {
    for (;;) {
        tok_.nextToken();
        while (tok_.isWord("ROUTE")) {
            parseRoute();
            tok_.nextToken();
        }
        Stmt result;
        if (tok_.isWord("EXTERNPROTO")) {
            node = parseExternProto();
            return Stmt::Cell;
        } else if (tok_.isWord("PROTO")) {
            result = parseProto(node, inList);
        } else if (tok_.isWord("NULL")) {
            node = nullptr;
            return Stmt::Cell;
        } else if (tok_.isWord("DEF")) {
            std::string name = expectIdentifier("node name expected after DEF");
            result = parseNode(name, node);
        } else if (tok_.isWord("USE")) {
            std::string name = expectIdentifier("node name expected after USE");
            VPNode* used = lookupNode(name);
            if (used) {
                // A Script's fields are not traversed, so they may hold an
                // ancestor, and so may a PROTO instance's field that only
                // Script fields take, as the player allows.
                for (size_t i = openNodes_.size(); i-- > 0;) {
                    const VPNode* open = openNodes_[i];
                    if (open->nodeType == VPNode::SCRIPT) break;
                    const VPNode* type = open->baseProto;
                    if (type && type->nodeType == VPNode::PROTO && openFields_[i] &&
                        feedsOnlyScripts(type, openFields_[i]))
                        break;
                    if (open == used) parseFailure("USE of a node inside itself");
                }
                used->refCount++;
                node = used;
                return Stmt::Cell;
            }
            if (!isSkippedName(name)) parseFailure("USE of an undefined node name");
            result = Stmt::Skipped;  // the node was skipped for its unknown type
        } else {
            tok_.pushBack();
            result = parseNode(std::string(), node);
        }
        if (result == Stmt::Skipped && inList) continue;
        return result;
    }
}

VPNode* VPScene::parseExternProto() {
    VPNode* node = newNode(VPNode::EXTERNPROTO);
    node->name = expectIdentifier("EXTERNPROTO name expected");
    node->builtIn = parsingBuiltins_;
    expect('[');
    node->fields = parseFieldDecls(false);
    expect(']');
    bool skipped = false;
    node->url = parseTypedValue(VPField::MFString, skipped);
    if (protos.count(node->name))
        parseFailure(("EXTERNPROTO " + node->name + " is declared already").c_str());
    protos.emplace(node->name, node);
    return node;
}

VPScene::Stmt VPScene::parseProto(VPNode*& result, bool inList) {
    VPNode* node = newNode(VPNode::PROTO);
    node->name = expectIdentifier("PROTO name expected");
    pushContext("Parsing PROTO %s", node->name.c_str());
    expect('[');
    node->fields = parseFieldDecls(true);
    expect(']');
    expect('{');
    if (currentProto) parseFailure("PROTO definitions do not nest");
    VPNameTable bodyNames;
    VPNameSet bodySkipped;
    currentProto = node;
    currentProtoNamedNodes = &bodyNames;
    currentProtoSkipped_ = &bodySkipped;
    VPNode* statement = nullptr;
    while (parseStatement(statement, true) == Stmt::Cell) node->body.push_back(statement);
    currentProto = nullptr;
    currentProtoNamedNodes = nullptr;
    currentProtoSkipped_ = nullptr;
    expect('}');
    popContext();
    if (protos.count(node->name)) {
        reportError("Duplicate definition found for PROTO %s (deleting)!", node->name.c_str());
        return parseStatement(result, inList);
    }
    protos.emplace(node->name, node);
    protoList.push_back(node);
    result = node;
    return Stmt::Cell;
}

VPScene::Stmt VPScene::skipUnknownNode(const std::string& defName) {
    std::string typeName(tok_.token());
    int line = tok_.line();
    reportError("Line %d node type %s unknown!", line, typeName.c_str());
    // Only reached with leniency: skip the word and the body that follows it.
    if (!defName.empty())
        (currentProtoSkipped_ ? *currentProtoSkipped_ : skippedNames_).insert(defName);
    tok_.nextToken();
    if (!tok_.isChar('{')) {
        tok_.pushBack();
        return Stmt::Skipped;
    }
    int depth = 1;
    while (depth > 0) {
        tok_.nextToken();
        if (tok_.tokType() == VPTokenizer::TokNone)
            parseFailure("'}' expected to end the unknown node");
        if (tok_.isChar('{') || tok_.isChar('[')) ++depth;
        if (tok_.isChar('}') || tok_.isChar(']')) --depth;
    }
    if (!tok_.isChar('}')) parseFailure("'}' expected to end the unknown node");
    return Stmt::Skipped;
}

namespace {
// Whether every IS of `field` in the body of `proto` names a Script's field,
// or a field of a PROTO instance that itself only feeds Scripts.
bool feedsOnlyScriptsIn(const VPNode* proto, const VPField* field, const VPNode* node,
                        std::vector<const VPNode*>& seen) {
    if (!node || std::find(seen.begin(), seen.end(), node) != seen.end()) return true;
    seen.push_back(node);
    for (const VPNodeField* entry : node->fields) {
        if (entry->redirect && entry->redirect->proto == proto && entry->redirect->field == field) {
            const VPNode* type = node->baseProto;
            if (node->nodeType != VPNode::SCRIPT &&
                !(type && type->nodeType == VPNode::PROTO && type != proto &&
                  feedsOnlyScripts(type, entry->field)))
                return false;
        }
        if (entry->value)
            for (const VPNode* child : entry->value->nodes)
                if (!feedsOnlyScriptsIn(proto, field, child, seen)) return false;
    }
    return true;
}

bool feedsOnlyScripts(const VPNode* proto, const VPField* field) {
    std::vector<const VPNode*> seen;
    for (const VPNode* node : proto->body)
        if (!feedsOnlyScriptsIn(proto, field, node, seen)) return false;
    return true;
}
}  // namespace

VPScene::Stmt VPScene::parseNode(const std::string& defName, VPNode*& result) {
    tok_.nextToken();
    VPNode* type = tok_.tokType() == VPTokenizer::TokId ? findProto(tok_.token()) : nullptr;
    if (!type) {
        if (tok_.tokType() == VPTokenizer::TokId) return skipUnknownNode(defName);
        tok_.pushBack();
        return Stmt::End;
    }
    expect('{');
    if (++depth_ > kMaxNesting) parseFailure("nodes nested too deeply");
    bool isScript = type->name == "Script" && type->builtIn;
    VPNode* node = newNode(isScript ? VPNode::SCRIPT : VPNode::OTHER);
    node->refCount = 1;
    node->baseProto = type;
    openNodes_.push_back(node);
    openFields_.push_back(nullptr);
    if (isScript) node->scriptFields = parseFieldDecls(true);
    result = node;
    if (!defName.empty()) {
        node->name = defName;
        // A PROTO body is a name scope of its own: only its own names can clash.
        VPNameTable& scope = currentProtoNamedNodes ? *currentProtoNamedNodes : namedNodes;
        auto clash = scope.find(defName);
        if (VPNode* existing = clash == scope.end() ? nullptr : clash->second) {
            reportError("Duplicate definition for node %s (deleting)!", defName.c_str());
            existing->refCount++;
            result = existing;
        } else {
            scope.emplace(defName, node);
        }
    }
    node->fields = parseNodeFields(type);
    expect('}');
    openNodes_.pop_back();
    openFields_.pop_back();
    --depth_;
    if (type->nodeType == VPNode::PROTO && result == node) type->instances.push_back(node);
    return Stmt::Cell;
}

std::vector<VPNodeField*> VPScene::parseNodeFields(VPNode* type) {
    std::vector<VPNodeField*> settings;
    for (;;) {
        tok_.nextToken();
        while (tok_.isWord("ROUTE")) {
            parseRoute();
            tok_.nextToken();
        }
        if (tok_.tokType() != VPTokenizer::TokId) {
            tok_.pushBack();
            return settings;
        }
        std::string_view word = tok_.token();
        enum Form { Plain, SetForm, ChangedForm } form = Plain;
        VPNodeField* decl = nullptr;
        for (VPNodeField* d : type->fields) {
            const std::string& name = d->field->name;
            if (word == name) {
                decl = d;
                form = Plain;
                break;
            }
            if (word.size() == name.size() + 4 && word.substr(0, 4) == "set_" &&
                word.substr(4) == name) {
                decl = d;
                form = SetForm;
            } else if (word.size() >= 9 && word.size() == name.size() + 8 &&
                       word.substr(name.size()) == "_changed" &&
                       word.substr(0, name.size()) == name) {
                decl = d;
                form = ChangedForm;
            }
        }
        if (!decl) {
            tok_.pushBack();
            return settings;
        }
        VPField* field = decl->field;
        VPNodeField* entry = newNodeField(field);
        if (!openFields_.empty()) openFields_.back() = field;
        parseValue(entry);
        if (!openFields_.empty()) openFields_.back() = nullptr;
        if (entry->redirect && entry->redirect->field->theType != field->theType)
            parseFailure(("IS connects fields of different types for " + field->name).c_str());
        if (form == SetForm) {
            if (!entry->redirect || entry->redirect->field->theClass != VPField::EVENT_IN)
                parseFailure(
                    ("set_" + field->name + " must be IS connected to an eventIn").c_str());
            if (field->theClass != VPField::EXPOSED_FIELD)
                std::fprintf(VPReport::stream(), "Warning: Line %d, set_%s converted to %s\n",
                             tok_.line(), field->name.c_str(), field->name.c_str());
        } else if (form == ChangedForm) {
            if (!entry->redirect || entry->redirect->field->theClass != VPField::EVENT_OUT ||
                field->theClass != VPField::EXPOSED_FIELD)
                parseFailure(
                    (field->name + "_changed must be an exposedField IS connected to an eventOut")
                        .c_str());
        }
        settings.push_back(entry);
    }
}

void VPScene::parseRedirect(VPNodeField* entry) {
    if (!currentProto) parseFailure("IS outside a PROTO body");
    std::string name = expectIdentifier("interface field name expected after IS");
    for (VPNodeField* d : currentProto->fields) {
        if (d->field->name == name) {
            entry->redirect = VPRedirect{currentProto, d->field};
            return;
        }
    }
    parseFailure("IS names no interface field of the PROTO");
}

void VPScene::parseValue(VPNodeField* entry) {
    tok_.nextToken();
    if (tok_.isWord("IS")) {
        parseRedirect(entry);
        return;
    }
    tok_.pushBack();
    bool skipped = false;
    entry->value = parseTypedValue(entry->field->theType, skipped);
}

std::vector<VPNodeField*> VPScene::parseFieldDecls(bool withValues) {
    std::vector<VPNodeField*> decls;
    for (;;) {
        tok_.nextToken();
        int theClass =
            tok_.tokType() == VPTokenizer::TokId ? VPField::classFromName(tok_.token()) : -1;
        if (theClass < 0) {
            tok_.pushBack();
            return decls;
        }
        tok_.nextToken();
        int theType = tok_.tokType() == VPTokenizer::TokId ? VPField::typeFromName(tok_.token())
                                                           : VPField::TypeNone;
        if (theType == VPField::TypeNone) parseFailure("field type expected");
        std::string name = expectIdentifier("field name expected");
        VPNodeField* entry = newNodeField(newField(theClass, theType, name));
        bool isEvent = theClass == VPField::EVENT_IN || theClass == VPField::EVENT_OUT;
        bool readValue = withValues;
        if (!withValues) {
            tok_.nextToken();
            if (tok_.isChar('='))
                readValue = true;
            else
                tok_.pushBack();
            // The real defaults of a file's external prototype are in the other file,
            // whatever this one says: no setting may be dropped as equal to them.
            entry->defaultUnknown = !isEvent && !parsingBuiltins_;
        }
        if (readValue) {
            if (!isEvent) {
                parseValue(entry);
            } else {
                tok_.nextToken();
                if (tok_.isWord("IS"))
                    parseRedirect(entry);
                else
                    tok_.pushBack();
            }
            if (entry->redirect && entry->redirect->field->theType != theType)
                parseFailure(("IS connects fields of different types for " + name).c_str());
        }
        decls.push_back(entry);
    }
}

void VPScene::parseRoute() {
    int line = tok_.line();
    std::string sourceName = expectIdentifier("node name expected after ROUTE");
    expect('.');
    std::string sourceFieldName = expectIdentifier("field name expected");
    tok_.nextToken();
    if (!tok_.isWord("TO")) parseFailure("TO expected");
    std::string destName = expectIdentifier("node name expected after TO");
    expect('.');
    std::string destFieldName = expectIdentifier("field name expected");

    VPNode* source = lookupNode(sourceName);
    VPNode* dest = lookupNode(destName);
    for (auto [node, name] : {std::pair{source, &sourceName}, std::pair{dest, &destName}}) {
        if (node) continue;
        if (isSkippedName(*name)) {
            reportAlert("Line %d: ROUTE of the skipped node %s dropped", line, name->c_str());
            return;
        }
        parseFailure(("ROUTE names the undefined node " + *name).c_str());
    }

    // A route end is the declaration on the node's type (or the Script's own),
    // found by its name or, for an exposedField, with the event suffix or prefix.
    auto findEnd = [](VPNode* node, const std::string& word, bool isSource) -> VPNodeField* {
        auto search = [&](const std::vector<VPNodeField*>& decls) -> VPNodeField* {
            for (VPNodeField* d : decls) {
                const std::string& name = d->field->name;
                if (word == name) return d;
                if (d->field->theClass != VPField::EXPOSED_FIELD) continue;
                if (isSource ? word == name + "_changed" : word == "set_" + name) return d;
            }
            return nullptr;
        };
        VPNodeField* found = search(node->baseProto->fields);
        if (!found && node->nodeType == VPNode::SCRIPT) found = search(node->scriptFields);
        return found;
    };
    VPNodeField* sourceDecl = findEnd(source, sourceFieldName, true);
    if (!sourceDecl)
        parseFailure(
            ("ROUTE source node " + sourceName + " has no field " + sourceFieldName).c_str());
    VPNodeField* destDecl = findEnd(dest, destFieldName, false);
    if (!destDecl)
        parseFailure(
            ("ROUTE destination node " + destName + " has no field " + destFieldName).c_str());
    // Both ends of a route carry one type; an event of another type would be
    // read as this field's values by every later pass.
    int sourceType = sourceDecl->field->theType, destType = destDecl->field->theType;
    if (sourceType != destType) {
        reportError("Line %d: ROUTE %s.%s TO %s.%s joins fields of different types, %s and %s",
                    line, sourceName.c_str(), sourceFieldName.c_str(), destName.c_str(),
                    destFieldName.c_str(), VPField::typeName(sourceType),
                    VPField::typeName(destType));
        return;  // only reached with leniency: the route is dropped
    }
    sourceDecl->flags |= VPNodeField::FIELD_ROUTE_SOURCE;
    destDecl->flags |= VPNodeField::FIELD_ROUTE_DEST;
    newRoute(source, sourceDecl->field, dest, destDecl->field);
}

bool VPScene::parseNumbers(float* out, int count, const char* partialName) {
    for (int i = 0; i < count; ++i) {
        tok_.nextToken();
        int t = tok_.tokType();
        if (t != VPTokenizer::TokInt && t != VPTokenizer::TokFloat) {
            tok_.pushBack();
            // A value cut short loses data: an Error, not a silent drop.
            if (i > 0) reportError("Partial %s on line %d", partialName, tok_.line());
            return false;
        }
        out[i] = tok_.floatValue();
    }
    return true;
}

bool VPScene::parseImage(VPValue*& value) {
    int32_t header[3];
    tok_.nextToken();
    if (!tok_.intValue(header[0])) {
        tok_.pushBack();
        return false;
    }
    for (int i = 1; i < 3; ++i) {
        tok_.nextToken();
        if (!tok_.intValue(header[i])) parseFailure("SFImage height and components expected");
    }
    VPImage image{header[0], header[1], header[2], {}};
    if (image.width < 0 || image.height < 0 || image.components < 0 || image.components > 4)
        parseFailure("SFImage size out of range");
    int64_t count = int64_t(image.width) * image.height;
    // Each pixel takes at least two characters of the text.
    if (count > int64_t(tok_.rest().size()))
        parseFailure("SFImage has more pixels than the file holds");
    image.pixels.reserve(size_t(count));
    for (int64_t i = 0; i < count; ++i) {
        tok_.nextToken();
        int32_t pixel;
        if (!tok_.intValue(pixel, true)) parseFailure("SFImage pixel value expected");
        image.pixels.push_back(static_cast<uint32_t>(pixel));
    }
    if (!value) value = newValue(VPField::SFImage);
    value->images.push_back(std::move(image));
    return true;
}

bool VPScene::parseElement(int elemType, VPValue*& value, bool inList, bool& skippedNode) {
    auto target = [&]() -> VPValue& {
        if (!value) value = newValue(elemType);
        return *value;
    };
    switch (elemType) {
        case VPField::SFBool:
            tok_.nextToken();
            if (tok_.tokType() != VPTokenizer::TokBoolean) break;
            target().ints.push_back(tok_.boolValue() ? 1 : 0);
            return true;
        case VPField::SFInt32: {
            tok_.nextToken();
            int32_t v;
            if (!tok_.intValue(v)) break;
            target().ints.push_back(v);
            return true;
        }
        case VPField::SFFloat:
        case VPField::SFTime:
            tok_.nextToken();
            if (tok_.tokType() != VPTokenizer::TokInt && tok_.tokType() != VPTokenizer::TokFloat)
                break;
            if (elemType == VPField::SFTime)
                target().times.push_back(tok_.doubleValue());
            else
                target().floats.push_back(tok_.floatValue());
            return true;
        case VPField::SFVec2f:
        case VPField::SFVec3f:
        case VPField::SFColor:
        case VPField::SFRotation: {
            float v[4];
            int k = VPValue::floatsPerElement(elemType);
            const char* name = elemType == VPField::SFVec2f   ? "Vec2f"
                               : elemType == VPField::SFColor ? "Color"
                                                              : "Vec3f";
            if (!parseNumbers(v, k, name)) return false;
            // One by one: a range insert of so few copies them with a call.
            VPValue& t = target();
            for (int j = 0; j < k; ++j) t.floats.push_back(v[j]);
            return true;
        }
        case VPField::SFString:
            tok_.nextToken();
            if (tok_.tokType() != VPTokenizer::TokString) break;
            target().strings.emplace_back(tok_.token());
            return true;
        case VPField::SFImage: return parseImage(value);
        case VPField::SFNode: {
            VPNode* node = nullptr;
            Stmt r = parseStatement(node, inList);
            if (r == Stmt::End) return false;
            if (r == Stmt::Skipped) {
                skippedNode = true;
                return false;
            }
            target().nodes.push_back(node);
            return true;
        }
        default: return false;
    }
    tok_.pushBack();
    return false;
}

// A list of numbers is given about its final size once a few elements are
// read, and again each time it fills that: the text they took and the distance to the closing
// bracket tell how many follow. The bracket is looked for only so far ahead, not to read a whole
// file at once; a longer list grows as usual from there.
void VPScene::reserveList(VPValue& value, size_t listStart, size_t elements) {
    int perElement = VPValue::floatsPerElement(value.elementType);
    if (!perElement && value.elementType != VPField::SFInt32) return;
    size_t used = tok_.offset() - listStart;
    std::string_view ahead = tok_.rest().substr(0, kListLookAhead);
    size_t left = std::min(ahead.find(']'), ahead.size());
    if (used == 0) return;
    // One element in 16 more than the estimate, for lines that run longer.
    size_t estimate = left / used * elements + (left % used) * elements / used;
    // At least an eighth more than now, so that estimates made again as the
    // list outgrows them stay few.
    size_t total = std::max(elements + estimate + estimate / 16, elements + elements / 8 + 1);
    if (perElement)
        value.floats.reserve(total * size_t(perElement));
    else
        value.ints.reserve(total);
}

VPValue* VPScene::parseTypedValue(int theType, bool& skippedNode) {
    VPValue* value = nullptr;
    int elemType = VPField::elementType(theType);
    if (!VPField::isMFField(theType)) {
        if (!parseElement(elemType, value, false, skippedNode) && skippedNode &&
            theType == VPField::SFNode) {
            // The node of an unknown type was skipped; the field holds NULL instead.
            value = newValue(VPField::SFNode);
            value->nodes.push_back(nullptr);
        }
        return value;
    }
    tok_.nextToken();
    if (!tok_.isChar('[')) {
        tok_.pushBack();
        parseElement(elemType, value, false, skippedNode);
        return value;
    }
    if (++depth_ > kMaxNesting) parseFailure("values nested too deeply");
    size_t listStart = tok_.offset(), elements = 0;
    int perElement = VPValue::floatsPerElement(elemType);
    bool numbers = perElement > 0 || elemType == VPField::SFInt32;
    for (;;) {
        // Once the value exists, numbers are read in one loop that converts
        // each as it scans it; what that loop leaves goes element by element.
        if (numbers && value) {
            // Up to the room the estimate made; there the estimate is made
            // again from all read so far, rather than doubling the store.
            size_t room =
                perElement ? (value->floats.capacity() - value->floats.size()) / size_t(perElement)
                           : value->ints.capacity() - value->ints.size();
            if (elements >= kListSample && room == 0) {
                reserveList(*value, listStart, elements);
                room = perElement
                           ? (value->floats.capacity() - value->floats.size()) / size_t(perElement)
                           : value->ints.capacity() - value->ints.size();
            }
            size_t limit =
                elements < kListSample ? kListSample - elements : std::max<size_t>(room, 1);
            size_t n = perElement ? tok_.readFloats(value->floats, perElement, limit)
                                  : tok_.readInts(value->ints, limit);
            if (n) {
                bool sampling = elements < kListSample;
                elements += n;
                if (sampling && elements == kListSample) reserveList(*value, listStart, elements);
                continue;
            }
        }
        if (!parseElement(elemType, value, true, skippedNode)) break;
        if (++elements == kListSample) reserveList(*value, listStart, elements);
    }
    // A list whose first numbers were shorter than the rest was given too
    // much room: give it back while the list is small enough to copy.
    if (numbers && value) {
        auto fit = [](auto& store) {
            if (store.capacity() - store.size() > store.size() / 8 + 16) store.shrink_to_fit();
        };
        if (perElement)
            fit(value->floats);
        else
            fit(value->ints);
    }
    expect(']');
    --depth_;
    return value;
}
