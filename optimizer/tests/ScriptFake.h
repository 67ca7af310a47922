#pragma once
// A stand-in for the VRML side of the script simulation: Script fields that
// hold numbers or truth values and remember what was assigned to them.

#include <map>
#include <string>
#include <vector>

#include <sceneslimcore/JSProgram.h>
#include <sceneslimcore/JSSimulate.h>

// One field: its values (empty and `known` false for "cannot be told").
struct FakeFieldSpec {
    std::vector<double> values;
    bool known = true;
    bool boolean = false;
    bool live = true;
};

class FakeField : public JSObject {
public:
    FakeField(JSProgram& program, const FakeFieldSpec& spec) : program_(program), spec_(spec) {}

    JSAtom* getElement(JSAtom*) override { return program_.newAtom(JSAtom::UNKNOWN); }
    JSAtom* getMember(const std::string&) override { return program_.newAtom(JSAtom::UNKNOWN); }
    bool assign(JSAtom* atom) override;
    JSAtom* getValue() override;
    bool isLive() override { return spec_.live; }
    bool sameAs(JSObject* other) override { return other == this; }

    // What each assignment assigned, described ("1", "FLOAT?", "UNKNOWN").
    std::vector<std::string> assigned;

private:
    JSProgram& program_;
    FakeFieldSpec spec_;
};

class FakeContext : public JSContext {
public:
    FakeContext(JSProgram& program, const std::map<std::string, FakeFieldSpec>& fields);

    JSAtom* lookup(const std::string& name) override;
    JSAtom* construct(const std::string&, const std::vector<JSAtom*>&) override {
        return program_.newAtom(JSAtom::UNKNOWN);
    }

    FakeField& field(const std::string& name) { return *fields_.at(name); }

private:
    JSProgram& program_;
    std::map<std::string, std::unique_ptr<FakeField>> fields_;
};

std::string describe(const JSAtom* atom);
