#pragma once
// Starts the resource manager afresh with the test layouts' folder among
// the roots and the given modules registered.

#include <managers/KxResourceMgr.h>
#include <testsupport/TestPaths.h>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

inline void kxStartTestResources(std::initializer_list<const char*> modules) {
    plat::ui::ResourceStore::instance().addRoot(std::string(NIMBRA_TEST_DIR) + "/ui/resources");
    KxResourceMgr::reset();
    KxResourceMgr::startup();
    for (const char* module : modules)
        ASSERT_TRUE(KxResourceMgr::Register(QbString(module))) << module;
}
