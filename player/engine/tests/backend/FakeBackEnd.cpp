// A render back-end for the renderer manager's tests: its factory makes
// nothing and answers availability and compatibility as the test sets them.
// It also stands in for the Direct3D capability library.

#include <renderutil/TeskFactory.h>

#include <cstdint>

namespace {
struct Settings {
    bool available = true;
    bool compatible = true;
    uint32_t version = TeskFactory::kVersion;
    int32_t capsAvailable = 0, capsHardware = 0, capsSufficient = 0;
};
Settings settings;
}  // namespace

class FakeFactory : public TeskFactory {
public:
    TeskObject* create(int32_t) override { return nullptr; }
    uint32_t version() const override { return settings.version; }
    bool isCompatible(uint32_t) const override { return settings.compatible; }
    bool isAvailable() const override { return settings.available; }
    const char* shortName() const override { return "Fake"; }
    const char* description() const override { return "Fake back-end"; }
};

extern "C" {
FakeFactory StaticTeskFactory;

void teskFakeSet(int available, int compatible, uint32_t version) {
    settings.available = available != 0;
    settings.compatible = compatible != 0;
    settings.version = version;
}

void teskFakeSetCaps(int32_t available, int32_t hardware, int32_t sufficient) {
    settings.capsAvailable = available;
    settings.capsHardware = hardware;
    settings.capsSufficient = sufficient;
}

void GetRendererCaps(int32_t* available, int32_t* hardware, int32_t* sufficient, int32_t* unused) {
    *available = settings.capsAvailable;
    *hardware = settings.capsHardware;
    *sufficient = settings.capsSufficient;
    *unused = 0;
}
}
