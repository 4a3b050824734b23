/*
 * Lists a folder's files in two passes and walks its subfolders, stat'ing entries by their raw
 * bytes relative to the open folder. The first pass of ReadFolderFiles filters and decodes names
 * into Candidates; the second stats those not yet examined and turns them into ListedEntry values,
 * timed by LocalTimeMaker. The DirHandle must outlive both passes, because the stat calls use its
 * descriptor. ReadSubfolders and HasSubfolders share one walk, ForEachSubfolder, whose callback
 * decides whether it goes on.
 */
#include "folderreader.h"

#include <QFile>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// ListingJob queues an event for each report, so this gap keeps a fast listing from flooding the
// owner's thread.
constexpr auto kProgressInterval = std::chrono::milliseconds(30);

// Needed because WildcardMatch takes the dot in "*.*" literally and would reject a name such as
// "README".
bool IsEveryFilePattern(const QString &pattern)
{
    return pattern == QLatin1String("*.*") || pattern == QLatin1String("*");
}

/** Wildcard match of a whole name: "*" any run (also empty), "?" one character. */
bool WildcardMatch(QStringView name, QStringView pattern)
{
    qsizetype n = 0;
    qsizetype p = 0;
    qsizetype starAt = -1; // the last "*" seen, to backtrack to
    qsizetype starName = 0;
    while (n < name.size()) {
        // The star is tested before the literal compare; otherwise a "*" inside the name would use
        // up the pattern's star as a single character.
        if (p < pattern.size() && pattern.at(p) == QLatin1Char('*')) {
            starAt = p++;
            starName = n;
        } else if (p < pattern.size() &&
                   (pattern.at(p) == QLatin1Char('?') ||
                    pattern.at(p).toCaseFolded() == name.at(n).toCaseFolded())) {
            ++p;
            ++n;
        } else if (starAt >= 0) {
            // Lets the last star swallow one more character and retries. With "abcb" and "*b", the
            // "b" at 1 matches but leaves "cb" over, so the star grows until the "b" at 3 ends
            // both.
            p = starAt + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left over match an empty run: "a*" accepts "a", while "a*b" still has its "b" left and
    // fails.
    while (p < pattern.size() && pattern.at(p) == QLatin1Char('*'))
        ++p;
    return p == pattern.size();
}

bool IsDotOrDotDot(const char *name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

bool IsAscii(const QByteArray &bytes)
{
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and pass
    // as ASCII.
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
}

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

/** Keeps a DIR open for the length of a scope. */
class DirHandle
{
public:
    explicit DirHandle(const QString &folder)
        : m_dir(::opendir(QFile::encodeName(folder).constData()))
    {
    }
    // closedir also closes the descriptor that dirfd returned, so that one must not be closed
    // separately or used after this.
    ~DirHandle()
    {
        if (m_dir)
            ::closedir(m_dir);
    }
    DirHandle(const DirHandle &) = delete;
    DirHandle &operator=(const DirHandle &) = delete;
    DIR *get() const { return m_dir; }

private:
    DIR *m_dir;
};

/** One directory entry that may be a file, waiting to be examined. */
struct Candidate
{
    QByteArray rawName;
    QString name;
    bool decoded = true;
    bool examined = false; // links and entries of unknown type were stat'ed while reading
    bool found = true;
    qint64 size = 0;
    qint64 modifiedMs = 0;
};

qint64 ModifiedMs(const struct stat &st)
{
    // tv_nsec counts forward even before 1970: half a second before the epoch is -1 s plus
    // 500000000 ns, giving -500.
    return qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000;
}

/**
 * Local time from a moment, with the zone offset looked up once per hour of time: the
 * files of one folder were mostly written within a few hours, and asking the zone rules
 * for each of 100,000 files costs more than reading the folder.
 */
class LocalTimeMaker
{
public:
    QDateTime Make(qint64 ms)
    {
        // Rounds down for negative moments too: -1 ms belongs to hour -1, where plain division
        // would give 0 and mix it with the hour after the epoch.
        const qint64 hour = ms >= 0 ? ms / kHour : (ms - kHour + 1) / kHour;
        auto known = m_hours.constFind(hour);
        if (known == m_hours.cend()) {
            // Where the offset changes inside the hour (a clock change), each moment of
            // that hour asks the zone rules itself.
            const int atStart = OffsetAt(hour * kHour);
            // Compares the first and last millisecond of the hour. A change at 16:30 UTC makes
            // them differ; one exactly on the hour leaves both neighbouring hours steady.
            const bool steady = atStart == OffsetAt(hour * kHour + kHour - 1);
            known = m_hours.insert(hour, steady ? atStart : kUnsteady);
        }
        const int offset = known.value() == kUnsteady ? OffsetAt(ms) : known.value();
        // The result carries a fixed offset, so using it later needs no zone lookup.
        return QDateTime::fromMSecsSinceEpoch(ms, Qt::OffsetFromUTC, offset);
    }

private:
    static constexpr qint64 kHour = 3600000;
    // Cannot collide with a real offset, which is less than a day in seconds.
    static constexpr int kUnsteady = std::numeric_limits<int>::min();

    static int OffsetAt(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms).offsetFromUtc(); }

    QHash<qint64, int> m_hours; // hour since the epoch -> its offset, or kUnsteady
};

} // namespace

QStringList SplitPatterns(const QString &patternText)
{
    QStringList patterns;
    const QStringList parts = patternText.split(QLatin1Char(';'));
    for (const QString &part : parts) {
        const QString pattern = part.trimmed();
        // Drops empty parts, so "*.cpp; *.h;" gives two patterns and a blank text gives none,
        // which matches every file.
        if (!pattern.isEmpty())
            patterns.append(pattern);
    }
    return patterns;
}

bool MatchesPatterns(QStringView name, const QStringList &patterns)
{
    if (patterns.isEmpty())
        return true;
    for (const QString &pattern : patterns) {
        if (IsEveryFilePattern(pattern) || WildcardMatch(name, pattern))
            return true;
    }
    return false;
}

FolderListing ReadFolderFiles(const QString &folder, const QString &patternText,
                              const std::atomic_bool *stop,
                              const std::function<void(qsizetype, qsizetype)> &progress)
{
    FolderListing listing;
    listing.folder = folder;
    // Relaxed order is enough, as the flag guards no other data; a null stop means the listing
    // cannot be interrupted.
    const auto stopRequested = [stop] { return stop && stop->load(std::memory_order_relaxed); };

    DirHandle dir(folder);
    if (!dir.get()) {
        listing.error = SystemReason(errno);
        return listing;
    }
    const int dirFd = ::dirfd(dir.get());

    QStringList patterns = SplitPatterns(patternText);
    if (std::any_of(patterns.cbegin(), patterns.cend(), IsEveryFilePattern))
        patterns.clear();

    // First pass: the names, so that the number of files is known before the slow part.
    std::vector<Candidate> candidates;
    // Stateless makes a sequence cut off at the end of a name an error instead of holding it back
    // for the next call.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    while (struct dirent *entry = ::readdir(dir.get())) {
        if (stopRequested()) {
            listing.stopped = true;
            break;
        }
        if (IsDotOrDotDot(entry->d_name))
            continue;
        const unsigned char type = entry->d_type;
        // Some filesystems report DT_UNKNOWN, so those entries go on to the stat below, as links
        // do.
        if (type != DT_REG && type != DT_LNK && type != DT_UNKNOWN)
            continue;

        Candidate candidate;
        candidate.rawName = QByteArray(entry->d_name);
        if (IsAscii(candidate.rawName)) {
            candidate.name = QString::fromLatin1(candidate.rawName);
        } else {
            // Clears the error of the previous name; without it one bad name would mark later ones
            // undecodable.
            decoder.resetState();
            candidate.name = decoder(candidate.rawName);
            candidate.decoded = !decoder.hasError();
        }
        // Filtering comes before any stat, so names that do not match cost none. Undecodable names
        // are matched in their U+FFFD form.
        if (!patterns.isEmpty() && !MatchesPatterns(candidate.name, patterns))
            continue;

        if (type != DT_REG) {
            // A link counts when it leads to a file; one that leads nowhere is kept as a
            // file that cannot be found, so that it is seen and can be removed.
            struct stat st;
            if (::fstatat(dirFd, entry->d_name, &st, 0) == 0) {
                if (!S_ISREG(st.st_mode))
                    continue;
                candidate.size = st.st_size;
                candidate.modifiedMs = ModifiedMs(st);
            } else {
                struct stat linkStat;
                // Looks at the entry itself: only a link is kept here, while an entry of unknown
                // type that has vanished is dropped.
                if (::fstatat(dirFd, entry->d_name, &linkStat, AT_SYMLINK_NOFOLLOW) != 0 ||
                    !S_ISLNK(linkStat.st_mode))
                    continue;
                candidate.found = false;
            }
            candidate.examined = true;
        }
        candidates.push_back(std::move(candidate));
    }
    listing.totalFiles = qsizetype(candidates.size());
    // A stop in the first pass returns no entries, and totalFiles then counts only the matches
    // read so far.
    if (listing.stopped)
        return listing;

    using Clock = std::chrono::steady_clock;
    auto lastReport = Clock::now();
    if (progress)
        progress(0, listing.totalFiles);

    listing.entries.reserve(listing.totalFiles);
    LocalTimeMaker times;
    qsizetype done = 0;
    for (Candidate &candidate : candidates) {
        if (stopRequested()) {
            listing.stopped = true;
            break;
        }
        if (!candidate.examined) {
            struct stat st;
            if (::fstatat(dirFd, candidate.rawName.constData(), &st, 0) == 0) {
                candidate.size = st.st_size;
                candidate.modifiedMs = ModifiedMs(st);
            } else {
                // A file that vanished between the passes still gets its entry, so an
                // uninterrupted listing ends with totalFiles entries.
                candidate.found = false;
            }
        }

        ListedEntry entry;
        entry.name = std::move(candidate.name);
        entry.rawName = std::move(candidate.rawName);
        entry.usable = candidate.decoded && candidate.found;
        // An undecodable name whose file was found keeps its size and time, though the entry is
        // not usable.
        if (candidate.found) {
            entry.size = candidate.size;
            entry.modified = times.Make(candidate.modifiedMs);
        }
        // Must come before the append, which moves the entry and its name away.
        if (!entry.usable)
            listing.problemNames.append(entry.name);
        listing.entries.append(std::move(entry));
        ++done;

        if (progress) {
            const auto now = Clock::now();
            if (now - lastReport >= kProgressInterval) {
                lastReport = now;
                progress(done, listing.totalFiles);
            }
        }
    }
    return listing;
}

namespace {

/** Calls @p take with the full path of each subfolder until it returns false. */
template <typename Take> void ForEachSubfolder(const QString &folder, Take take)
{
    // A folder that cannot be opened counts as having no subfolders; no error reaches the caller.
    DirHandle dir(folder);
    if (!dir.get())
        return;
    const int dirFd = ::dirfd(dir.get());
    QString prefix = folder;
    // Keeps the root from giving "//etc" instead of "/etc".
    if (!prefix.endsWith(QLatin1Char('/')))
        prefix += QLatin1Char('/');
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    while (struct dirent *entry = ::readdir(dir.get())) {
        if (IsDotOrDotDot(entry->d_name))
            continue;
        const unsigned char type = entry->d_type;
        if (type != DT_DIR) {
            if (type != DT_LNK && type != DT_UNKNOWN)
                continue;
            struct stat st;
            if (::fstatat(dirFd, entry->d_name, &st, 0) != 0 || !S_ISDIR(st.st_mode))
                continue;
        }
        decoder.resetState();
        const QString name =
            decoder(QByteArrayView(entry->d_name, qsizetype(std::strlen(entry->d_name))));
        if (decoder.hasError())
            continue;
        if (!take(prefix + name))
            return;
    }
}

} // namespace

QStringList ReadSubfolders(const QString &folder)
{
    QStringList folders;
    ForEachSubfolder(folder, [&folders](const QString &path) {
        folders.append(path);
        return true;
    });
    std::sort(folders.begin(), folders.end(), [](const QString &a, const QString &b) {
        const int byCase = a.compare(b, Qt::CaseInsensitive);
        // Names differing only in case, such as "Docs" and "docs", can coexist; the exact compare
        // gives them a fixed order.
        return byCase != 0 ? byCase < 0 : a < b;
    });
    return folders;
}

bool HasSubfolders(const QString &folder)
{
    bool found = false;
    ForEachSubfolder(folder, [&found](const QString &) {
        found = true;
        return false;
    });
    return found;
}
