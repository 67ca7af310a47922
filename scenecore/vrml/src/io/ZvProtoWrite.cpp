// Writing PROTO and EXTERNPROTO definitions and instances; only the VRML97
// writer writes them, in its counting and writing passes.
#include <scenecore/SoMFString.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoWriteAction.h>
#include <scenecore/ZvExternProtoDef.h>
#include <scenecore/ZvFileContext.h>
#include <scenecore/ZvProtoDef.h>
#include <scenecore/ZvProtoDict.h>
#include <scenecore/ZvProtoUse.h>
#include <scenecore/ZvWriteAction.h>

namespace {

// A PROTO interface sits this many levels deeper than its keyword line,
// its closing bracket one level less.
constexpr int kInterfaceIndent = 6;
constexpr int kBracketIndent = 5;

void writeAll(const SoNodeList& nodes, SoOutput* out) {
    for (int i = 0; i < nodes.getLength(); ++i) nodes[i]->writeInstance(out);
}

}  // namespace

SbBool ZvProtoDef::countOnce() {
    if (markedForWriting_) return FALSE;
    // A scope declares a name once: a project opened again holds the
    // definitions read from its file beside those its kinds load, and both
    // describe the same node type. The first one counted stands for both.
    if (ZvFileContext* context = ZvWriteAction::getCurrentContext())
        if (ZvWriteInfo* scope = context->getTopWriteInfo();
            scope != nullptr && scope->declares(name_))
            return FALSE;
    markedForWriting_ = TRUE;
    if (marked == nullptr) marked = new SoNodeList;
    marked->append(this);
    ZvWriteAction::savePrototype(this);
    return TRUE;
}

void ZvProtoDef::clearWriteState() {
    markedForWriting_ = FALSE;
    delete writeInfo_;
    writeInfo_ = nullptr;
}

void ZvProtoDef::endWrite() {
    if (marked == nullptr) return;
    SoNodeList done(*marked);
    marked->truncate(0);
    for (int i = 0; i < done.getLength(); ++i) static_cast<ZvProtoDef*>(done[i])->clearWriteState();
}

void ZvProtoDef::writeNameAndInterface(SoOutput* out, const char* keyword, SbBool writeValues) {
    out->indent();
    out->write(keyword);
    out->write(' ');
    out->write(name_.getString());
    out->write(" [\n");
    out->incrementIndent(kInterfaceIndent);
    interface_.write(out, writeValues);
    out->decrementIndent(kInterfaceIndent - kBracketIndent);
    out->indent();
    out->write("]\n");
    out->decrementIndent(kBracketIndent);
}

void ZvProtoDef::write(SoWriteAction* action) {
    SoOutput* out = action->getOutput();
    ZvFileContext* context = ZvWriteAction::getCurrentContext();
    if (context == nullptr) return;
    if (out->getStage() == SoOutput::COUNT_REFS) {
        if (!countOnce()) return;
        delete writeInfo_;
        writeInfo_ = context->pushWriteInfo(this);
        interface_.write(out, TRUE);
        if (ownDictionary_ != nullptr) {
            SoNodeList nested;
            ownDictionary_->getAllDefinitions(nested);
            writeAll(nested, out);
        }
        writeAll(body_, out);
        context->popWriteInfo(FALSE);
        return;
    }
    if (!markedForWriting_ || writeInfo_ == nullptr) return;
    writeNameAndInterface(out, "PROTO", TRUE);
    out->indent();
    out->write("{\n");
    out->incrementIndent();
    context->pushWriteInfo(writeInfo_);
    writeInfo_->writeDefinitions(out);
    writeAll(body_, out);
    writeInfo_->writeRoutes(out);
    context->popWriteInfo(FALSE);
    out->decrementIndent();
    out->indent();
    out->write("}\n");
    clearWriteState();
}

void ZvExternProtoDef::write(SoWriteAction* action) {
    SoOutput* out = action->getOutput();
    if (ZvWriteAction::getCurrentContext() == nullptr) return;
    if (out->getStage() == SoOutput::COUNT_REFS) {
        countOnce();
        return;
    }
    if (!isMarkedForWriting()) return;
    writeNameAndInterface(out, "EXTERNPROTO", FALSE);
    // The URL list stands alone on its line at the keyword's depth.
    out->indent();
    url_.writeValueOnly(out);
    out->write('\n');
    clearWriteState();
}

void ZvProtoUse::write(SoWriteAction* action) {
    SoOutput* out = action->getOutput();
    if (out->getStage() == SoOutput::COUNT_REFS) {
        ZvProtoDef* counted = externDefinition_ != nullptr ? externDefinition_ : definition_;
        if (counted != nullptr) counted->writeInstance(out);
    }
    if (out->getStage() == SoOutput::COUNT_REFS || out->isBinary()) {
        ZvNode::write(action);
        return;
    }
    // The declarations are written grouped by kind; the values follow them.
    if (writeHeader(out)) return;
    fields_.writeValuesByKind(out, this);
    writeFooter(out);
}
