/*
 * Asks in which form a table is to be saved: table file, delimited text or one of three CSV kinds.
 * The constructor checks the option that matches the current form, and the buttons report through
 * App().DialogAccepted as well as the dialog result. After "&Ok" a caller reads ChosenForm and,
 * for CSV, ChosenCsvForm; both look at the radio buttons directly, so the dialog must still exist.
 */
#include "frmsavingoptions.h"

#include "appstate.h"
#include "csvwrite.h"
#include "tablemessages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmSavingOptions::frmSavingOptions(TableSaveForm current, QWidget *parent, const CsvForm &currentCsv)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSavingOptions"));
    setWindowTitle(TableMessages::SavingOptionsCaption());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Segoe UI"), 10));
    // Cleared on opening, so the close box, which sets nothing itself, counts as a cancel.
    App().DialogAccepted = 0;

    // All five options have the dialog as parent, which makes them exclude one another without a
    // button group.
    m_tableFile = new QRadioButton(TableMessages::SaveAsTableFileOption(), this);
    m_tableFile->setObjectName(QStringLiteral("Option1"));
    m_delimited = new QRadioButton(TableMessages::SaveAsDelimitedOption(), this);
    m_delimited->setObjectName(QStringLiteral("Option2"));
    auto *note = new QLabel(TableMessages::DelimitedOptionNote(), this);
    note->setObjectName(QStringLiteral("Label1"));
    note->setContentsMargins(24, 0, 0, 0);
    m_csvComma = new QRadioButton(QStringLiteral("CSV (comma separated)"), this);
    m_csvComma->setObjectName(QStringLiteral("Option3"));
    m_csvTab = new QRadioButton(QStringLiteral("TSV (tab separated)"), this);
    m_csvTab->setObjectName(QStringLiteral("Option4"));
    m_csvSpreadsheet =
        new QRadioButton(QStringLiteral("CSV for spreadsheets (UTF-8 with byte-order mark)"), this);
    m_csvSpreadsheet->setObjectName(QStringLiteral("Option5"));
    switch (current) {
    case TableSaveForm::TableFile:
        m_tableFile->setChecked(true);
        break;
    case TableSaveForm::DelimitedText:
        m_delimited->setChecked(true);
        break;
    // The tab is tested first, so a tab separated file with a byte-order mark still opens on TSV.
    // A comma file with the mark in UTF-8 opens on the spreadsheet entry; a semicolon file without
    // one opens on the plain comma entry.
    case TableSaveForm::Csv:
        // The entry nearest the table's own file: tab separated, marked for spreadsheets, or plain.
        if (currentCsv.separator == QLatin1Char('\t'))
            m_csvTab->setChecked(true);
        else if (currentCsv.byteOrderMark && currentCsv.encoding == CsvEncoding::Utf8)
            m_csvSpreadsheet->setChecked(true);
        else
            m_csvComma->setChecked(true);
        break;
    }

    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tableFile);
    layout->addWidget(m_delimited);
    layout->addWidget(note);
    layout->addSpacing(4);
    layout->addWidget(m_csvComma);
    layout->addWidget(m_csvTab);
    layout->addWidget(m_csvSpreadsheet);
    layout->addSpacing(8);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(ok, &QPushButton::clicked, this, [this] {
        // Set before accept(), so the value is in place by the time anything reacts to the
        // closing.
        App().DialogAccepted = 1;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        App().DialogAccepted = 0;
        reject();
    });
}

TableSaveForm frmSavingOptions::ChosenForm() const
{
    if (m_tableFile->isChecked())
        return TableSaveForm::TableFile;
    // The three CSV options all give Csv here; ChosenCsvForm tells them apart.
    return m_delimited->isChecked() ? TableSaveForm::DelimitedText : TableSaveForm::Csv;
}

std::optional<CsvForm> frmSavingOptions::ChosenCsvForm() const
{
    // The result is one of three ready-made forms. The form passed to the constructor only decides
    // which option is checked on opening and is not kept.
    if (m_csvComma->isChecked())
        return CsvCommaForm();
    if (m_csvTab->isChecked())
        return CsvTabForm();
    if (m_csvSpreadsheet->isChecked())
        return CsvSpreadsheetForm();
    // Reached for the table file and delimited options, which have no CSV form; callers must test
    // for a value before using it.
    return std::nullopt;
}
