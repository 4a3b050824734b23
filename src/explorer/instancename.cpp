#include "instancename.h"

#include "instancesocket.h"

QString GlyphscoutInstanceName()
{
    return InstanceSocketName(QStringLiteral("glyphscout"));
}
