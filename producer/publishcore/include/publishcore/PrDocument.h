#pragma once
// One file of a publishing package: its source (input) name, its place in the
// staging tree (output name), the state of the publication and how often the
// package holds it. The package manager and the producer engine drive the
// two kinds below it; the authoring program's file manager reads them.

#include <publishcore/PrDocumentType.h>

#include <list>
#include <string>

class PrProducerEngine;

class PrDocument {
public:
    enum States { New = 0, Discovered = 1, Collected = 2 };

    PrDocument() = default;
    PrDocument(const std::string& inputName, bool root);
    PrDocument(const PrDocument&) = default;
    PrDocument& operator=(const PrDocument&) = default;
    virtual ~PrDocument() = default;

    virtual PrDocumentType::Types IsA() const = 0;
    // Appends the URLs the document refers to; false (with messages in the
    // engine's message manager) when they cannot all be found.
    virtual bool Discover(PrProducerEngine* engine, std::list<std::string>& references) = 0;
    // Writes the document to its output name.
    virtual bool Collect(PrProducerEngine* engine) = 0;

    std::string GetInputName() const { return inputName_; }
    std::string GetOutputName() const { return outputName_; }
    std::string GetSuggestedBasename() const { return suggestedBasename_; }
    void SetOutputName(const std::string& name) { outputName_ = name; }

    bool IsRoot() const { return root_; }
    States GetState() const { return state_; }
    void SetState(States state) { state_ = state; }

    void AddRef() { ++refCount_; }
    void RemoveRef() { --refCount_; }
    int GetRefCount() const { return refCount_; }

protected:
    void SetSuggestedBasename(const std::string& name) { suggestedBasename_ = name; }

private:
    std::string inputName_;
    std::string outputName_;
    std::string suggestedBasename_;
    bool root_ = false;
    States state_ = New;
    int refCount_ = 1;
};
