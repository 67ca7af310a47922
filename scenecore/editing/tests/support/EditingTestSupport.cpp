/*
 * Supplies the run-time type code for the test undo item, commands and raw text field, and reads
 * and writes that field's text without parsing it.
 */
#include "EditingTestSupport.h"

JW_CONTAINER_ABSTRACT_SOURCE(TestUndoItem, JwUndoItem);
JW_COMMAND_SOURCE(TestCommand, JwCommand, "test")
JW_COMMAND_SOURCE(TestRawCommand, JwCommand, "raw")
JW_COMMAND_SOURCE(TestOneFieldCommand, JwCommand, "one")

SO_SFIELD_SOURCE(TestRawTextField, std::string, const std::string&)

void TestRawTextField::initClass() {
    // Every suite's set-up calls this, so a repeat must not create the type again.
    if (!classTypeId.isBad()) return;
    classTypeId = SoType::createType(SoSField::getClassTypeId(), "TestRawTextField",
                                     &TestRawTextField::createInstance);
}

SbBool TestRawTextField::readValue(SoInput* in) {
    std::string text;
    char c;
    while (in->get(c)) text += c;
    // Everything up to the end of the input is kept, spaces included.
    setValue(text);
    return TRUE;
}

void TestRawTextField::writeValue(SoOutput* out) const { out->write(value.c_str()); }
