#include "bank/recordfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <system_error>

namespace pelno {

namespace {

std::string errnoText(int error) {
    return std::generic_category().message(error);
}

FileResult success(const std::string& file, const char* action) {
    return {file, action, {}};
}

FileResult failure(const std::string& file, const char* action, std::string reason) {
    return {file, action, std::move(reason)};
}

FileResult failureErrno(const std::string& file, const char* action, int error) {
    return failure(file, action, errnoText(error));
}

// Record files live in the current directory: a name with a directory in it is not one of them.
bool isBareName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

const char* kNotBare = "it is not a file name of the program's directory";
const char* kNotRegular = "it is not a regular file";

std::string tooLarge(off_t size) {
    return "it is " + std::to_string(static_cast<long long>(size)) + " bytes long, far more than a record";
}

// Closes on every path out.
class Fd {
  public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Closes now and reports the close's own error (a late write error shows here on some systems).
    int close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 ? 0 : errno;
    }

  private:
    int fd_;
};

int openRetrying(const char* path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Up to `limit` bytes from the current offset; returns 0 or the errno.
int readUpTo(int fd, std::size_t limit, std::vector<std::uint8_t>& out) {
    out.clear();
    std::uint8_t buffer[4096];
    while (out.size() < limit) {
        const std::size_t want = std::min(sizeof buffer, limit - out.size());
        const ssize_t got = ::read(fd, buffer, want);
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (got == 0) break;
        out.insert(out.end(), buffer, buffer + got);
    }
    return 0;
}

int writeAll(int fd, const std::vector<std::uint8_t>& bytes, off_t offset) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put =
            ::pwrite(fd, bytes.data() + done, bytes.size() - done, offset + static_cast<off_t>(done));
        if (put < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += static_cast<std::size_t>(put);
    }
    return 0;
}

// Where the save really goes: a symbolic link is followed, so a shared machine file stays shared.
bool resolveTarget(const std::string& name, std::string& target, int& error) {
    target = name;
    struct stat st {};
    if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    char resolved[PATH_MAX];
    if (::realpath(name.c_str(), resolved) == nullptr) {
        error = errno;
        return false;
    }
    target = resolved;
    return true;
}

std::string directoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The rename is on the disk only once its directory is.
int flushDirectory(const std::string& path) {
    Fd dir(openRetrying(directoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir.valid()) return errno;
    if (::fsync(dir.get()) != 0 && errno != EINVAL) return errno;
    return 0;
}

}  // namespace

std::string FileResult::message() const {
    if (ok()) return {};
    return "\"" + file + "\" could not be " + action + ": " + reason;
}

std::string temporaryFileOf(const std::string& name) {
    return name + ".tmp";
}

FileResult readRecordFile(const std::string& name, std::size_t size, std::vector<std::uint8_t>& bytes) {
    const char* kAction = "read";
    bytes.clear();
    if (!isBareName(name)) return failure(name, kAction, kNotBare);
    // Opened for reading and writing, as every access is; non-blocking so that a pipe in the file's
    // place cannot hold the game up before it is found out.
    Fd fd(openRetrying(name.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!fd.valid()) return failureErrno(name, kAction, errno);
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return failureErrno(name, kAction, errno);
    if (!S_ISREG(st.st_mode)) return failure(name, kAction, kNotRegular);
    if (static_cast<std::uintmax_t>(st.st_size) > kLargestRecordFile)
        return failure(name, kAction, tooLarge(st.st_size));
    if (const int error = readUpTo(fd.get(), size, bytes); error != 0) {
        bytes.clear();
        return failureErrno(name, kAction, error);
    }
    return success(name, kAction);
}

FileResult writeRecordFile(const std::string& name, std::span<const std::uint8_t> record) {
    const char* kAction = "written";
    if (!isBareName(name)) return failure(name, kAction, kNotBare);
    std::string target;
    if (int error = 0; !resolveTarget(name, target, error)) return failureErrno(name, kAction, error);

    // The old content: its bytes after the record are kept.
    std::vector<std::uint8_t> content(record.begin(), record.end());
    Fd old(openRetrying(target.c_str(), O_RDWR | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    const int openError = old.valid() ? 0 : errno;
    mode_t mode = 0666;
    if (old.valid()) {
        struct stat st {};
        if (::fstat(old.get(), &st) != 0) return failureErrno(name, kAction, errno);
        if (!S_ISREG(st.st_mode)) return failure(name, kAction, kNotRegular);
        if (static_cast<std::uintmax_t>(st.st_size) > kLargestRecordFile)
            return failure(name, kAction, tooLarge(st.st_size));
        std::vector<std::uint8_t> before;
        if (const int error = readUpTo(old.get(), kLargestRecordFile, before); error != 0)
            return failureErrno(name, kAction, error);
        if (before.size() > record.size())
            content.insert(content.end(), before.begin() + static_cast<std::ptrdiff_t>(record.size()),
                           before.end());
        mode = st.st_mode & 07777;
    } else if (openError != ENOENT) {
        return failureErrno(name, kAction, openError);
    }

    const std::string temporary = temporaryFileOf(target);
    Fd temp(openRetrying(temporary.c_str(),
                         O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC,
                         mode));
    if (!temp.valid()) {
        const int error = errno;
        // No new file may be made here, but the old one may be written: keep the game, if not the
        // guarantee against a crash mid-write.
        if ((error == EACCES || error == EPERM) && old.valid()) {
            std::vector<std::uint8_t> head(record.begin(), record.end());
            if (const int e = writeAll(old.get(), head, 0); e != 0) return failureErrno(name, kAction, e);
            if (::fsync(old.get()) != 0) return failureErrno(name, kAction, errno);
            if (const int e = old.close(); e != 0) return failureErrno(name, kAction, e);
            return success(name, kAction);
        }
        return failureErrno(name, kAction, error);
    }
    old.close();

    auto abandon = [&](int error) {
        ::unlink(temporary.c_str());
        return failureErrno(name, kAction, error);
    };
    struct stat st {};
    if (::fstat(temp.get(), &st) != 0) return abandon(errno);
    if (!S_ISREG(st.st_mode)) return failure(name, kAction, kNotRegular);
    // A temporary file left by a crash may carry other permissions: the file keeps its own. A new
    // file gets what the user's umask makes of 0666.
    if (openError == 0) ::fchmod(temp.get(), mode);
    if (const int error = writeAll(temp.get(), content, 0); error != 0) return abandon(error);
    if (::fsync(temp.get()) != 0) return abandon(errno);
    if (const int error = temp.close(); error != 0) return abandon(error);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return abandon(errno);
    if (const int error = flushDirectory(target); error != 0) return failureErrno(name, kAction, error);
    return success(name, kAction);
}

FileResult readPlayerRecord(const std::string& name, PlayerRecord& record) {
    std::vector<std::uint8_t> bytes;
    FileResult result = readRecordFile(name, kPlayerRecordSize, bytes);
    if (result.ok()) record = PlayerRecord::fromBytes(bytes);
    return result;
}

FileResult writePlayerRecord(const std::string& name, const PlayerRecord& record) {
    return writeRecordFile(name, record.bytes());
}

FileResult readMachineRecord(MachineRecord& record, const std::string& name) {
    std::vector<std::uint8_t> bytes;
    FileResult result = readRecordFile(name, kMachineRecordSize, bytes);
    if (result.ok()) record = MachineRecord::fromBytes(bytes);
    return result;
}

FileResult writeMachineRecord(const MachineRecord& record, const std::string& name) {
    return writeRecordFile(name, record.bytes());
}

FileResult createPlayerFile(const std::string& name, bool& existed) {
    const char* kAction = "created";
    existed = false;
    if (!isBareName(name)) return failure(name, kAction, kNotBare);
    // O_EXCL: a stored record is never replaced by the empty one.
    Fd fd(openRetrying(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666));
    if (!fd.valid()) {
        if (errno == EEXIST) {
            struct stat st {};
            if (::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
                return failure(name, kAction, "something that is not a player file has that name");
            existed = true;
            return success(name, kAction);
        }
        return failureErrno(name, kAction, errno);
    }
    const std::vector<std::uint8_t> zeros(kPlayerRecordSize, 0);
    // A file cut short by a crash here still reads as the empty record: missing bytes are zero.
    int error = writeAll(fd.get(), zeros, 0);
    if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
    if (const int closeError = fd.close(); error == 0) error = closeError;
    if (error != 0) {
        ::unlink(name.c_str());
        return failureErrno(name, kAction, error);
    }
    if (error = flushDirectory(name); error != 0) return failureErrno(name, kAction, error);
    return success(name, kAction);
}

FileResult removePlayerFile(const std::string& name) {
    const char* kAction = "removed";
    if (!isBareName(name)) return failure(name, kAction, kNotBare);
    if (::unlink(name.c_str()) != 0) {
        if (errno == ENOENT) return success(name, kAction);
        return failureErrno(name, kAction, errno);
    }
    return success(name, kAction);
}

}  // namespace pelno
