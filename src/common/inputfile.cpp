/*
 * Sorts an input path by what it leads to, words the refusal of an unsuitable one, and reads a
 * stream whole into memory up to a limit. ReadWholeStream does not consult NatureOfInput, so
 * telling the kinds apart first is up to its caller.
 */
#include "inputfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace

InputNature NatureOfInput(const QString &path)
{
    struct stat info;
    if (IsStandardInput(path)) {
        // Standard input may be a file given with "<", which is read as a stream all the same.
        return ::fstat(STDIN_FILENO, &info) == 0 && S_ISDIR(info.st_mode) ? InputNature::Other
                                                                        : InputNature::Stream;
    }
    // stat follows links: a link counts as what it points to, and a dangling one as Missing.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return InputNature::Missing;
    if (S_ISREG(info.st_mode))
        return InputNature::RegularFile;
    if (S_ISDIR(info.st_mode))
        return InputNature::Folder;
    if (S_ISFIFO(info.st_mode))
        return InputNature::Stream;
    return InputNature::Other;
}

QString NotARegularFileReason(InputNature nature)
{
    switch (nature) {
    case InputNature::Missing:
        return QStringLiteral("No such file or directory");
    case InputNature::Folder:
        return QStringLiteral("Is a directory");
    default:
        return QStringLiteral("Not a regular file");
    }
}

// Opening a named pipe here waits until some program opens it for writing.
StreamBytes ReadWholeStream(const QString &path, qint64 limit)
{
    StreamBytes result;
    const bool standardInput = IsStandardInput(path);
    const int fd = standardInput ? STDIN_FILENO : ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.reason = SystemReason(errno);
        return result;
    }
    constexpr qsizetype Piece = 1 << 20;
    QByteArray &bytes = result.bytes;
    bool failed = false;
    for (;;) {
        const qsizetype at = bytes.size();
        // One byte beyond the limit tells a stream that is too long from one that just fits.
        const qint64 room = limit + 1 - at;
        if (room <= 0) {
            result.reason = QStringLiteral("The input is larger than %1 MB.").arg(limit >> 20);
            failed = true;
            break;
        }
        // With a limit of 1 MiB and full reads, the first round takes 1048576 bytes and the second
        // asks for 1: end of input there means the stream fits, while a byte leaves no room and
        // the next round fails.
        const qsizetype want = qsizetype(std::min<qint64>(Piece, room));
        bytes.resize(at + want);
        const ssize_t n = ::read(fd, bytes.data() + at, size_t(want));
        if (n < 0 && errno == EINTR) {
            // The array was grown before the read, so it must shrink back, or the next round would
            // count unread bytes as content.
            bytes.resize(at);
            continue;
        }
        if (n <= 0) {
            bytes.resize(at);
            if (n < 0) {
                result.reason = SystemReason(errno);
                failed = true;
            }
            break;
        }
        // A pipe often gives less than was asked; only the bytes received stay.
        bytes.resize(at + n);
    }
    // Standard input belongs to the process and stays open. The reason was taken from errno
    // earlier, as close may change it.
    if (!standardInput)
        ::close(fd);
    if (failed) {
        // A failed read hands over no partial content.
        bytes = QByteArray();
        return result;
    }
    result.ok = true;
    return result;
}
