#include "droppedcontent.h"

#include <utility>

QStringList DroppedContentNames(DroppedContents dropped)
{
    static const std::pair<DroppedContent, const char *> kNames[] = {
        {DroppedContent::Headers, "headers"},   {DroppedContent::Footers, "footers"},
        {DroppedContent::Notes, "notes"},       {DroppedContent::Pictures, "pictures"},
        {DroppedContent::Objects, "objects"},   {DroppedContent::Comments, "comments"},
        {DroppedContent::Other, "other content"},
    };
    QStringList names;
    for (const auto &[kind, name] : kNames) {
        if (dropped.testFlag(kind))
            names.append(QString::fromLatin1(name));
    }
    return names;
}
