#include "rtfcontrolword.h"

#include <string_view>
#include <unordered_map>

namespace {

using Table = std::unordered_map<std::string_view, RtfWord>;

Table MakeTable()
{
    using W = RtfWord;
    Table table = {
        {"ansi", W::Ansi}, {"mac", W::Mac}, {"pc", W::Pc}, {"pca", W::Pca},
        {"ansicpg", W::AnsiCodePage}, {"deff", W::DefaultFont}, {"fonttbl", W::FontTable},
        {"colortbl", W::ColourTable}, {"paperw", W::PaperWidth}, {"paperh", W::PaperHeight},
        {"margl", W::MarginLeft}, {"margr", W::MarginRight}, {"margt", W::MarginTop},
        {"margb", W::MarginBottom},

        {"header", W::Header}, {"headerl", W::Header}, {"headerr", W::Header},
        {"headerf", W::Header}, {"footer", W::Footer}, {"footerl", W::Footer},
        {"footerr", W::Footer}, {"footerf", W::Footer}, {"footnote", W::Footnote},
        {"annotation", W::Annotation}, {"object", W::Object}, {"do", W::DrawingObject},
        {"shpinst", W::ShapeInstructions},

        {"shppict", W::ShapePicture}, {"result", W::ObjectResult},
        {"field", W::Field}, {"fldinst", W::FieldInstruction}, {"fldrslt", W::FieldResult},

        {"par", W::Par}, {"line", W::Line}, {"tab", W::Tab}, {"page", W::Page},
        {"sect", W::Section}, {"cell", W::Cell}, {"row", W::Row}, {"nestcell", W::NestCell},
        {"nestrow", W::NestRow}, {"u", W::Unicode}, {"uc", W::UnicodeSkip},
        {"chftn", W::FootnoteMark}, {"emdash", W::EmDash}, {"endash", W::EnDash},
        {"emspace", W::EmSpace}, {"enspace", W::EnSpace}, {"qmspace", W::QuarterEmSpace},
        {"bullet", W::Bullet}, {"lquote", W::LeftQuote}, {"rquote", W::RightQuote},
        {"ldblquote", W::LeftDoubleQuote}, {"rdblquote", W::RightDoubleQuote},
        {"zwj", W::ZeroWidthJoiner}, {"zwnj", W::ZeroWidthNonJoiner},
        {"ltrmark", W::LeftToRightMark}, {"rtlmark", W::RightToLeftMark},

        {"plain", W::Plain}, {"f", W::Font}, {"fs", W::FontSize}, {"b", W::Bold},
        {"i", W::Italic}, {"ul", W::Underline}, {"uld", W::UnderlineDotted},
        {"ulth", W::UnderlineOther}, {"uldash", W::UnderlineDashed},
        {"uldashd", W::UnderlineDashed}, {"uldashdd", W::UnderlineDashed},
        {"ulwave", W::UnderlineWavy}, {"ulhwave", W::UnderlineWavy},
        {"ululdbwave", W::UnderlineWavy}, {"uldb", W::UnderlineOther},
        {"ulw", W::UnderlineOther}, {"ulthd", W::UnderlineDotted},
        {"ulthdash", W::UnderlineDashed}, {"ulnone", W::UnderlineNone}, {"strike", W::Strike},
        {"striked", W::StrikeDouble}, {"super", W::Superscript}, {"sub", W::Subscript},
        {"nosupersub", W::NoSuperSub}, {"up", W::Up}, {"dn", W::Down}, {"caps", W::Caps},
        {"scaps", W::SmallCaps}, {"cf", W::Foreground}, {"cb", W::Background},
        {"chcbpat", W::Background}, {"highlight", W::Highlight},

        {"pard", W::Pard}, {"ql", W::AlignLeft}, {"qc", W::AlignCentre}, {"qr", W::AlignRight},
        {"qj", W::AlignJustify}, {"li", W::LeftIndent}, {"lin", W::LeftIndent},
        {"ri", W::RightIndent}, {"rin", W::RightIndent}, {"fi", W::FirstIndent},
        {"sb", W::SpaceBefore}, {"sa", W::SpaceAfter}, {"sl", W::LineSpacing},
        {"slmult", W::LineMultiple}, {"tx", W::TabStop}, {"tb", W::BarTab},
        {"tqr", W::TabRight}, {"tqc", W::TabCentre}, {"tqdec", W::TabDecimal},
        {"intbl", W::InTable}, {"itap", W::TableLevel}, {"pagebb", W::PageBreakBefore},

        {"trowd", W::RowDefaults}, {"trleft", W::RowLeft}, {"trgaph", W::RowGap},
        {"trql", W::RowAlignLeft}, {"trqc", W::RowAlignCentre}, {"trqr", W::RowAlignRight},
        {"cellx", W::CellRight}, {"clcbpat", W::CellBackground},
        {"clpadl", W::CellPaddingLeft}, {"clpadr", W::CellPaddingRight},
        {"clmgf", W::CellMergeFirst}, {"clmrg", W::CellMerge},
        {"clvmgf", W::CellVerticalMergeFirst}, {"clvmrg", W::CellVerticalMerge},
        {"clvertalt", W::CellTop}, {"clvertalc", W::CellMiddle}, {"clvertalb", W::CellBottom},
        {"clbrdrt", W::CellBorder}, {"clbrdrl", W::CellBorder}, {"clbrdrb", W::CellBorder},
        {"clbrdrr", W::CellBorder}, {"trbrdrt", W::RowBorder}, {"trbrdrl", W::RowBorder},
        {"trbrdrb", W::RowBorder}, {"trbrdrr", W::RowBorder}, {"trbrdrh", W::RowBorder},
        {"trbrdrv", W::RowBorder}, {"brdrt", W::OtherBorder}, {"brdrb", W::OtherBorder},
        {"brdrl", W::OtherBorder}, {"brdrr", W::OtherBorder}, {"box", W::OtherBorder},
        {"brsp", W::OtherBorder}, {"pgbrdrt", W::OtherBorder}, {"pgbrdrb", W::OtherBorder},
        {"pgbrdrl", W::OtherBorder}, {"pgbrdrr", W::OtherBorder}, {"brdrw", W::BorderWidth},
        {"brdrnone", W::BorderNone},

        {"pict", W::Picture}, {"pngblip", W::Png}, {"jpegblip", W::Jpeg},
        {"wmetafile", W::OtherPicture}, {"emfblip", W::OtherPicture},
        {"macpict", W::OtherPicture}, {"pmmetafile", W::OtherPicture},
        {"dibitmap", W::OtherPicture}, {"wbitmap", W::OtherPicture},
        {"picw", W::PictureWidth}, {"pich", W::PictureHeight},
        {"picwgoal", W::PictureGoalWidth}, {"pichgoal", W::PictureGoalHeight},
        {"picscalex", W::PictureScaleX}, {"picscaley", W::PictureScaleY},

        {"fcharset", W::FontCharset}, {"cpg", W::FontCodePage}, {"red", W::Red},
        {"green", W::Green}, {"blue", W::Blue},
    };
    // Groups of these hold nothing the document shows (or the same again in
    // another form, as \nonshppict and \nonesttables do). \upr is not among
    // them: its plain group is read, its starred \ud copy is not.
    static const char *const skipped[] = {
        "stylesheet", "info", "listtable", "listoverridetable", "revtbl", "rsidtbl",
        "generator", "pn", "pntxta", "pntxtb", "xe", "tc", "tcn", "template", "filetbl",
        "pgdsctbl", "pgdsc", "nonesttables", "nonshppict", "objdata", "objclass", "objname",
        "objalias", "objsect", "objtime", "ftnsep", "ftnsepc", "ftncn", "aftnsep",
        "aftnsepc", "aftncn", "themedata", "colorschememapping", "latentstyles",
        "datastore", "xmlnstbl", "mmathPr", "bkmkstart", "bkmkend", "fldtype", "datafield",
        "docvar", "userprops", "private", "listpicture", "fontemb", "fontfile", "falt",
        "panose", "atnid", "atnauthor", "atndate", "atnicn", "atnref", "atntime",
        "atrfstart", "atrfend", "background", "txe", "rxe", "bxe", "ixe", "pxe",
        "nesttableprops", "blipuid", "wgrffmtfilter", "pgp", "protusertbl", "mhtmltag",
        "htmltag", "ffdeftext", "ffformat", "ffhelptext", "ffstattext", "ffentrymcr",
        "ffexitmcr", "ffname", "ffl", "formfield", "title", "subject", "author", "operator",
        "keywords", "comment", "doccomm", "company", "category", "manager", "hlinkbase",
    };
    for (const char *name : skipped)
        table.emplace(name, W::SkippedDestination);
    return table;
}

} // namespace

RtfWord RtfWordNamed(QByteArrayView name)
{
    static const Table table = MakeTable();
    const auto found = table.find(std::string_view(name.data(), size_t(name.size())));
    return found == table.end() ? RtfWord::Unknown : found->second;
}
