#pragma once
// Makes a logic element's page, for the class table.

#include <logic/KxLogicPropPage.h>

#include <new>

template <class Page>
KxLogicPropPage* kxNewLogicPage(const QbString& module) {
    return new (std::nothrow) Page(module);
}
