#pragma once
// Named extension data that a module attaches to an element whose class
// knows nothing of it (wiring view rows, appearance preferences). Each kind
// registers a factory under a type name; containers write themselves into
// their element's record and are made again from it by that name.

#include <basics/QbString.h>

class KxElement;
class KxGenericDataContainer;

using KxGenericDataFactory = KxGenericDataContainer* (*)(KxElement* element);

class KxGenericDataContainer {
public:
    // Enters the container into the element's generic data under `name`.
    KxGenericDataContainer(KxElement* element, const QbString& name);
    virtual ~KxGenericDataContainer();
    KxGenericDataContainer(const KxGenericDataContainer&) = delete;
    KxGenericDataContainer& operator=(const KxGenericDataContainer&) = delete;

    virtual void destroyMe() = 0;
    // The text begins with white space and follows the element token rules.
    virtual void write(QbString& out) = 0;
    virtual bool read(QbString& text, int fileVersion) = 0;
    virtual QbString getTypeName() const = 0;

    KxElement* getElement() const { return element; }

    static void registerType(const QbString& typeName, KxGenericDataFactory factory);
    // Null when no factory is registered under the name.
    static KxGenericDataContainer* createType(const QbString& typeName, KxElement* element);

private:
    KxElement* element;
};
