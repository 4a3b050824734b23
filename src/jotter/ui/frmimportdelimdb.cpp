#include "frmimportdelimdb.h"

#include "appstate.h"
#include "delimitedimport.h"
#include "delimitedtable.h"
#include "messenger.h"
#include "texttablecolours.h"
#include "texttabletexts.h"
#include "texttablevalues.h"
#include "waitpointer.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QFont FontOf(const QString &family, qreal points)
{
    QFont font(family);
    font.setPointSizeF(points);
    return font;
}

} // namespace

frmImportDelimDb::frmImportDelimDb(TextControl &control, const QString &text, QWidget *parent)
    : QDialog(parent), m_control(control)
{
    setObjectName(QStringLiteral("frmImportDelimDb"));
    setWindowTitle(QStringLiteral("Import data from delimited text to table"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    setFont(FontOf(QStringLiteral("Segoe UI"), 9.75));

    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("txtDelimitedFile"));
    m_text->setFont(FontOf(QStringLiteral("Courier New"), 9.75));
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const QFontMetrics metrics(m_text->font());
    m_text->setFixedSize(metrics.horizontalAdvance(QLatin1Char('0')) * 80, metrics.lineSpacing() * 20);
    // The box shows one paragraph a line; the line ends come back as "\n".
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_text->setPlainText(shown);

    auto *label = new QLabel(QStringLiteral("Delimiter"), this);
    label->setObjectName(QStringLiteral("Label1"));
    // The first character of the text is the delimiter a file of quoted fields begins with.
    const QString first = shown.isEmpty() || shown.front() == u'\n' ? QString() : shown.left(1);
    m_delimiter = new QLineEdit(first, this);
    m_delimiter->setObjectName(QStringLiteral("txtDelimiterCharacter"));
    m_delimiter->setFont(FontOf(QStringLiteral("Courier"), 9.75));
    m_delimiter->setFixedWidth(60);
    m_greyLines = new QCheckBox(QStringLiteral("Alternate lines with different colour background"), this);
    m_greyLines->setObjectName(QStringLiteral("chkGreyLines"));

    auto *proceed = new QPushButton(QStringLiteral("&Proceed"), this);
    proceed->setObjectName(QStringLiteral("cmdProceed"));
    auto *help = new QPushButton(QStringLiteral("&Help"), this);
    help->setObjectName(QStringLiteral("cmdHelp"));
    help->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *button : {proceed, help, cancel})
        button->setAutoDefault(false);

    auto *options = new QHBoxLayout;
    options->addWidget(label);
    options->addWidget(m_delimiter);
    options->addSpacing(16);
    options->addWidget(m_greyLines);
    options->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(proceed);
    buttons->addWidget(help);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(options);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(proceed, &QPushButton::clicked, this, &frmImportDelimDb::Proceed);
    connect(help, &QPushButton::clicked, this, &frmImportDelimDb::ShowHelp);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    adjustSize();
    if (parent)
        move(parent->window()->frameGeometry().center() - rect().center());
}

void frmImportDelimDb::Proceed()
{
    const QString text = m_text->toPlainText();
    const int lines = DelimitedImport::CountLines(text);
    if (lines == 0)
        return;
    const std::optional<QChar> delimiter = DelimitedImport::DelimiterOf(m_delimiter->text());
    const int columns = DelimitedImport::CountColumns(text, delimiter);
    if (ShowMessage(MessageIcon::Question, TextTableTexts::ImportQuestion(lines, columns), QString(),
                    MessageButton::Yes | MessageButton::No, MessageButton::No) != MessageButton::Yes)
        return;
    if (const std::optional<QString> problem = TextTableValues::TableSizeProblem(lines, columns)) {
        ShowMessage(MessageIcon::Warning, *problem);
        return;
    }
    DelimitedTableOutcome outcome = DelimitedTableOutcome::Empty;
    {
        WaitPointer wait;
        const DelimitedImport::Grid grid = DelimitedImport::Parse(text, delimiter);
        outcome = InsertDelimitedTable(m_control, grid, m_greyLines->isChecked(),
                                       TextTableColours::Alternate(App().settings.TextTableAlternateColour));
    }
    if (outcome == DelimitedTableOutcome::InsideTable)
        ShowMessage(MessageIcon::Warning, TextTableTexts::CaretInsideTable());
    accept();
}

void frmImportDelimDb::ShowHelp()
{
    ShowMessage(MessageIcon::Information, TextTableTexts::ImportHelp());
}
