#include "tableerror.h"

QString TableFileErrorName(TableFileError error)
{
    switch (error) {
    case TableFileError::None:
        return QStringLiteral("no error");
    case TableFileError::NotFound:
        return QStringLiteral("file not found");
    case TableFileError::CannotRead:
        return QStringLiteral("cannot read file");
    case TableFileError::OutOfMemory:
        return QStringLiteral("not enough memory");
    case TableFileError::CannotWrite:
        return QStringLiteral("cannot write file");
    case TableFileError::UnknownForm:
        return QStringLiteral("unknown file form");
    }
    return QString();
}
