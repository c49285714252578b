#include "engine/platform/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tumble {

std::unique_ptr<DataDirLock> DataDirLock::acquire(const std::string& dir, std::string* error) {
#ifdef __EMSCRIPTEN__
    // The browser runs one copy of the game per page and has no other processes to keep out;
    // its saves are kept per origin by the browser itself, so there is nothing to lock.
    (void)dir;
    (void)error;
    return std::unique_ptr<DataDirLock>(new DataDirLock(-1));
#else
    std::string path = dir + "/" + std::string(kFileName);
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = "cannot open the lock file '" + path + "': " + std::generic_category().message(errno) +
                     "; set TUMBLE_DATA_DIR or pass --data-dir with a writable folder";
        return nullptr;
    }
    // flock belongs to the open file, not to the process's other descriptors, and the OS lets
    // it go when the process dies: a killed copy's lock is free for the next one to take.
    int result;
    do result = ::flock(fd, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        int why = errno;
        ::close(fd);
        if (error) {
            if (why == EWOULDBLOCK)
                *error = "the data folder '" + dir + "' is in use by another copy of Tumble; close that copy "
                         "first, or pass --data-dir with another folder to run this one apart from it";
            else
                *error = "cannot lock the data folder '" + dir + "': " + std::generic_category().message(why) +
                         "; pass --data-dir with a folder on a local disk";
        }
        return nullptr;
    }
    return std::unique_ptr<DataDirLock>(new DataDirLock(fd));
#endif
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace tumble
