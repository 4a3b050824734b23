#include "texttablecolours.h"

#include "colourcode.h"

namespace TextTableColours {
namespace {

// A code that is 0 (none chosen) or no colour at all (a damaged settings file) gives the default.
int OrDefault(int stored, int fallback)
{
    return stored > 0 && stored <= 0xFFFFFF ? stored : fallback;
}

} // namespace

int FirstLineBack(int stored)
{
    return OrDefault(stored, DarkGrey);
}

int FirstLineText(int stored)
{
    return OrDefault(stored, White);
}

int Alternate(int stored)
{
    return OrDefault(stored, LightGrey);
}

int Storable(const QColor &chosen)
{
    const int code = ColourCode::Of(chosen);
    return code == 0 ? 0x010101 : code;
}

} // namespace TextTableColours
