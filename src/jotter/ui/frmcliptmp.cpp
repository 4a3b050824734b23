#include "frmcliptmp.h"

#include "appstate.h"
#include "cumulativeclipboard.h"
#include "messenger.h"
#include "rtfwriter.h"
#include "textcontrol.h"
#include "twips.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int MinWidthTwips = 8040;
constexpr int MinHeightTwips = 3000;
// The box ends this far from the window's right and bottom edges.
constexpr int BoxGapTwips = 120;
constexpr int StartWidthTwips = 9600;
constexpr int StartHeightTwips = 6000;

} // namespace

frmClipTmp::frmClipTmp(TextControl &jotter, QWidget *parent) : QDialog(parent), m_jotter(jotter)
{
    setObjectName(QStringLiteral("frmClipTmp"));
    setWindowTitle(QStringLiteral("Contents of cumulative clipboard"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSizeF(9.75);
    setFont(font);

    auto *insertSelection = new QPushButton(QStringLiteral("Insert &selection into text"), this);
    insertSelection->setObjectName(QStringLiteral("cmdInsertSelection"));
    insertSelection->setDefault(true);
    auto *insertAll = new QPushButton(QStringLiteral("Insert &entire contents into text"), this);
    insertAll->setObjectName(QStringLiteral("cmdInsert"));
    auto *empty = new QPushButton(QStringLiteral("E&mpty"), this);
    empty->setObjectName(QStringLiteral("cmdEmtpy"));
    auto *cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    m_box = new TextControl(this);
    m_box->setObjectName(QStringLiteral("rtfClipboard"));
    m_box->SetViewMode(2);
    LoadCumulativeClipboard(*m_box);

    // The window is never narrower or lower than its smallest size; the box
    // keeps its place and fills the rest.
    const int gap = Twips::ToPixels(BoxGapTwips);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(gap, gap, gap, gap);
    layout->setSpacing(gap);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(gap);
    buttons->addWidget(insertSelection);
    buttons->addWidget(insertAll);
    buttons->addWidget(empty);
    buttons->addStretch();
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    layout->addWidget(m_box, 1);
    setMinimumSize(Twips::ToPixels(MinWidthTwips), Twips::ToPixels(MinHeightTwips));
    resize(Twips::ToPixels(StartWidthTwips), Twips::ToPixels(StartHeightTwips));
    setSizeGripEnabled(true);

    connect(insertSelection, &QPushButton::clicked, this, [this] { InsertFromClipboard(false); });
    connect(insertAll, &QPushButton::clicked, this, [this] { InsertFromClipboard(true); });
    connect(empty, &QPushButton::clicked, this, &frmClipTmp::EmptyClipboard);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmClipTmp::InsertFromClipboard(bool entire)
{
    const QString which = entire ? QStringLiteral("entire") : QStringLiteral("selected");
    if (ShowMessage(MessageIcon::Question, QStringLiteral("Insert ") + which + QStringLiteral(" contents into current text ?"),
                    QString(), MessageButton::Yes | MessageButton::No)
        != MessageButton::Yes)
        return;
    // Nothing to insert leaves the jotter's text as it is: its selection
    // would otherwise go for nothing.
    if (entire && !m_box->Text().isEmpty())
        m_jotter.SetRTFSelText(WriteRtf(*m_box->document()));
    else if (!entire && m_box->SelLength() != 0)
        m_jotter.SetRTFSelText(m_box->RTFSelText());
    accept();
}

void frmClipTmp::EmptyClipboard()
{
    if (ShowMessage(MessageIcon::Question, QStringLiteral("Clear entire text ?"), QString(),
                    MessageButton::Yes | MessageButton::No, MessageButton::No)
        != MessageButton::Yes)
        return;
    m_box->SetText(QString());
    App().jotter.CumulativeClipboardRtf.clear();
}
