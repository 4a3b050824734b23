#include "frmshortcuts.h"

#include "appstate.h"
#include "filechoicerunner.h"
#include "filemessages.h"
#include "shortcutfile.h"
#include "twips.h"
#include "unsafesave.h"

#include <QDir>
#include <QGridLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace {

constexpr int StartWidthTwips = 7005;
constexpr int StartHeightTwips = 5820;
constexpr int MinWidthTwips = 7100;
constexpr int MinHeightTwips = 2400;
// The list ends this far from the window's right and bottom edges.
constexpr int ListGapTwips = 120;
// The kind of file choice that offers shortcut files.
constexpr qint16 ShortcutFileKind = 4;

} // namespace

frmShortcuts::frmShortcuts(QPlainTextEdit &target, QWidget *parent)
    : QDialog(parent), m_target(target)
{
    setObjectName(QStringLiteral("frmShortcuts"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::WindowMaximizeButtonHint);
    QFont font(QStringLiteral("Segoe UI"));
    font.setPointSizeF(9);
    setFont(font);

    const auto button = [this](const char *name, const QString &caption) {
        auto *made = new QPushButton(caption, this);
        made->setObjectName(QLatin1String(name));
        return made;
    };
    QPushButton *exit = button("cmdExit", QStringLiteral("E&xit window"));
    QPushButton *copy = button("cmdShortCutList", QStringLiteral("&Copy item to edit box"));
    QPushButton *get = button("cmdGetShortCuts", QStringLiteral("&Get short cut file"));
    QPushButton *save = button("cmdSaveShortCuts", QStringLiteral("Sa&ve short cuts"));
    // Enter anywhere but on another button inserts, as it does in the list.
    copy->setDefault(true);
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    connect(copy, &QPushButton::clicked, this, &frmShortcuts::InsertShortcut);
    connect(get, &QPushButton::clicked, this, &frmShortcuts::GetShortcutFile);
    connect(save, &QPushButton::clicked, this, &frmShortcuts::SaveShortcuts);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ShortCutList"));
    QFont listFont(QStringLiteral("Cambria"));
    listFont.setPointSizeF(10.5);
    m_list->setFont(listFont);
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: #FFFDF4; }"));
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &frmShortcuts::InsertShortcut);

    // The window is never smaller than its smallest size; the list keeps its
    // place and fills the rest of it.
    const int gap = Twips::ToPixels(ListGapTwips);
    auto *buttons = new QGridLayout;
    buttons->setSpacing(gap / 2);
    buttons->addWidget(copy, 0, 0);
    buttons->addWidget(get, 0, 1);
    buttons->addWidget(save, 0, 2);
    buttons->addWidget(exit, 0, 3);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(gap, gap, gap, gap);
    layout->setSpacing(gap);
    layout->addLayout(buttons);
    layout->addWidget(m_list, 1);
    setMinimumSize(Twips::ToPixels(MinWidthTwips), Twips::ToPixels(MinHeightTwips));
    resize(Twips::ToPixels(StartWidthTwips), Twips::ToPixels(StartHeightTwips));

    LoadShortcutList();
    ShowCaption();
    m_list->setFocus();
}

void frmShortcuts::LoadShortcutList()
{
    const QString path = App().settings.ShortcutFilePath;
    const ShortcutFile::ReadResult read = ShortcutFile::Read(path);
    if (read.status == ShortcutFile::ReadStatus::Missing)
        return;
    m_list->clear();
    if (read.status == ShortcutFile::ReadStatus::Unreadable) {
        ReportMissingFile(path);
        return;
    }
    m_list->addItems(read.entries);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void frmShortcuts::InsertShortcut()
{
    const QList<QListWidgetItem *> chosen = m_list->selectedItems();
    if (chosen.isEmpty())
        return;
    QTextCursor cursor = m_target.textCursor();
    // The selection shrinks to its start: the shortcut goes in before what was selected.
    cursor.setPosition(cursor.selectionStart());
    cursor.insertText(chosen.constFirst()->text());
    m_target.setTextCursor(cursor);
}

void frmShortcuts::GetShortcutFile()
{
    EnterShortcutFolder();
    if (ChooseShortcutFile(ChoiceLoad)) {
        App().settings.ShortcutFilePath = App().fileChoice.ChosenPath;
        LoadShortcutList();
        ShowCaption();
    }
    RestoreCurrentDir();
}

void frmShortcuts::SaveShortcuts()
{
    EnterShortcutFolder();
    if (!ChooseShortcutFile(ChoiceSave)) {
        RestoreCurrentDir();
        return;
    }
    const QString path = App().fileChoice.ChosenPath;
    QStringList entries;
    entries.reserve(m_list->count());
    for (int row = 0; row < m_list->count(); ++row)
        entries.append(m_list->item(row)->text());
    const UnsafeSave unsafe(path);
    if (!unsafe.Allowed())
        return;
    const FileResult written = ShortcutFile::Write(path, entries);
    if (!written.ok) {
        // The file in use stays the one the list came from.
        ReportFileError(path, QStringLiteral("save"), written.reason);
        return;
    }
    App().settings.ShortcutFilePath = path;
    ShowCaption();
}

bool frmShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            InsertShortcut();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmShortcuts::EnterShortcutFolder()
{
    const QString folder = ShortcutFile::StartFolder(App().settings.ShortcutFilePath);
    if (!folder.isEmpty() && QDir(folder).exists())
        QDir::setCurrent(folder);
}

bool frmShortcuts::ChooseShortcutFile(qint16 mode)
{
    AppState &app = App();
    app.fileChoice.SavedCurrentDir = QDir::currentPath();
    app.fileChoice.FileChoiceMode = mode;
    app.fileChoice.ChosenPath = app.settings.ShortcutFilePath;
    app.fileChoice.FileChoiceKind = ShortcutFileKind;
    app.DialogAccepted = 1;
    RunFileChoice();
    app.fileChoice.FileChoiceMode = ChoiceLoad;
    return app.DialogAccepted != 0;
}

void frmShortcuts::RestoreCurrentDir()
{
    const QString saved = App().fileChoice.SavedCurrentDir;
    if (!saved.isEmpty())
        QDir::setCurrent(saved);
}

void frmShortcuts::ShowCaption()
{
    setWindowTitle(ShortcutFile::Caption(App().settings.ShortcutFilePath));
}

void ShowShortcuts(QPlainTextEdit &target, QWidget *owner)
{
    frmShortcuts shortcuts(target, owner);
    shortcuts.exec();
}
