#include "frmjotter.h"

#include "appstate.h"
#include "busywork.h"
#include "documentformat.h"
#include "filemessages.h"
#include "jotterrules.h"
#include "layoutreach.h"
#include "plaintext.h"
#include "textbuttonbar.h"
#include "textcontrol.h"
#include "textruler.h"
#include "textstatusbar.h"
#include "twips.h"
#include "workprogress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontMetricsF>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QTextDocument>
#include <QThread>
#include <QVBoxLayout>

namespace {

// The size the window has when no placement was stored yet, in twips.
constexpr int DesignWidthTwips = 10455;
constexpr int DesignHeightTwips = 8085;
// The coloured strip left of the text, in twips.
constexpr int LeftStripTwips = 240;
// The page's margins for a new text, in twips.
constexpr int NewPageMarginTwips = 240;

/** The font of a new text and of plain text. */
QFont NewTextFont()
{
    return QFont(QStringLiteral("Cambria"), 12);
}

} // namespace

// The command buttons' pictures are compiled into this library.
static void InitJotterResources() { Q_INIT_RESOURCE(jotter); }

frmJotter::frmJotter(QWidget *parent) : QDialog(parent)
{
    InitJotterResources();
    setObjectName(QStringLiteral("frmJotter"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setSizeGripEnabled(true);
    setMinimumSize(JotterRules::MinimumSize());

    m_text = new TextControl(this);
    m_text->setObjectName(QStringLiteral("ThisTextCtrl"));
    m_ruler = new TextRuler(this);
    m_ruler->setObjectName(QStringLiteral("TXRuler1"));
    m_buttonBar = new TextButtonBar(this);
    m_buttonBar->setObjectName(QStringLiteral("TXButtonBar1"));
    m_statusBar = new TextStatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("TXStatusBar1"));
    m_leftStrip = new QLabel(this);
    m_leftStrip->setObjectName(QStringLiteral("lblLeftMargin"));
    m_leftStrip->setFixedWidth(Twips::ToPixels(LeftStripTwips));
    m_leftStrip->setAutoFillBackground(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *menuBar = new QMenuBar(this);
    BuildMenus(*menuBar);
    layout->setMenuBar(menuBar);
    layout->addWidget(BuildToolbar());
    // The ruler and the button bar stand over the text, beside the strip.
    auto *grid = new QGridLayout;
    grid->setSpacing(0);
    grid->addWidget(m_buttonBar, 0, 1);
    grid->addWidget(m_ruler, 1, 1);
    grid->addWidget(m_leftStrip, 2, 0);
    grid->addWidget(m_text, 2, 1);
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid, 1);
    layout->addWidget(m_statusBar);

    m_ruler->Link(m_text);
    m_buttonBar->Link(m_text);
    m_statusBar->Link(m_text);
    connect(m_text, &TextControl::KeyDown, this, &frmJotter::OnKeyDown);
    connect(m_text, &TextControl::ModificationChanged, this, [this] { ShowCaption(); });

    PlaceWindow();
    // The editor's width is known only once the layout has placed it: the page takes it.
    layout->activate();
    SetUpJotter();
}

frmJotter::~frmJotter() = default;

void frmJotter::PlaceWindow()
{
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    const std::array<qint32, 4> &stored = App().settings.JotterPlacement;
    if (stored[2] <= 0 || stored[3] <= 0) {
        // Nothing stored yet: the window's own size, centred over its owner.
        resize(Twips::ToPixels(DesignWidthTwips), Twips::ToPixels(DesignHeightTwips));
        const QRect over = parentWidget() ? parentWidget()->frameGeometry() : area;
        move(over.center() - QPoint(width() / 2, height() / 2));
        return;
    }
    const QRect place = JotterRules::Placement(stored, area);
    resize(place.size());
    move(place.topLeft());
}

void frmJotter::StorePlacement()
{
    const QRect frame = geometry();
    App().settings.JotterPlacement = {qint32(Twips::FromPixels(frame.x())), qint32(Twips::FromPixels(frame.y())),
                                      qint32(Twips::FromPixels(frame.width())),
                                      qint32(Twips::FromPixels(frame.height()))};
}

void frmJotter::SetUpJotter()
{
    AppState &app = App();
    JotterState &jotter = app.jotter;
    app.settings.JotterScale = 0.5;

    // A new text: the page as wide as the editor, narrow margins, Cambria 12.
    DocumentPage page = m_text->Page();
    page.widthTwips = int(Twips::FromPixels(std::max(m_text->width(), 200)));
    page.leftTwips = page.rightTwips = page.topTwips = page.bottomTwips = NewPageMarginTwips;
    m_text->SetPage(page);
    const QFont font = NewTextFont();
    m_text->document()->setDefaultFont(font);
    m_text->setCurrentFont(font);
    jotter.JotterFindIgnoreCase = true;
    jotter.IndentFactor = 1;
    jotter.JotterViewMode = 0;
    m_droppedParts.clear();

    bool missing = false;
    if (jotter.JotterHandOver == 1 || jotter.JotterHandOver == 2) {
        // A copied column or copied rows are a new text: a save must not
        // overwrite the document opened last.
        ShowHandedText(jotter.JotterHandOver == 1 ? jotter.JotterColumnText : jotter.JotterRowsText);
        jotter.JotterPath = JotterRules::UntitledName();
        jotter.JotterHandOver = 0;
    } else {
        const QString path = jotter.JotterPath;
        const bool exists = !path.isEmpty() && QFileInfo(path).isFile();
        if (JotterRules::LoadsAtSetUp(path, exists)) {
            if (exists)
                LoadIntoEditor(path);
            else
                m_text->SetText(QString()); // "Untitled" names no file yet
        } else {
            ReportMissingFile(path);
            m_text->SetText(QString());
            missing = true;
        }
    }
    if (!missing) {
        if (jotter.JotterPath.isEmpty())
            jotter.JotterPath = JotterRules::UntitledName();
        m_text->SetZoom(100);
        m_text->SetViewMode(jotter.JotterViewMode);
    }
    ApplyColours();
    m_text->document()->clearUndoRedoStacks();
    SetJotterModified(false);
    ShowCaption();
}

void frmJotter::ShowHandedText(const QString &text)
{
    // A column of a million rows takes seconds to become a document: it is
    // made on a worker under the bar of long work, and the editor lays it out
    // as it comes into view.
    std::unique_ptr<QTextDocument> document;
    QThread *const here = QThread::currentThread();
    WorkProgress progress;
    progress.Start(text.size());
    RunBusyWork(QStringLiteral("Copying to the jotter"), progress, [&] {
        document = std::make_unique<QTextDocument>();
        FillPlainDocument(*document, text, &progress);
        document->moveToThread(here);
    });
    m_text->ShowNewText(std::move(document));
}

void frmJotter::LoadIntoEditor(const QString &path)
{
    const DocumentReadResult result = m_text->LoadFile(path, LoadFormatForPath(path));
    if (!result.ok) {
        // Started afresh: the next save must not write an empty text over the file.
        ReportReadError(path);
        m_text->SetText(QString());
        App().jotter.JotterPath = JotterRules::UntitledName();
        return;
    }
    m_droppedParts = DroppedContentNames(result.dropped);
    if (LoadFormatForPath(path) == DocumentFormat::PlainText)
        m_text->document()->setDefaultFont(NewTextFont());
}

void frmJotter::ApplyColours()
{
    const Settings &settings = App().settings;
    const QColor back = JotterRules::BackColourOf(settings.JotterBackColour);
    const QColor text = JotterRules::TextColourOf(settings.JotterTextColour);
    m_text->SetBackColor(back);
    m_text->SetTextColour(text);
    QPalette strip = m_leftStrip->palette();
    strip.setColor(QPalette::Window, back);
    strip.setColor(QPalette::WindowText, text);
    m_leftStrip->setPalette(strip);
    QPalette window = palette();
    window.setColor(QPalette::Window, back);
    setPalette(window);
}

void frmJotter::ShowCaption()
{
    // The caption is the document's path; "[*]" marks an altered text where the window system shows it.
    setWindowTitle(App().jotter.JotterPath + QStringLiteral("[*]"));
    setWindowModified(JotterModified());
}

bool frmJotter::JotterModified() const
{
    return m_text->document()->isModified();
}

void frmJotter::SetJotterModified(bool modified)
{
    m_text->document()->setModified(modified);
    ShowCaption();
}

MessageButton frmJotter::AskToSaveAlteredText()
{
    return ShowMessage(MessageIcon::Question, JotterRules::AlteredQuestion(App().jotter.JotterPath), QString(),
                       MessageButton::Yes | MessageButton::No | MessageButton::Cancel);
}

void frmJotter::ExitJotter()
{
    close();
}

void frmJotter::closeEvent(QCloseEvent *event)
{
    if (!m_closeApproved && !ProceedAfterAlteredQuestion()) {
        event->ignore();
        return;
    }
    m_closeApproved = true;
    StorePlacement();
    QDialog::closeEvent(event);
}

void frmJotter::reject()
{
    // Every way out asks about altered text; reject() is only reached
    // through closing, since Escape belongs to the text.
    if (!m_closeApproved && !ProceedAfterAlteredQuestion())
        return;
    m_closeApproved = true;
    StorePlacement();
    QDialog::reject();
}

void frmJotter::keyPressEvent(QKeyEvent *event)
{
    // Escape closes dialogs, not the jotter.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmJotter::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_text->setFocus();
}

bool JotterCanShow(const QString &text)
{
    const double spacing = QFontMetricsF(NewTextFont()).lineSpacing();
    return LayoutReach::EstimatedHeight(LayoutReach::LineCount(text), text.size(), spacing) <= LayoutReach::MaxHeight;
}

void ShowJotter(QWidget *owner)
{
    ShowJotterWith(owner, {});
}

void ShowJotterWith(QWidget *owner, const std::function<void(frmJotter &)> &prepare)
{
    frmJotter jotter(owner);
    if (prepare)
        prepare(jotter);
    jotter.exec();
}
