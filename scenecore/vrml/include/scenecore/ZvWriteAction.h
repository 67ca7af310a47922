#pragma once
// Writes a VRML97 graph as VRML97 text: the header, the world's PROTO and
// EXTERNPROTO definitions, the graph with DEF/USE, then the ROUTE lines.
// A counting pass decides what is written and collects definitions and
// routes per scope (file level and each PROTO body); the writing pass emits
// them. The project file of the authoring program is written by it.

#include <scenecore/SoWriteAction.h>

class SbName;
class SbString;
class SoField;
class SoOutput;
class SoPath;
class SoPathList;
class ZvFileContext;
class ZvProtoDef;

class ZvWriteAction : public SoWriteAction {
    SO_ACTION_HEADER(ZvWriteAction)
    static void initClass();

    // Writes to an output of its own (the standard output), or to `out`.
    // The context must outlive the action.
    explicit ZvWriteAction(ZvFileContext* context);
    ZvWriteAction(ZvFileContext* context, SoOutput* out);
    ~ZvWriteAction() override;

    // Each node with an editable object gets its annotation line.
    void setObjectAnnotation(int flag) { objectAnnotation_ = flag; }
    int isObjectAnnotation() const { return objectAnnotation_; }

    using SoWriteAction::apply;
    // Only whole graphs are written: paths write nothing.
    void apply(SoPath* path) override;
    void apply(const SoPathList& pathList, SbBool obeysRules = FALSE) override;

    // The context of the write under way, or null.
    static ZvFileContext* getCurrentContext() { return currentContext; }
    static int isActive() { return currentContext != nullptr; }

    // During a write: the definition is written at the start of the scope
    // being counted.
    static void savePrototype(ZvProtoDef* definition);
    // During a write: the routes into the field are written at the end of
    // the scope being counted; both ends are marked as referenced from a
    // field, so that ends in the graph get DEF names.
    static void saveRoutes(SoField* field, SoOutput* out);
    // Inside a PROTO body being written: the field's IS lines (with the
    // declaration keyword when given). TRUE when any was written;
    // valueFromInterface tells whether one maps to a field or exposedField.
    static int writeIS(SoOutput* out, SoField* field, const SbName& fieldName,
                       const SbString* keyword, int& valueFromInterface);

protected:
    void beginTraversal(SoNode* node) override;

private:
    // Writes the whole file for the node, counting pass first.
    void writeFile(SoNode* node);

    static inline ZvFileContext* currentContext = nullptr;

    ZvFileContext* context_;
    int objectAnnotation_ = 0;
};
