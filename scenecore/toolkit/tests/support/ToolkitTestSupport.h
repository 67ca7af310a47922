#pragma once
// Shared pieces of the toolkit tests: start-up, a plain leaf node class,
// capturing of posted errors and a fake clock.

#include <scenecore/SoDB.h>
#include <scenecore/SoError.h>
#include <scenecore/SoNode.h>

#include <platform/FakeEventSource.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A leaf node that can report its destruction and choose whether it
// affects the traversal state.
class TestNode : public SoNode {
public:
    static void initClass() {
        if (classTypeId.isBad())
            classTypeId = createNodeType(SoNode::getClassTypeId(), "TestNode", create);
    }
    static SoType getClassTypeId() { return classTypeId; }
    SoType getTypeId() const override { return classTypeId; }

    explicit TestNode(bool* destroyed = nullptr, bool affects = true)
        : destroyed_(destroyed), affects_(affects) {}
    bool affectsState() const override { return affects_; }

protected:
    ~TestNode() override {
        if (destroyed_ != nullptr) *destroyed_ = true;
    }

private:
    static void* create() { return new TestNode; }
    static inline SoType classTypeId = SoType::badType();
    bool* destroyed_;
    bool affects_;
};

class ToolkitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        SoDB::init();
        TestNode::initClass();
    }
};

// Collects the messages of all four error classes while it lives.
class ErrorCapture {
public:
    ErrorCapture() {
        saved_[0] = {SoError::getHandlerCallback(), SoError::getHandlerData()};
        saved_[1] = {SoDebugError::getHandlerCallback(), SoDebugError::getHandlerData()};
        saved_[2] = {SoMemoryError::getHandlerCallback(), SoMemoryError::getHandlerData()};
        saved_[3] = {SoReadError::getHandlerCallback(), SoReadError::getHandlerData()};
        SoError::setHandlerCallback(record, this);
        SoDebugError::setHandlerCallback(record, this);
        SoMemoryError::setHandlerCallback(record, this);
        SoReadError::setHandlerCallback(record, this);
    }
    ~ErrorCapture() {
        SoError::setHandlerCallback(saved_[0].cb, saved_[0].data);
        SoDebugError::setHandlerCallback(saved_[1].cb, saved_[1].data);
        SoMemoryError::setHandlerCallback(saved_[2].cb, saved_[2].data);
        SoReadError::setHandlerCallback(saved_[3].cb, saved_[3].data);
    }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    std::vector<std::string> messages;
    std::vector<std::string> types;

private:
    static void record(const SoError* error, void* data) {
        auto* self = static_cast<ErrorCapture*>(data);
        self->messages.push_back(error->getDebugString().getString());
        self->types.push_back(error->getTypeId().getName().getString());
    }
    struct Saved {
        SoErrorCB* cb;
        void* data;
    } saved_[4];
};

// Installs a fake event source (and so a fake time of day) while it lives.
class FakeClock {
public:
    explicit FakeClock(double start) : source(start) { plat::EventSource::setCurrent(&source); }
    ~FakeClock() { plat::EventSource::setCurrent(nullptr); }
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    plat::FakeEventSource source;
};
