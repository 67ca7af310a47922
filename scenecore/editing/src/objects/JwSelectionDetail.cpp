#include <scenecore/JwSelectionDetail.h>

void JwSelectionDetail::initClass() {
    if (!classTypeId.isBad()) return;
    classTypeId = SoType::createType(SoBase::getClassTypeId(), "JwSelectionDetail");
}

JwSelectionDetail::JwSelectionDetail() { initClass(); }

JwSelectionDetail::~JwSelectionDetail() = default;
