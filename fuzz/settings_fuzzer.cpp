// Feeds any bytes to the settings file reader as the file Lattica.ini. Whatever
// they hold, the reader must neither crash, hang nor allocate without bound,
// and the settings read must stay what they are over the next runs: written
// (66 lines, each with CR LF) and read again, they write the same bytes.
#include "fuzzcheck.h"
#include "settingsfile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {

/** The settings file the bytes are written to: the reader takes a path only. */
QString g_path;
#if defined(Q_OS_LINUX)
/** The file in memory behind g_path; -1 when it lies in a temporary folder. */
int g_memoryFile = -1;
#endif

/** Puts @p bytes in the settings file. */
void WriteSettingsBytes(QByteArrayView bytes)
{
#if defined(Q_OS_LINUX)
    if (g_memoryFile >= 0) {
        Require(ftruncate(g_memoryFile, 0) == 0 &&
                    pwrite(g_memoryFile, bytes.data(), size_t(bytes.size()), 0) == bytes.size(),
                "the harness writes its settings file");
        return;
    }
#endif
    QFile file(g_path);
    Require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(bytes.data(), bytes.size()) == bytes.size(),
            "the harness writes its settings file");
}

/** The settings of a start that finds @p bytes in its settings file. */
Settings ReadFromFile(QByteArrayView bytes)
{
    WriteSettingsBytes(bytes);
    Settings settings;
    Require(ReadSettingsFile(g_path, settings) == SettingsReadResult::Ok,
            "a settings file that is there reads");
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
#if defined(Q_OS_LINUX)
    // A file in memory, reached by a path of its own: three times as fast as a file on
    // disk, and nothing is left behind when a run ends in a finding.
    g_memoryFile = memfd_create("Lattica.ini", 0);
    if (g_memoryFile >= 0) {
        g_path = QStringLiteral("/proc/self/fd/%1").arg(g_memoryFile);
        return 0;
    }
#endif
    static QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    g_path = folder.filePath(QStringLiteral("Lattica.ini"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const Settings read =
        ReadFromFile(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    const QByteArray written = SettingsFileBytes(read);
    Require(written.count("\r\n") == SettingsLineCount && written.endsWith("\r\n"),
            "the settings file is written as 66 lines, each with CR LF");
    Require(SettingsFileBytes(ReadFromFile(written)) == written,
            "settings written and read again write the same file");
    return 0;
}
