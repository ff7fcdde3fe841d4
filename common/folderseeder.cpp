/*
 * Copies the files under a shipped folder into a program folder, skipping every name already
 * present there. seed() creates the folder, lists the shipped regular files sorted by relative
 * path, and for each absent name makes its parent folders and calls copyNew(). copyNew() writes a
 * temporary, flushes it and renames it into place without replacing. Failures are gathered as
 * texts while the loop goes on.
 */
#include "folderseeder.h"

#include "tempfiles.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace orv {
namespace {

namespace fs = std::filesystem;

fs::path toPath(const QString &path)
{
    return fs::path(QFile::encodeName(path).toStdString());
}

QString toText(const fs::path &path)
{
    return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path.string())));
}

QString reason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

void syncFolder(const fs::path &folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Loops until every byte is written, retrying after EINTR; on false, errno is the failed write's.
bool writeAll(int fd, const char *data, ssize_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Copies src into a hidden temporary beside dst and gives it dst's name only
// if that name is still free. Returns 0, or the errno of the failure; *kept
// tells that dst appeared meanwhile and was left as it is.
int copyNew(const fs::path &src, const fs::path &dst, bool *kept)
{
    *kept = false;
    const int in = ::open(src.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return errno;
    // Hidden, and ending in no extension the programs look for, so a
    // leftover of a killed start is never taken for a set or a picture;
    // the next start removes it.
    const TempFile t = createTempFor(QString::fromStdString(dst.string()));
    if (t.fd < 0) {
        ::close(in);
        return t.error;
    }
    const int out = t.fd;
    const fs::path temp = QFile::encodeName(t.path).toStdString();
    int error = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        // A read error or a failed write ends the copy with errno; a zero-length read means the
        // whole file has been copied.
        if (n < 0 || (n > 0 && !writeAll(out, buffer, n))) {
            error = errno;
            break;
        }
        if (n == 0)
            break;
    }
    ::close(in);
    if (!error && ::fsync(out) != 0)
        error = errno;
    // RENAME_NOREPLACE fails with EEXIST when the name appeared after seed() looked it up, so that
    // file stays as it is.
    if (!error && ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) != 0) {
        error = errno;
        if (error == EINVAL || error == ENOSYS) // a file system without it: a hard link never replaces either
            error = ::link(temp.c_str(), dst.c_str()) == 0 ? 0 : errno;
        // EEXIST from either call is no failure: the file found there is kept and nothing is
        // reported as copied.
        if (error == EEXIST) {
            *kept = true;
            error = 0;
        }
        ::unlink(temp.c_str());
    }
    // On success the parent folder is flushed so the new name itself reaches the disk.
    if (error)
        ::unlink(temp.c_str());
    else
        syncFolder(dst.parent_path());
    ::close(out); // the lock goes with it, once the temporary has its name or is gone
    return error;
}

} // namespace

FolderSeeder::FolderSeeder(QString shipped, QString folder)
    : m_shipped(std::move(shipped)), m_folder(std::move(folder))
{
}

FolderSeeder::Result FolderSeeder::seed() const
{
    Result result;
    auto fail = [&result](const QString &text, int error) {
        // Only the first failure sets systemError; later ones only add their text.
        if (result.failures.isEmpty())
            result.systemError = error;
        result.failures << QStringLiteral("%1: %2.").arg(text, reason(error));
    };

    const fs::path folder = toPath(m_folder);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // An existing name there that is not a folder becomes a not_a_directory failure.
    if (!ec && !fs::is_directory(folder, ec) && !ec)
        ec = std::make_error_code(std::errc::not_a_directory);
    if (ec) {
        fail(QStringLiteral("The program folder %1 could not be created").arg(toText(folder)), ec.value());
        return result;
    }

    const fs::path shipped = toPath(m_shipped);
    std::vector<fs::path> files;
    fs::recursive_directory_iterator it(shipped, ec);
    if (ec) {
        if (ec != std::errc::no_such_file_or_directory)
            fail(QStringLiteral("The shipped files in %1 could not be read").arg(toText(shipped)), ec.value());
        return result;
    }
    // An error while walking stops the listing; the files found before it are still copied, after
    // the failure is recorded.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code entryError;
        // Symbolic links, folders and other kinds are skipped; an entry whose type cannot be read
        // counts as not regular.
        if (it->is_symlink(entryError) || !it->is_regular_file(entryError))
            continue;
        files.push_back(it->path().lexically_relative(shipped));
    }
    if (ec)
        fail(QStringLiteral("The shipped files in %1 could not be read").arg(toText(shipped)), ec.value());
    // Sorting gives the copied list its order and makes every start copy in the same order.
    std::sort(files.begin(), files.end());

    for (const fs::path &relative : files) {
        const fs::path target = folder / relative;
        // symlink_status looks at the name itself, so a dangling link counts as taken and is not
        // copied over.
        if (fs::symlink_status(target, ec).type() != fs::file_type::not_found && !ec)
            continue;
        const QString name = toText(relative);
        // ENOENT and ENOTDIR mean the name is free, so the copy is tried; any other lookup error
        // fails this file alone.
        if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory) {
            fail(QStringLiteral("%1 could not be looked up in the program folder").arg(name), ec.value());
            continue;
        }
        ec.clear();
        fs::create_directories(target.parent_path(), ec);
        // A file standing where a parent folder should be fails this file with not_a_directory.
        if (!ec && !fs::is_directory(target.parent_path(), ec) && !ec)
            ec = std::make_error_code(std::errc::not_a_directory);
        if (ec) {
            fail(QStringLiteral("%1 could not be copied into the program folder").arg(name), ec.value());
            continue;
        }
        bool kept = false;
        // A file that copyNew() found already there is neither a failure nor listed as copied.
        if (const int error = copyNew(shipped / relative, target, &kept))
            fail(QStringLiteral("%1 could not be copied into the program folder").arg(name), error);
        else if (!kept)
            result.copied << QDir::fromNativeSeparators(name);
    }
    return result;
}

} // namespace orv
