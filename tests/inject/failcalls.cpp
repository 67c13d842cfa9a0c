// Makes one kind of system call fail, for the tests that run a save or a
// read in another process with this library preloaded. VELMAR_FAIL says
// which, and with what error code or how many times:
//   close:E         closing a regular file open for writing fails with E
//                   (the file is closed all the same, as the system does)
//   fsync:E         flushing a regular file fails with E
//   fsync-folder:E  flushing a folder fails with E
//   open:E          every opening of a file fails with E
//   change:N        the first N readings of a file from its start are
//                   followed at once by another program's write to it
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

struct Failure {
    std::string call;
    int number = 0;
};

const Failure &failure()
{
    static const Failure chosen = [] {
        Failure f;
        const char *text = std::getenv("VELMAR_FAIL");
        if (!text)
            return f;
        const std::string spec(text);
        const auto colon = spec.find(':');
        f.call = spec.substr(0, colon);
        if (colon != std::string::npos)
            f.number = std::atoi(spec.c_str() + colon + 1);
        return f;
    }();
    return chosen;
}

bool chosen(const char *call)
{
    return failure().call == call;
}

template <typename F> F real(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

bool isKind(int descriptor, mode_t kind)
{
    struct stat status {};
    return fstat(descriptor, &status) == 0 && (status.st_mode & S_IFMT) == kind;
}

int fail(int error)
{
    errno = error;
    return -1;
}

int openWith(const char *name, const char *path, int flags, va_list rest)
{
    if (chosen("open"))
        return fail(failure().number);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) ? va_arg(rest, mode_t) : 0;
    return real<int (*)(const char *, int, ...)>(name)(path, flags, mode);
}

} // namespace

extern "C" {

int open(const char *path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int descriptor = openWith("open", path, flags, rest);
    va_end(rest);
    return descriptor;
}

int open64(const char *path, int flags, ...)
{
    va_list rest;
    va_start(rest, flags);
    const int descriptor = openWith("open64", path, flags, rest);
    va_end(rest);
    return descriptor;
}

int close(int descriptor)
{
    const bool failing = chosen("close") && isKind(descriptor, S_IFREG) &&
                         (fcntl(descriptor, F_GETFL) & O_ACCMODE) != O_RDONLY;
    const int closed = real<int (*)(int)>("close")(descriptor);
    return failing ? fail(failure().number) : closed;
}

int fsync(int descriptor)
{
    if ((chosen("fsync") && isKind(descriptor, S_IFREG)) ||
        (chosen("fsync-folder") && isKind(descriptor, S_IFDIR)))
        return fail(failure().number);
    return real<int (*)(int)>("fsync")(descriptor);
}

ssize_t read(int descriptor, void *buffer, size_t size)
{
    static int changes = 0;
    const bool fromStart = lseek(descriptor, 0, SEEK_CUR) == 0;
    const ssize_t got = real<ssize_t (*)(int, void *, size_t)>("read")(descriptor, buffer, size);
    if (chosen("change") && got > 0 && fromStart && isKind(descriptor, S_IFREG) &&
        changes < failure().number) {
        ++changes;
        const std::string self = "/proc/self/fd/" + std::to_string(descriptor);
        const int writer =
            real<int (*)(const char *, int, ...)>("open")(self.c_str(), O_WRONLY | O_APPEND);
        if (writer >= 0) {
            const ssize_t appended = write(writer, "!", 1);
            (void)appended;
            real<int (*)(int)>("close")(writer);
        }
    }
    return got;
}

} // extern "C"
