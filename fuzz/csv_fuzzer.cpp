// Feeds any bytes to the CSV/TSV reader as Lattica opens a .csv file: the form
// is detected from the file's start, the import dialog previews that start,
// and the whole file is read with the detected form (the whole file deciding
// on UTF-8). The reader must neither crash, hang nor allocate without bound,
// and a table it reads must hold together.
#include "csvread.h"
#include "tablecheck.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

/** The preview's records: what frmCsvImport asks for with a header row. */
constexpr int kPreviewRecords = 21;

TableReadResult ReadDetected(QByteArrayView bytes, const CsvForm &form)
{
    // As ReadFileWith does around its parse: no memory is a failed read, not a crash.
    try {
        return ParseCsvBlock(ByteBlock::CopyOf(bytes), form, {}, true);
    } catch (const std::bad_alloc &) {
        TableReadResult failed;
        failed.form = TableFileForm::Csv;
        failed.error = TableFileError::OutOfMemory;
        return failed;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QByteArrayView head = bytes.first(std::min<qsizetype>(bytes.size(), CsvDetectionBytes));
    const CsvDetection detected = DetectCsvForm(head, QStringLiteral("fuzz.csv"));
    Require(QByteArrayView(",;\t|").contains(char(detected.form.separator.unicode())) &&
                detected.form.separator.unicode() < 0x80,
            "the detected separator is one of , ; tab |");

    const QList<QStringList> preview = PreviewCsv(head, detected.form, kPreviewRecords);
    Require(preview.size() <= kPreviewRecords, "the preview holds at most the records asked for");

    const TableReadResult read = ReadDetected(bytes, detected.form);
    Require(read.form == TableFileForm::Csv, "a CSV read says it read CSV");
    CheckTableRead(read);
    // The window refuses what detection calls binary; the reader must refuse it as well.
    if (detected.binary)
        Require(!read.ok(), "bytes detection calls binary are no table");
    if (read.ok()) {
        Require(read.TableColCount >= 1, "a CSV table has a column");
        Require(read.csvForm.has_value(), "a CSV read gives the form Save writes back");
        Require(read.csvForm->separator == detected.form.separator,
                "Save writes back the separator the file was read with");
        Require(read.csvColumnsDropped >= 0 && read.unterminatedQuoteLine >= 0,
                "the counts of a CSV read are no negative numbers");
    }
    return 0;
}
