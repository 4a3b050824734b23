#include "frmcsvimport.h"

#include "csvpreviewmodel.h"
#include "csvread.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace {
// The order of the encoding list; its entries carry the CsvEncoding as data.
struct EncodingEntry
{
    const char *caption;
    CsvEncoding encoding;
};
constexpr EncodingEntry kEncodings[] = {
    {"UTF-8", CsvEncoding::Utf8},
    {"Windows-1252", CsvEncoding::Windows1252},
    {"UTF-16 LE", CsvEncoding::Utf16LE},
    {"UTF-16 BE", CsvEncoding::Utf16BE},
};
} // namespace

frmCsvImport::frmCsvImport(const QString &path, const QByteArray &head, QWidget *parent)
    : QDialog(parent), m_head(head), m_detected(DetectCsvForm(head, path).form)
{
    setObjectName(QStringLiteral("frmCsvImport"));
    setWindowTitle(QStringLiteral("Import CSV table"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Segoe UI"), 10));

    auto *file = new QLabel(QFileInfo(path).fileName(), this);
    file->setObjectName(QStringLiteral("lblFile"));
    file->setToolTip(path);

    m_encoding = new QComboBox(this);
    m_encoding->setObjectName(QStringLiteral("cboEncoding"));
    for (const EncodingEntry &entry : kEncodings)
        m_encoding->addItem(QLatin1String(entry.caption), int(entry.encoding));

    auto *separators = new QHBoxLayout;
    auto *group = new QButtonGroup(this);
    auto addSeparator = [&](const char *name, const char *caption) {
        auto *button = new QRadioButton(QLatin1String(caption), this);
        button->setObjectName(QLatin1String(name));
        group->addButton(button);
        separators->addWidget(button);
        return button;
    };
    m_comma = addSeparator("optComma", "Comma");
    m_semicolon = addSeparator("optSemicolon", "Semicolon");
    m_tab = addSeparator("optTab", "Tab");
    m_bar = addSeparator("optBar", "Bar");
    m_other = addSeparator("optOther", "Other:");
    m_otherText = new QLineEdit(this);
    m_otherText->setObjectName(QStringLiteral("txtOther"));
    m_otherText->setMaxLength(1);
    // The reader splits bytes: a separator is one ASCII character, and never the quote.
    m_otherText->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[\\x20\\x21\\x23-\\x7e]")), m_otherText));
    m_otherText->setFixedWidth(m_otherText->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 3);
    separators->addWidget(m_otherText);
    separators->addStretch();

    m_header = new QCheckBox(QStringLiteral("First row as column captions"), this);
    m_header->setObjectName(QStringLiteral("chkHeader"));

    m_preview = new CsvPreviewModel(this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdPreview"));
    m_grid->setModel(m_preview);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    m_grid->setWordWrap(false);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    // Enter belongs to the Ok button, not to the preview.
    m_grid->setFocusPolicy(Qt::NoFocus);

    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("cmdOk"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("File:"), file);
    form->addRow(QStringLiteral("&Encoding:"), m_encoding);
    form->addRow(QStringLiteral("Separator:"), separators);
    form->addRow(QString(), m_header);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(new QLabel(QStringLiteral("Preview of the first rows:"), this));
    layout->addWidget(m_grid, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_encoding, &QComboBox::currentIndexChanged, this, &frmCsvImport::UpdatePreview);
    connect(group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *, bool checked) {
        if (checked)
            UpdatePreview();
    });
    connect(m_otherText, &QLineEdit::textChanged, this, [this] {
        // Typing a character is choosing it.
        if (!m_otherText->text().isEmpty() && !m_other->isChecked())
            m_other->setChecked(true);
        else
            UpdatePreview();
    });
    connect(m_header, &QCheckBox::toggled, this, &frmCsvImport::UpdatePreview);

    SetForm(m_detected);
    resize(720, 480);
    m_ok->setFocus();
}

QByteArray frmCsvImport::ReadHead(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(kPreviewBytes) : QByteArray();
}

CsvForm frmCsvImport::ChosenForm() const
{
    CsvForm form;
    form.encoding = static_cast<CsvEncoding>(m_encoding->currentData().toInt());
    // The mark is the file's: it stays with the encoding it was found in; UTF-16 is always written
    // with one.
    if (form.encoding == m_detected.encoding)
        form.byteOrderMark = m_detected.byteOrderMark;
    else
        form.byteOrderMark =
            form.encoding == CsvEncoding::Utf16LE || form.encoding == CsvEncoding::Utf16BE;
    if (m_comma->isChecked())
        form.separator = QLatin1Char(',');
    else if (m_semicolon->isChecked())
        form.separator = QLatin1Char(';');
    else if (m_tab->isChecked())
        form.separator = QLatin1Char('\t');
    else if (m_bar->isChecked())
        form.separator = QLatin1Char('|');
    else
        form.separator = m_otherText->text().isEmpty() ? QChar() : m_otherText->text().at(0);
    form.header = m_header->isChecked();
    return form;
}

void frmCsvImport::SetForm(const CsvForm &form)
{
    m_settingForm = true;
    for (int i = 0; i < m_encoding->count(); ++i) {
        if (m_encoding->itemData(i).toInt() == int(form.encoding))
            m_encoding->setCurrentIndex(i);
    }
    switch (form.separator.unicode()) {
    case u',':
        m_comma->setChecked(true);
        break;
    case u';':
        m_semicolon->setChecked(true);
        break;
    case u'\t':
        m_tab->setChecked(true);
        break;
    case u'|':
        m_bar->setChecked(true);
        break;
    default:
        m_otherText->setText(QString(form.separator));
        m_other->setChecked(true);
        break;
    }
    m_header->setChecked(form.header);
    m_settingForm = false;
    UpdatePreview();
}

void frmCsvImport::UpdatePreview()
{
    if (m_settingForm)
        return;
    const CsvForm form = ChosenForm();
    m_otherText->setEnabled(m_other->isChecked());
    // "Other" without its character is no separator yet: nothing to read with.
    const bool complete = !form.separator.isNull();
    m_ok->setEnabled(complete);
    if (!complete) {
        m_preview->SetRecords({}, false);
        return;
    }
    m_preview->SetRecords(PreviewCsv(m_head, form, kPreviewRows + (form.header ? 1 : 0)),
                          form.header);
    m_grid->resizeColumnsToContents();
    // A long field would push every other column out of sight.
    const int widest = 280;
    for (int col = 0; col < m_preview->columnCount(); ++col)
        m_grid->setColumnWidth(col, std::min(m_grid->columnWidth(col), widest));
}
