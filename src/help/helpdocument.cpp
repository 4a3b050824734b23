#include "helpdocument.h"

#include "plaintext.h"
#include "rtfreader.h"

#include <QFile>
#include <QTextDocument>

bool IsRtfHelpPath(const QString &path)
{
    return path.endsWith(QLatin1String("RTF"), Qt::CaseInsensitive);
}

HelpLoadResult LoadHelpDocument(const QString &path, QTextDocument &document)
{
    HelpLoadResult result;
    document.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    if (IsRtfHelpPath(path) && ReadRtf(bytes, document).ok) {
        result.ok = true;
        return result;
    }
    result.ok = ReadPlainText(bytes, document).ok;
    if (!result.ok)
        result.error = QStringLiteral("The file holds no text.");
    return result;
}
