// Feeds any bytes to the table file (.tbx) reader. Whatever they hold, the
// reader must neither crash, hang nor allocate without bound; a table it reads
// must hold together, and it must be the same table however many parts the
// file is read in (a big file is read on several threads, a small one on one).
#include "tablecheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // A file of this size is read in one part.
    TableReadLimits whole;
    whole.parts = 1;
    const TableReadResult read = ParseTableFile(bytes, whole);
    Require(read.form == TableFileForm::TableFile, "a table file read says it read a table file");
    CheckTableRead(read);

    // As a file of gigabytes is read: its rows split over threads.
    TableReadLimits split;
    split.parts = 4;
    const TableReadResult inParts = ParseTableFile(bytes, split);
    CheckTableRead(inParts);
    RequireSameTable(read, inParts, "the table is the same whatever the parts it is read in");
    return 0;
}
