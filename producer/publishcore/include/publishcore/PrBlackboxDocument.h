#pragma once
// A document published as it is: images, sounds, scripts and any file that
// is not a world. It refers to nothing and is copied byte for byte.

#include <publishcore/PrDocument.h>

class PrBlackboxDocument : public PrDocument {
public:
    PrBlackboxDocument() = default;
    PrBlackboxDocument(const std::string& inputName, bool root) : PrDocument(inputName, root) {}

    PrDocumentType::Types IsA() const override { return PrDocumentType::Blackbox; }
    // True when the input can be read.
    bool Discover(PrProducerEngine* engine, std::list<std::string>& references) override;
    // Copies the input to the output name. Refuses when the output is the
    // input itself, which would be emptied before it is read.
    bool Collect(PrProducerEngine* engine) override;
};
