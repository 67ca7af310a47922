#pragma once
// For the file tests: the "file" resource module and the error manager
// while the object lives, so messages and questions reach the harness.

#include <managers/KxErrorMgr.h>
#include <managers/KxResourceMgr.h>

#include <stdexcept>

class FileMessages {
public:
    FileMessages() {
        KxResourceMgr::reset();
        KxResourceMgr::startup();
        if (!KxResourceMgr::Register(QbString("file")))
            throw std::runtime_error("the file resource module cannot be registered");
        KxErrorMgr::startup();
    }
    ~FileMessages() {
        KxErrorMgr::shutdown();
        KxResourceMgr::reset();
    }
    FileMessages(const FileMessages&) = delete;
    FileMessages& operator=(const FileMessages&) = delete;
};
