// A format module for the tests: registers the read-only format "MODFMT"
// when it loads.

#include <kvl/kvlFormat.h>

namespace {

class ModFormat : public kvlReadOnlyFormat {
public:
    ModFormat() : kvlReadOnlyFormat("MODFMT") {}
};

ModFormat format;

}  // namespace
