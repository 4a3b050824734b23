#include "documentformat.h"

DocumentFormat LoadFormatForPath(const QString &path)
{
    const QString upper = path.toUpper();
    if (upper.endsWith(QLatin1String(".RTF")))
        return DocumentFormat::Rtf;
    if (upper.endsWith(QLatin1String(".DOC")) || upper.endsWith(QLatin1String(".DOCX")))
        return DocumentFormat::Word;
    if (upper.endsWith(QLatin1String(".HTM")) || upper.endsWith(QLatin1String(".HTML")))
        return DocumentFormat::Html;
    return DocumentFormat::PlainText;
}

DocumentFormat SaveFormatForPath(const QString &path)
{
    // Without a dot: a name ending in the letters RTF is written as RTF.
    return path.toUpper().endsWith(QLatin1String("RTF")) ? DocumentFormat::Rtf
                                                         : DocumentFormat::PlainText;
}
