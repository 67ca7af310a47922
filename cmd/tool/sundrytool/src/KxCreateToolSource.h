#pragma once
// The mechanical members of a creation tool class: its node type below
// "KxCreateTool" and a constructor that sets its flags.

#define KX_CREATE_TOOL_SOURCE(Class, depth, fixed)                                \
    SO_NODE_SOURCE(Class, KxCreateTool);                                          \
    void Class::initClass() {                                                     \
        KxCreateTool::initClass();                                                \
        if (classTypeId.isBad()) SO_NODE_INIT_CLASS(Class, KxCreateTool, #Class); \
    }                                                                             \
    Class::Class() {                                                              \
        initClass();                                                              \
        SO_NODE_CONSTRUCTOR(Class);                                               \
        hasDepth = (depth);                                                       \
        fixedSize = (fixed);                                                      \
    }                                                                             \
    Class::~Class() = default
