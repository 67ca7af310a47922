#include "FilterOutput.h"

#include <mediacore/MvAMPlayer.h>

#include <com/Creation.h>

#include <cstring>

com::HRESULT provideConnectable(MvOutputConnectable* output, const char* name, MvNode* node,
                                char** nameOut, MvOutputConnectable** connectableOut) {
    if (!nameOut || !connectableOut) return com::E_POINTER;
    *nameOut = nullptr;
    *connectableOut = nullptr;
    if (!output) return com::E_OUTOFMEMORY;
    const size_t size = std::strlen(name) + 1;
    char* copy = static_cast<char*>(com::taskMemAlloc(size));
    if (!copy) return com::E_OUTOFMEMORY;
    std::memcpy(copy, name, size);
    output->initConnectable(node);
    output->ref();
    *nameOut = copy;
    *connectableOut = output;
    return com::S_OK;
}

int waitAtGate(MvOutputConnectable* output) {
    auto* player = dynamic_cast<MvAMPlayer*>(output ? output->getNode() : nullptr);
    return player ? player->filterGateWait() : 0;
}
