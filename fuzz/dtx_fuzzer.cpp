// Feeds any bytes to the delimited text (.dtx, .txt) reader. Whatever they
// hold, the reader must neither crash, hang nor allocate without bound; a
// table it reads must hold together, and it must be the same table however
// many parts the text is read in (a big file is read on several threads).
#include "tablecheck.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // A text of this size is read in one part.
    TableReadLimits whole;
    whole.parts = 1;
    const TableReadResult read = ParseDelimitedText(bytes, whole);
    Require(read.form == TableFileForm::DelimitedText,
            "a delimited text read says it read a delimited text");
    CheckTableRead(read);
    if (read.ok())
        Require(read.TableColCount >= 1, "a delimited text has a column");

    // As a file of gigabytes is read: its lines split over threads.
    TableReadLimits split;
    split.parts = 4;
    const TableReadResult inParts = ParseDelimitedText(bytes, split);
    CheckTableRead(inParts);
    RequireSameTable(read, inParts, "the table is the same whatever the parts it is read in");
    return 0;
}
