/*
 * Hands out element numbers from one shared counter, which is masked with maxNumber and skips 0; a
 * valid id also needs a type beyond KxElement.
 */
#include <framework/KxElement.h>
#include <framework/KxElementId.h>

uint32_t KxElementId::mygNextElementId = 1;
const KxElementId KxElementId::mygInvalidID(KxElementId::invalidNumber);

KxElementId::KxElementId() : number(mygNextElementId), type(KxElement::getClassTypeId()) {
    mygNextElementId = (mygNextElementId + 1) & maxNumber;
    if (mygNextElementId == 0) mygNextElementId = 1;
}

bool KxElementId::isValid() const {
    return number != invalidNumber && type != KxElement::getClassTypeId();
}
