// Engines: lazy evaluation, the gate, concatenate and select-one engines,
// unknown engines and output descriptions, engine lookup and copies.

#include "FieldTestSupport.h"

#include <scenecore/SoConcatenate.h>
#include <scenecore/SoEngineList.h>
#include <scenecore/SoGate.h>
#include <scenecore/SoNodeSensor.h>
#include <scenecore/SoSelectOne.h>
#include <scenecore/SoUnknownEngine.h>

#include <string>

// Supplies the static members of DoubleEngine, which the converter tests use as well, so it may be
// expanded only once in the program. It stands outside the unnamed namespace because members must
// be defined in a scope that encloses their class.
SO_ENGINE_SOURCE(DoubleEngine, SoEngine)

namespace {

// Adds nothing to the base fixture except a suite name of its own.
class SoEngineTest : public FieldTest {};

TEST_F(SoEngineTest, RegisteredTypes) {
    EXPECT_EQ(SoType::fromName("Engine"), SoEngine::getClassTypeId());
    EXPECT_TRUE(SoType::fromName("FieldConverter").isDerivedFrom(SoEngine::getClassTypeId()));
    EXPECT_TRUE(SoType::fromName("UnknownEngine").canCreateInstance());
    // This type is registered only by its own initClass(), so a test that called it earlier in the
    // same run would break this check.
    EXPECT_TRUE(SoType::fromName("SelectOne").isBad());
    EXPECT_TRUE(SoEngine::getClassTypeId().isDerivedFrom(SoFieldContainer::getClassTypeId()));
    EXPECT_TRUE(SoNode::getClassTypeId().isDerivedFrom(SoFieldContainer::getClassTypeId()));
}

TEST_F(SoEngineTest, GateDeliversOncePerTrigger) {
    // The value type is chosen at run time, so the input is a general field pointer and has to be
    // cast before values are set.
    auto* gate = held(new SoGate(SoMFFloat::getClassTypeId()));
    ASSERT_NE(gate->input, nullptr);
    EXPECT_EQ(gate->output->getConnectionType(), SoMFFloat::getClassTypeId());
    SoMFFloat target;
    FieldNode* node = held(new FieldNode);
    ASSERT_TRUE(node->mf.connectFrom(gate->output));
    auto* input = static_cast<SoMFFloat*>(gate->input);
    ASSERT_TRUE(input->set("[1, 2]"));
    // Neither connecting nor filling the input delivers anything while the gate is closed.
    EXPECT_EQ(node->mf.getNum(), 0);  // enable is FALSE

    gate->trigger.touch();
    EXPECT_EQ(textOf(node->mf), "[ 1, 2 ]");
    // The trigger let through one evaluation only, so this later input stays behind until the next
    // trigger.
    ASSERT_TRUE(input->set("[3, 4, 5]"));
    EXPECT_EQ(textOf(node->mf), "[ 1, 2 ]");
    gate->trigger.setValue();
    EXPECT_EQ(textOf(node->mf), "[ 3, 4, 5 ]");
    // Held back for now; it is the value that appears as soon as enable is switched on.
    ASSERT_TRUE(input->set("7"));
    EXPECT_EQ(textOf(node->mf), "[ 3, 4, 5 ]");

    // Enabling passes the current input at once, and every later change.
    gate->enable.setValue(TRUE);
    EXPECT_EQ(textOf(node->mf), "7");
    ASSERT_TRUE(input->set("[8, 9]"));
    EXPECT_EQ(textOf(node->mf), "[ 8, 9 ]");
    node->unref();
    gate->unref();
}

TEST_F(SoEngineTest, ConcatenateJoinsItsInputs) {
    auto* concat = held(new SoConcatenate(SoMFFloat::getClassTypeId()));
    FieldNode* node = held(new FieldNode);
    // Longer than the joined result, so the check also shows that the target shrinks from five
    // values to three.
    node->mf.set("[9 9 9 9 9]");
    node->mf.connectFrom(concat->output);
    static_cast<SoMFFloat*>(concat->input[0])->set("[1, 2]");
    // Input 1 is left empty and adds nothing, not even a gap: 2 + 0 + 1 values give three.
    static_cast<SoMFFloat*>(concat->input[2])->set("3");
    EXPECT_EQ(textOf(node->mf), "[ 1, 2, 3 ]");
    // Each input can also be found by name as a field, with the number counted from 0.
    EXPECT_NE(concat->getField("input9"), nullptr);
    node->unref();
    concat->unref();
}

TEST_F(SoEngineTest, SelectOnePicksByIndex) {
    auto* select = held(new SoSelectOne(SoMFVec3f::getClassTypeId()));
    // Built from the multiple-value type, the engine offers the matching single-value type as its
    // output.
    EXPECT_EQ(select->output->getConnectionType(), SoSFVec3f::getClassTypeId());
    SoSFVec3f target;
    auto* holder = held(new FieldNode);
    static_cast<SoMFVec3f*>(select->input)->set("[1 1 1, 2 2 2]");
    // A field notifies (and so goes stale) once adopted or enabled.
    target.enableNotify(TRUE);
    target.connectFrom(select->output);
    // The index counts from 0, so 1 picks the second of the two vectors. Both -1 and 5 lie outside
    // the range and leave the earlier result in the target.
    select->index.setValue(1);
    EXPECT_EQ(target.getValue(), SbVec3f(2, 2, 2));
    select->index.setValue(-1);
    EXPECT_EQ(target.getValue(), SbVec3f(2, 2, 2));
    select->index.setValue(5);
    EXPECT_EQ(target.getValue(), SbVec3f(2, 2, 2));
    // The target is a local and outlives the engine, so it is disconnected before the engine is
    // released.
    target.disconnect();
    holder->unref();
    select->unref();
}

TEST_F(SoEngineTest, UnsupportedTypesGiveNoInputOrOutput) {
    // A single-value type is refused: the constructor still returns an engine, but both pointers
    // stay null, so callers must test them.
    auto* gate = held(new SoGate(SoSFFloat::getClassTypeId()));
    EXPECT_EQ(gate->input, nullptr);
    EXPECT_EQ(gate->output, nullptr);
    // The trigger remains a working field, and a change to it must cope with the null input and
    // output.
    gate->trigger.touch();
    gate->unref();
}

TEST_F(SoEngineTest, EnginesAreFoundByName) {
    auto* engine = held(new DoubleEngine);
    engine->setName("doubler");
    EXPECT_EQ(SoEngine::getByName("doubler"), engine);
    SoEngineList list;
    // This form returns the number of matches and puts the engines into the list.
    EXPECT_EQ(SoEngine::getByName("doubler", list), 1);
    EXPECT_EQ(list[0], engine);
    EXPECT_NE(SoError::getString(engine).getString(), std::string());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the address after it differs from run to run.
    EXPECT_EQ(std::string(SoError::getString(engine).getString())
                  .rfind("engine named \"doubler\" at address 0x", 0),
              0u);
    SbName name;
    EXPECT_TRUE(engine->getOutputName(&engine->out, name));
    EXPECT_EQ(name, SbName("out"));
    EXPECT_EQ(engine->getOutput("out"), &engine->out);
    EXPECT_EQ(engine->getOutput("nope"), nullptr);
    // Emptied while the engine is still held, so the list never points to a dead engine. Clearing
    // the name then ends the lookup by "doubler".
    list.truncate(0);
    engine->setName("");
    engine->unref();
}

TEST_F(SoEngineTest, OutputIndexOfAForeignOutputIsAnInternalError) {
    ErrorCapture errors;
    auto* engine = held(new DoubleEngine);
    SoEngineOutput stray;
    // Index 0 is also the valid index of a first output, so only the error message tells a failed
    // search from a hit.
    EXPECT_EQ(engine->getOutputData()->getIndex(engine, &stray), 0);
    ASSERT_EQ(errors.messages.size(), 1u);
    EXPECT_EQ(
        errors.messages[0],
        "Ostrel error in (internal) SoEngineOutputData::getIndex(): Did not find engineOutput");
    engine->unref();
}

TEST_F(SoEngineTest, CopiesKeepTheirConnections) {
    FieldNode* source = held(new FieldNode);
    auto* engine = held(new DoubleEngine);
    engine->a.connectFrom(&source->f);
    // Setting a connected field does not break the connection: the next change of the source
    // replaces the 1 with 2.
    engine->a.setValue(1.0f);
    source->f.setValue(2.0f);
    SoEngine* copy = engine->copy();
    copy->ref();
    auto* typed = static_cast<DoubleEngine*>(copy);
    EXPECT_TRUE(typed->a.isConnected());
    SoField* from = nullptr;
    ASSERT_TRUE(typed->a.getConnectedField(from));
    // The source is not part of what is copied, so the new engine's input connects to the same
    // field as the original's.
    EXPECT_EQ(from, &source->f);
    EXPECT_EQ(typed->a.getValue(), 2.0f);
    copy->unref();
    engine->unref();
    source->unref();
}

TEST_F(SoEngineTest, UnknownEnginesKeepTheirDescriptions) {
    SoInput in;
    // No class is registered under this name, so the reader builds an unknown engine from the two
    // description lists; the value for a can be read because the inputs came first.
    const char* text = "Mystery { inputs [ SFFloat a, SFFloat x ] a 1 outputs [ SFFloat b ] }";
    in.setBuffer(text, std::strlen(text));
    SoBase* base = nullptr;
    ASSERT_TRUE(SoBase::read(&in, base, SoEngine::getClassTypeId()));
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(base->isOfType(SoUnknownEngine::getClassTypeId()));
    auto* engine = held(static_cast<SoUnknownEngine*>(base));
    ASSERT_NE(engine->getField("a"), nullptr);
    EXPECT_EQ(textOf(*engine->getField("a")), "1");
    ASSERT_NE(engine->getOutput("b"), nullptr);
    EXPECT_EQ(engine->getOutput("b")->getConnectionType(), SoSFFloat::getClassTypeId());

    std::string written = writeToText(
        [&](SoOutput& out) {
            // Writing takes two passes over the same engine, the first counting references and the
            // second producing text. The counter is raised beforehand so that counts from an
            // earlier write are not taken for this one.
            SoBase::incrementCurrentWriteCounter();
            out.setStage(SoOutput::COUNT_REFS);
            engine->writeInstance(&out);
            out.setStage(SoOutput::WRITE);
            engine->writeInstance(&out);
        },
        false);
    // The input x was never given a value, so it appears in the description but gets no value line
    // of its own.
    EXPECT_EQ(written,
              "#Ostrel V2.1 ascii\n\nMystery {\n  inputs [ SFFloat a, SFFloat x ]\n  a\t1\n  "
              "outputs [ SFFloat b ]\n}\n");
    engine->unref();
}

TEST_F(SoEngineTest, OutputDescriptionsBreakAfterEveryFourthComma) {
    SoEngineOutputData data;
    auto* engine = held(new DoubleEngine);
    SoEngineOutput outputs[9];
    for (int i = 0; i < 9; ++i) {
        std::string name = "o" + std::to_string(i);
        // The outputs live in a local array and not in the engine, which here is just the base
        // object that addOutput() and writeDescriptions() both take; it must be the same one in
        // both calls.
        data.addOutput(engine, name.c_str(), &outputs[i], SoSFFloat::getClassTypeId());
    }
    std::string text =
        writeToText([&](SoOutput& out) { data.writeDescriptions(&out, engine); }, true);
    // Nine outputs need eight commas, so breaks follow o3 and o7 and the last output stands alone
    // on the third line.
    EXPECT_EQ(text,
              "outputs [ SFFloat o0, SFFloat o1, SFFloat o2, SFFloat o3,\n    SFFloat o4, SFFloat "
              "o5, SFFloat o6, "
              "SFFloat o7,\n    SFFloat o8 ]\n");
    engine->unref();
}

// Gives null when the read fails and also when it succeeds without finding an object. The engine
// comes back without a reference, so the caller must ref() it before use and unref() it at the
// end.
SoEngine* readEngine(const std::string& bytes) {
    SoInput in;
    in.setBuffer(bytes.data(), bytes.size());
    SoBase* base = nullptr;
    if (!SoBase::read(&in, base, SoEngine::getClassTypeId()) || base == nullptr) return nullptr;
    return static_cast<SoEngine*>(base);
}

TEST_F(SoEngineTest, OlderBinaryFilesCountOutputsInAWord) {
    // The older layout has one word for the number of inputs, another for the number of field
    // values, and the string "outputs" before the output count.
    BinaryBytes old("#Ostrel V2.0 binary");
    old.string("Mystery").word(1).string("SFFloat").string("a");
    old.word(1).string("a").real(2.0f).word(0);
    old.string("outputs").word(1).string("SFFloat").string("b");
    SoEngine* engine = readEngine(old.bytes);
    ASSERT_NE(engine, nullptr);
    engine->ref();
    EXPECT_NE(engine->getOutput("b"), nullptr);
    EXPECT_EQ(static_cast<SoSFFloat*>(engine->getField("a"))->getValue(), 2.0f);
    engine->unref();

    BinaryBytes current("#Ostrel V2.1 binary");
    current.string("Mystery").word(1);  // record flags: an engine
    // One word takes the place of the two separate counts: the value of a follows the input
    // description directly, and no "outputs" string comes before the output count.
    current.word(0x4001).string("SFFloat").string("a");
    current.string("a").real(3.0f).word(0);
    current.word(1).string("SFFloat").string("b");
    engine = readEngine(current.bytes);
    ASSERT_NE(engine, nullptr);
    engine->ref();
    EXPECT_NE(engine->getOutput("b"), nullptr);
    EXPECT_EQ(static_cast<SoSFFloat*>(engine->getField("a"))->getValue(), 3.0f);

    // Written back in binary and read again, it keeps inputs and outputs.
    std::string bytes = writeToBinary([&](SoOutput& out) {
        SoBase::incrementCurrentWriteCounter();
        out.setStage(SoOutput::COUNT_REFS);
        engine->writeInstance(&out);
        out.setStage(SoOutput::WRITE);
        engine->writeInstance(&out);
    });
    SoEngine* again = readEngine(bytes);
    ASSERT_NE(again, nullptr);
    again->ref();
    EXPECT_NE(again->getOutput("b"), nullptr);
    // Compares the inputs only; the output is checked on its own just above.
    EXPECT_TRUE(again->fieldsAreEqual(engine));
    again->unref();
    engine->unref();
}

TEST_F(SoEngineTest, BrokenOutputDescriptionsFailTheRead) {
    // One fault per text, each in the outputs list: no opening bracket, a type name that does not
    // exist, and a semicolon where a comma or the closing bracket belongs.
    const char* texts[] = {
        "Mystery { inputs [ SFFloat a ] outputs SFFloat b }",
        "Mystery { inputs [ SFFloat a ] outputs [ Bogus b ] }",
        "Mystery { inputs [ SFFloat a ] outputs [ SFFloat b ; ] }",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Created anew for every text, so messages[0] belongs to the read in this round.
        ErrorCapture errors;
        SoInput in;
        in.setBuffer(text, std::strlen(text));
        SoBase* base = nullptr;
        EXPECT_FALSE(SoBase::read(&in, base, SoEngine::getClassTypeId()));
        EXPECT_EQ(base, nullptr);
        // The descriptions fail, not what follows them.
        ASSERT_FALSE(errors.messages.empty());
        EXPECT_EQ(errors.messages[0].rfind(
                      "Ostrel read error: Couldn't read the contents of Mystery\n", 0),
                  0u)
            << errors.messages[0];
    }
}

TEST_F(SoEngineTest, TypedEnginesReadTheirType) {
    // Registers the name, so the reader creates a real gate here and not an unknown engine.
    SoGate::initClass();
    ErrorCapture errors;
    // A gate needs a multiple-value type, so the read has to stop at the type, before there is any
    // input field.
    const char* bad = "Gate { type \"SFFloat\" }";
    SoInput in;
    in.setBuffer(bad, std::strlen(bad));
    SoBase* base = nullptr;
    EXPECT_FALSE(SoBase::read(&in, base, SoEngine::getClassTypeId()));
    ASSERT_FALSE(errors.messages.empty());
    EXPECT_NE(errors.messages[0].find("\"SFFloat\" is not a type of MField"), std::string::npos);

    // The type comes first because the input field can be created only once its type is known.
    const char* good = "Gate { type \"MFFloat\" input [ 1, 2 ] enable TRUE }";
    // A new input, so nothing left over from the failed read can affect this one.
    SoInput in2;
    in2.setBuffer(good, std::strlen(good));
    ASSERT_TRUE(SoBase::read(&in2, base, SoEngine::getClassTypeId()));
    ASSERT_NE(base, nullptr);
    auto* gate = held(static_cast<SoGate*>(base));
    EXPECT_EQ(gate->input->getNum(), 2);
    std::string text = writeToText(
        [&](SoOutput& out) {
            SoBase::incrementCurrentWriteCounter();
            out.setStage(SoOutput::COUNT_REFS);
            gate->writeInstance(&out);
            out.setStage(SoOutput::WRITE);
            gate->writeInstance(&out);
        },
        false);
    // The fields are written in the engine's order, enable before input, and not in the order they
    // were read. The trigger was never set and is left out.
    EXPECT_EQ(text,
              "#Ostrel V2.1 ascii\n\nGate {\n  type\t\"MFFloat\"\n  enable\tTRUE\n  input\t[ 1, 2 "
              "]\n}\n");
    gate->unref();
}

}  // namespace
