// The local file system's side of the platform's file access: bounded reads that never wait
// on a pipe or a device, since the files may come from anywhere the learner puts them, and
// writes that replace a file whole or leave it as it was.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/platform.h"

namespace platform {

namespace {

namespace fs = std::filesystem;

// Each write's own temporary name: the process and a count within it, so that two courses (or
// two threads) saving into one folder never write into one file.
fs::path temporaryBeside(const fs::path& file) {
    static std::atomic<unsigned long> written{0};
    fs::path temporary = file;
    temporary += ".writing." + std::to_string(::getpid()) + "." + std::to_string(written.fetch_add(1));
    return temporary;
}

constexpr int kNameAttempts = 8;

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(descriptor, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// The folder's entry of the renamed file reaches the disk too, or a power cut could bring back
// the old name's contents or none.
void syncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

// How many set-aside copies of one file are kept: FILE.damaged, then FILE.damaged.2 and on.
constexpr int kSetAsideCopies = 5;

fs::path setAsideName(const fs::path& file, int copy) {
    fs::path aside = file;
    aside += copy == 1 ? std::string(".damaged") : ".damaged." + std::to_string(copy);
    return aside;
}

}  // namespace

std::optional<std::string> Platform::readFile(const std::filesystem::path& file, std::size_t limit) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error) || error) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > limit) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank meanwhile is taken as it now reads; one that grew is cut at its size.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The temporary file is created afresh (never one that is there, never through a link planted
// at its name), written and flushed to the disk before it is renamed over the file: whatever
// else writes beside it, and wherever the process is stopped, the file is a whole old or a
// whole new one.
bool Platform::writeFileAtomically(const std::filesystem::path& file, std::string_view bytes) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    fs::path temporary;
    int descriptor = -1;
    // A name that is taken (left by a course that was stopped, or planted) is passed over.
    for (int attempt = 0; attempt < kNameAttempts && descriptor < 0; ++attempt) {
        temporary = temporaryBeside(file);
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (descriptor < 0 && errno != EEXIST) return false;
    }
    if (descriptor < 0) return false;
    const bool written = writeAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), file.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(file.parent_path());
    return true;
}

void Platform::removeLeftWrites(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".writing";
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0) continue;
        // FILE.writing.PID.COUNT, or FILE.writing as every write once named it.
        const std::string rest = name.substr(prefix.size());
        if (!rest.empty()) {
            if (rest[0] != '.') continue;
            const long pid = std::strtol(rest.c_str() + 1, nullptr, 10);
            // Kept while its process runs (EPERM: it runs, as another user).
            if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        }
        ::unlink(entry.path().c_str());
    }
}

// The first free name of the copies; when every one is taken, the last is replaced, so the
// first copies (the oldest, most likely the learner's own) stay.
bool Platform::setAside(const std::filesystem::path& file) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0) return false;
    for (int copy = 1; copy < kSetAsideCopies; ++copy) {
        const fs::path aside = setAsideName(file, copy);
        // A hard link takes the name only when it is free, so no copy is ever overwritten by a
        // second course setting its own file aside at the same moment.
        if (::link(file.c_str(), aside.c_str()) == 0) return ::unlink(file.c_str()) == 0;
        if (errno == EEXIST) continue;
        // A file system without hard links: the first name not there, taken by a rename.
        struct stat taken {};
        if (::lstat(aside.c_str(), &taken) != 0) return ::rename(file.c_str(), aside.c_str()) == 0;
    }
    return ::rename(file.c_str(), setAsideName(file, kSetAsideCopies).c_str()) == 0;
}

}  // namespace platform
