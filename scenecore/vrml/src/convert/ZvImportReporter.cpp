/*
 * Collects the warnings of an import. report looks up a text by number, fills in the type and name
 * of the node and stores it once per number and node, while addText stores a text as it comes;
 * copyMessages hands the collected lines out.
 */
#include <scenecore/JwI18N.h>
#include <scenecore/SoNode.h>
#include <scenecore/ZvDB.h>
#include <scenecore/ZvImportReporter.h>

namespace {

// Replaces every token left to right, resuming after each insertion, so an
// inserted name holding a token is left as it is.
std::string replaceReportToken(const std::string& text, const std::string& token,
                               const std::string& value) {
    // An empty token would be found at the same place for ever.
    if (token.empty()) return text;
    std::string out;
    size_t from = 0;
    for (size_t at = text.find(token, from); at != std::string::npos; at = text.find(token, from)) {
        out.append(text, from, at - from).append(value);
        from = at + token.size();
    }
    out.append(text, from, std::string::npos);
    return out;
}

}  // namespace

ZvImportReporter::ZvImportReporter() {
    // The tokens come from the message table; one that is missing there leaves its member
    // unchanged.
    if (const char* type = JwI18N::findString(3)) typeToken = type;
    if (const char* name = JwI18N::findString(4)) nameToken = name;
}

ZvImportReporter::~ZvImportReporter() = default;

void ZvImportReporter::report(int number, SoNode* node) {
    if (number < 0) return;
    const char* found = JwI18N::findString(static_cast<unsigned int>(number));
    // An empty or one-character text switches the message off.
    if (found == nullptr || found[0] == '\0' || found[1] == '\0') return;
    std::string text = found;
    // Null counts as a node here, so a message without a node appears once per number.
    if (!reported[number].insert(node).second) return;

    std::string typeName;
    std::string nodeName;
    if (node != nullptr) {
        nodeName = node->getName().getString();
        typeName = node->getTypeId().getName().getString();
    }
    text = replaceReportToken(text, typeToken, typeName);
    text = replaceReportToken(text, nameToken, nodeName);

    std::string line = "Warning: " + text;
    if (node != nullptr) {
        SbString location;
        ZvDB::getNodeLocationString(node, location);
        line.append("\n").append(location.getString());
    }
    messages.emplace_back(line.c_str());
}

void ZvImportReporter::addText(const char* text) {
    messages.emplace_back(text != nullptr ? text : "");
}

// Appends, so lines the caller already has are kept.
void ZvImportReporter::copyMessages(std::vector<SbString>& lines) const {
    lines.insert(lines.end(), messages.begin(), messages.end());
}
