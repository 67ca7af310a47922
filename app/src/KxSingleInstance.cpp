#include <app/KxSingleInstance.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

KxSingleInstance::KxSingleInstance(const std::string& lockPath) {
    fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // A lock file that cannot be made does not keep the program from running.
    if (fd < 0) {
        first = true;
        return;
    }
    first = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
}

KxSingleInstance::~KxSingleInstance() {
    if (fd >= 0) ::close(fd);
}
