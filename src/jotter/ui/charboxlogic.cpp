#include "charboxlogic.h"

#include <QStringDecoder>

#include <algorithm>

namespace CharBoxLogic {

QString CharacterOf(int code)
{
    if (code < 0 || code > 255)
        return {};
    const char byte = static_cast<char>(code);
    QStringDecoder decoder("windows-1252", QStringDecoder::Flag::Stateless);
    QString character = decoder.isValid() ? decoder.decode(QByteArrayView(&byte, 1)) : QString();
    // A code the page leaves empty decodes to the replacement character (or
    // to nothing): the character of the same code point stands in for it.
    if (character.size() != 1 || character.at(0) == QChar::ReplacementCharacter)
        character = QString(QChar(static_cast<char16_t>(code)));
    return character;
}

QStringList Entries()
{
    QStringList entries;
    entries.reserve(EntryCount);
    for (int code = FirstCode; code <= LastCode; ++code)
        entries.append(CharacterOf(code));
    return entries;
}

QList<int> ZoomSizes()
{
    return {8, 10, 12, 14, 18, 24, 36};
}

int ZoomIn(int size)
{
    const QList<int> sizes = ZoomSizes();
    const qsizetype at = sizes.indexOf(size);
    return at >= 0 && at + 1 < sizes.size() ? sizes.at(at + 1) : size;
}

int ZoomOut(int size)
{
    const QList<int> sizes = ZoomSizes();
    const qsizetype at = sizes.indexOf(size);
    return at > 0 ? sizes.at(at - 1) : size;
}

int OpeningSize(int kept)
{
    return kept < MinSize || kept > MaxSize ? DefaultSize : kept;
}

QString ChosenText(QList<int> indexes)
{
    std::sort(indexes.begin(), indexes.end());
    QString text;
    for (int index : indexes) {
        if (index >= 0 && index < EntryCount)
            text += CharacterOf(CodeOfEntry(index));
    }
    return text;
}

QString ValueMessage(int index)
{
    const int code = CodeOfEntry(index);
    return QStringLiteral("Number & Symbol :  ") + QString::number(code) + QStringLiteral("  ") + CharacterOf(code);
}

QStringList FontList(const QStringList &families)
{
    QStringList names;
    for (QString name : families) {
        // A family that several foundries supply comes as "Name [foundry]":
        // the list, and the text the characters go into, want the name.
        if (name.endsWith(u']')) {
            const qsizetype open = name.lastIndexOf(QStringLiteral(" ["));
            if (open > 0)
                name.truncate(open);
        }
        if (!name.isEmpty())
            names.append(name);
    }
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

} // namespace CharBoxLogic
