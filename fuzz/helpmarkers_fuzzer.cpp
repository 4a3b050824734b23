// Feeds any text to the help file's marker reader, which makes the help tree
// from the document's plain text: the bytes once as UTF-8 and once as UTF-16
// (any character at all, lone surrogates too). Whatever the text, the reader
// must neither crash nor hang, and its entries must make the tree the viewer
// builds: numbered in text order, each at a "§" of the text, each hanging
// under an earlier entry or at the top, each highlight inside the text.
#include "fuzzcheck.h"
#include "helpmarkers.h"

#include <cstdint>
#include <cstring>

namespace {

bool EndsTitle(QChar c)
{
    return c == u'\r' || c == u'\n' || c == QChar::ParagraphSeparator ||
           c == QChar::LineSeparator || c == QChar(HelpMarkers::kMarker);
}

void CheckEntries(const QString &text)
{
    const QList<HelpEntry> entries = HelpMarkers::Read(text);
    qsizetype previous = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const HelpEntry &entry = entries.at(i);
        // The viewer finds an entry by its number: m_entries.at(number - 1).
        Require(entry.number == i + 1, "entries are numbered 1, 2, 3 ... in text order");
        Require(entry.level >= 1 && entry.level <= 4, "an entry's level is 1 to 4");
        Require(entry.position > previous && entry.position <= text.size() &&
                    text.at(entry.position - 1) == QChar(HelpMarkers::kMarker),
                "each entry stands at a marker of the text, in text order");
        previous = entry.position;
        Require(entry.parent >= 0 && entry.parent < entry.number,
                "an entry hangs under an earlier entry or at the top");
        Require(i > 0 || entry.parent == 0, "the first entry is at the top");
        Require(entry.title.size() <= HelpMarkers::kExamined - 1,
                "a title is at most what the reader examines");
        for (const QChar c : entry.title)
            Require(!EndsTitle(c), "a title holds no line end and no marker");
        // The viewer selects the highlight: the marker, its digit and the title, nothing more.
        const qsizetype highlight = HelpMarkers::HighlightLength(entry);
        Require(highlight >= 1 + entry.title.size() && highlight <= 2 + entry.title.size() &&
                    entry.position - 1 + highlight <= text.size() &&
                    QStringView(text).sliced(entry.position - 1, highlight).endsWith(entry.title),
                "the highlight covers the marker, its digit and the title, inside the text");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    CheckEntries(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    QString units(qsizetype(size / 2), Qt::Uninitialized);
    if (!units.isEmpty())
        std::memcpy(units.data(), data, size / 2 * 2);
    CheckEntries(units);
    return 0;
}
