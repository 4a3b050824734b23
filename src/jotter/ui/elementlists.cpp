#include "elementlists.h"

#include "textcodec.h"

#include <QFont>

namespace {

/** A shape: its Wingdings code and the Unicode character that shows the same picture. */
struct Shape
{
    int code;
    char32_t unicode;
};

// The shapes in list order. The Unicode characters are those that Unicode 7.0
// added for the Wingdings pictures.
constexpr std::array<Shape, ElementLists::ShapeCount> Shapes{{
    {223, 0x1F868}, // wide-headed leftwards barb arrow
    {224, 0x1F86A}, // ... rightwards
    {225, 0x1F869}, // ... upwards
    {226, 0x1F86B}, // ... downwards
    {239, 0x21E6},  // leftwards white arrow
    {240, 0x21E8},  // rightwards white arrow
    {241, 0x21E7},  // upwards white arrow
    {242, 0x21E9},  // downwards white arrow
    {199, 0x2BB4},  // ribbon arrow left up
    {196, 0x2BB1},  // ribbon arrow down right
    {228, 0x1F86D}, // wide-headed north east barb arrow
    {230, 0x1F86E}, // ... south east
    {229, 0x1F86F}, // ... south west
    {227, 0x1F86C}, // ... north west
    {252, 0x2714},  // heavy check mark
    {70, 0x261E},   // white right pointing index
    {69, 0x261C},   // white left pointing index
    {43, 0x1F583},  // stamped envelope
    {42, 0x1F582},  // back of envelope
    {38, 0x1F56E},  // book
    {40, 0x1F57F},  // black touchtone telephone
    {36, 0x1F453},  // eyeglasses
    {33, 0x1F589},  // lower left pencil
    {63, 0x270D},   // writing hand
    {64, 0x1F58E},  // left writing hand
    {45, 0x1F4EB},  // closed mailbox with raised flag
    {48, 0x1F5C0},  // folder
    {49, 0x1F5C1},  // open folder
    {50, 0x1F5CE},  // document
    {51, 0x1F5CF},  // page
    {52, 0x1F5D0},  // pages
    {53, 0x1F5C4},  // file cabinet
    {55, 0x1F5AE},  // wired keyboard
    {56, 0x1F5B0},  // two button mouse
    {58, 0x1F5B3},  // old personal computer
    {59, 0x1F5B4},  // hard disk
    {60, 0x1F5AB},  // white hard shell floppy disk
    {85, 0x1F546},  // white latin cross
    {110, 0x25A0},  // black square
    {111, 0x25A1},  // white square
    {113, 0x2751},  // lower right shadowed white square
    {119, 0x2B25},  // black medium diamond
    {117, 0x25C6},  // black diamond
    {54, 0x231B},   // hourglass
    {122, 0x2318},  // place of interest sign
}};

constexpr std::array<int, ElementLists::SymbolCount> SymbolCodeList{
    151, 149, 145, 146, 139, 155, 171, 187, 147, 148, 188, 189, 190, 167, 169, 163, 165, 177,
    134, 196, 228, 214, 246, 220, 252, 223, 140, 156, 205, 237, 201, 233, 193, 225, 211, 243,
    218, 250, 221, 253, 204, 236, 200, 232, 192, 224, 210, 242, 217, 249, 206, 238, 202, 234,
    194, 226, 212, 244, 219, 251, 195, 227, 213, 245, 207, 239, 203, 235, 159, 255, 197, 229,
    216, 248, 198, 230, 199, 231, 209, 241, 138, 154, 208, 240, 222, 254, 161, 191, 181};

constexpr std::array<int, ElementLists::ShapeCount> ShapeCodeList = [] {
    std::array<int, ElementLists::ShapeCount> codes{};
    for (size_t i = 0; i < codes.size(); ++i)
        codes[i] = Shapes[i].code;
    return codes;
}();

} // namespace

namespace ElementLists {

QString ShapeFontName()
{
    return QStringLiteral("Wingdings");
}

QString SymbolFontName()
{
    return QStringLiteral("Cambria");
}

QString ShapeStandInFontName()
{
    return QStringLiteral("Symbola");
}

QString Caption()
{
    return QStringLiteral("Shapes ") + ShapeFontName() + QStringLiteral("; Symbols ") +
           SymbolFontName();
}

const std::array<int, ShapeCount> &ShapeCodes()
{
    return ShapeCodeList;
}

const std::array<int, SymbolCount> &SymbolCodes()
{
    return SymbolCodeList;
}

QString ShapeCharacter(int code)
{
    for (const Shape &shape : Shapes) {
        if (shape.code == code)
            return QString::fromUcs4(&shape.unicode, 1);
    }
    return QString();
}

QString SymbolCharacter(int code)
{
    if (code < 0 || code > 255)
        return QString();
    const char byte = static_cast<char>(code);
    return DecodeAs(QByteArrayView(&byte, 1), TextEncoding::Ansi);
}

QStringList ShapeEntries()
{
    QStringList entries;
    for (const Shape &shape : Shapes)
        entries.append(QString::fromUcs4(&shape.unicode, 1));
    return entries;
}

QStringList SymbolEntries()
{
    QStringList entries;
    for (int code : SymbolCodeList)
        entries.append(SymbolCharacter(code));
    return entries;
}

QStringList SizeEntries()
{
    QStringList entries;
    for (int i = 0; i < SizeCount; ++i)
        entries.append(QString::number(FirstSize + i));
    return entries;
}

int SizeAt(int position)
{
    return FirstSize + PositionIn(position, SizeCount);
}

int PositionIn(int position, int count)
{
    return position >= 0 && position < count ? position : 0;
}

} // namespace ElementLists

void RegisterShapeFont()
{
    const QString family = ElementLists::ShapeFontName();
    const QString standIn = ElementLists::ShapeStandInFontName();
    if (!QFont::substitutes(family).contains(standIn, Qt::CaseInsensitive))
        QFont::insertSubstitution(family, standIn);
}
