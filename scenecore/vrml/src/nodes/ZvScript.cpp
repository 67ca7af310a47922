/*
 * Implements the Script node, whose fields are partly built in and partly declared in each record.
 * A per-instance table, fields_, describes both kinds and drives access lookup, reading, writing
 * and copying. The built-in fields come first in it, and their count marks where the declared ones
 * begin.
 */
#include <scenecore/ZvScript.h>

#include <scenecore/SoError.h>
#include <scenecore/SoInput.h>
#include <scenecore/SoOutput.h>
#include <scenecore/SoWriteAction.h>
#include <scenecore/ZvDB.h>

void ZvScript::initClass() {
    classTypeId = createNodeType(ZvChildNode::getClassTypeId(), "Script", createInstance);
}

void* ZvScript::createInstance() { return new ZvScript; }

ZvScript::ZvScript() : fields_(this) {
    const int callbacks = ZvDB::enableChangeCallbacks(0);
    url.setContainer(this);
    // In each group the default flag is set last, because assigning a value clears it.
    url.setNum(0);
    url.setDefault(TRUE);
    mustEvaluate.setContainer(this);
    mustEvaluate.setValue(FALSE);
    mustEvaluate.setDefault(TRUE);
    directOutput.setContainer(this);
    directOutput.setValue(FALSE);
    directOutput.setDefault(TRUE);
    fields_.addField("url", &url, EXPOSED_FIELD, FALSE);
    fields_.addField("mustEvaluate", &mustEvaluate, FIELD, FALSE);
    fields_.addField("directOutput", &directOutput, FIELD, FALSE);
    // Must equal the number of addField calls above: reading and copying use it to tell declared
    // fields from built-in ones.
    fields_.setNumBuiltInFields(3);
    ZvDB::enableChangeCallbacks(callbacks);
    // Node values of declared fields are children that no action visits.
    setNumChildrenToTraverse(0);
}

ZvScript::~ZvScript() {
    // The declared fields go with the table; nothing may be queued for them.
    enableNotify(FALSE);
}

ZvNode::FieldAccess ZvScript::getFieldAccess(const SoField* field) const {
    return fields_.getFieldAccess(fields_.findFieldByPointer(field));
}

bool ZvScript::readInstance(SoInput* in, unsigned short flags) {
    const SbBool notifying = enableNotify(FALSE);
    bool ok = true;
    // Declarations and the rest of the record may alternate, so reading repeats until a later pass
    // adds no field. If pass 0 finds two declarations and pass 1 a third, pass 2 finds none and
    // ends the loop; a successful read takes at least two passes.
    for (int pass = 0; ok; ++pass) {
        const int before = fields_.getNumFields();
        ok = fields_.readDescriptions(in, TRUE, TRUE) && readInstance2(in, flags, FALSE);
        if (pass >= 1 && fields_.getNumFields() == before) break;
    }
    if (ok) {
        // Starts after the built-in fields, since url is itself an exposed field and would fail
        // this test.
        for (int i = fields_.getNumBuiltInFields(); i < fields_.getNumFields(); ++i) {
            if (fields_.getFieldAccess(i) != EXPOSED_FIELD) continue;
            SoReadError::post(in, "Exposed fields are not allowed in Scripts");
            ok = false;
            break;
        }
    }
    // Notification is restored and the child list rebuilt on failure as well, so both match
    // whatever fields were read.
    enableNotify(notifying);
    updateChildList();
    return ok;
}

void ZvScript::write(SoWriteAction* action) {
    SoOutput* out = action->getOutput();
    // The counting pass goes through the base class; only the later pass writes the header, the
    // declared fields and the footer.
    if (out->getStage() == SoOutput::COUNT_REFS) {
        ZvChildNode::write(action);
        return;
    }
    if (writeHeader(out)) return;
    fields_.write(out, TRUE);
    writeFooter(out);
}

void ZvScript::copyContents(const SoFieldContainer* from, SbBool copyConnections) {
    const auto* source = static_cast<const ZvScript*>(from);
    // A fresh copy has only the built-in fields.
    if (fields_.getNumFields() == fields_.getNumBuiltInFields())
        fields_.copyFieldDescriptions(&source->fields_);
    ZvChildNode::copyContents(from, copyConnections);
}
