// The lister's menus, toolbar and the keys of its file list and folder tree.

#include "frmmygetfile.h"

#include "filechoice.h"
#include "listericons.h"

#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {

using Command = void (frmMyGetFile::*)();

/** One menu entry; an empty caption is a separator. */
struct ItemDef
{
    const char *name;
    const char *caption;
    QKeySequence shortcut;
    Command command;
};

struct MenuDef
{
    const char *name;
    const char *caption;
    QList<ItemDef> items;
};

const QList<MenuDef> &Menus()
{
    using L = frmMyGetFile;
    static const QList<MenuDef> menus = {
        {"mnuFile", "&File",
         {{"mnuFile_Proceed", "&Proceed", QKeySequence(Qt::Key_F12), &L::Proceed},
          {"mnuFile_Reread", "Reread directory", QKeySequence(Qt::Key_F4), &L::RereadDirectory},
          {"mnuFile_Cancel", "&Cancel", QKeySequence(Qt::CTRL | Qt::Key_Q), &L::CancelMenu}}},
        {"mnuEdit", "&Edit",
         {{"mnuEdit_View", "&View file", QKeySequence(Qt::Key_F5), &L::QuickViewFile},
          {"mnuEdit_Toggle", "To&ggle full / split screen", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F3),
           &L::ToggleScreen},
          {"mnuEdit_DeleteFile", "De&lete file", QKeySequence(Qt::SHIFT | Qt::Key_Delete), &L::DeleteFiles},
          {"mnuEdit_RenameFile", "Rena&me file    ( F2 )", {}, &L::RenameFile},
          {"mnuEdit_DuplicateFile", "D&uplicate file", QKeySequence(Qt::Key_F6), &L::DuplicateFile}}},
        {"mnuFolders", "&Folders",
         {{"mnuFolders_New", "&New folder", QKeySequence(Qt::Key_F8), &L::NewFolder},
          {"mnuFolders_Delete", "&Delete folder", QKeySequence(Qt::SHIFT | Qt::Key_F8), &L::DeleteFolder},
          {"mnuFolders_Rename", "&Rename folder    ( F2 )", {}, &L::RenameFolder}}},
        {"mnuMisc", "&Miscellaneous",
         {{"mnuMisc_Centre", "&Centre on screen", {}, &L::CentreOnScreen},
          {"mnuMisc_Explorer", "E&xplorer", QKeySequence(Qt::CTRL | Qt::Key_F9), &L::OpenExplorer},
          {"mnuMisc_Time", "&Time", QKeySequence(Qt::Key_F11), &L::ShowClock}}},
    };
    return menus;
}

/** One toolbar button: its name, its tip and what it does. */
struct ButtonDef
{
    const char *name;
    const char *tooltip;
    Command command;
};

const QList<ButtonDef> &Buttons()
{
    using L = frmMyGetFile;
    static const QList<ButtonDef> buttons = {
        {"cmdExit", "Exit this level", &L::CancelMenu},
        {"cmdProceed", "Proceed with operation", &L::Proceed},
        {"cmdView", "View file", &L::QuickViewFile},
        {"cmdToggleScreen", "Toggle full/split screen", &L::ToggleScreen},
        {"cmdNewFolder", "Make new folder", &L::NewFolder},
        {"cmdDeleteFolder", "Delete empty folder", &L::DeleteFolder},
        {"cmdRenameFolder", "Rename folder", &L::RenameFolder},
        {"cmdDeleteFile", "Delete file", &L::DeleteFiles},
        {"cmdRenameFile", "Rename file", &L::RenameFile},
        {"cmdDuplicateFile", "Duplicate file", &L::DuplicateFile},
        {"cmdClock", "Show time and date", &L::ShowClock},
        {"cmdWindowsExplorer", "Windows Explorer", &L::OpenExplorer},
        {"cmdCentreOnScreen", "Centre window on screen", &L::CentreOnScreen},
    };
    return buttons;
}

/** A key as the key tables compare it: the key and exactly its Shift, Ctrl and Alt. */
QKeyCombination Code(int key, Qt::KeyboardModifiers modifiers)
{
    constexpr Qt::KeyboardModifiers compared = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    return QKeyCombination(modifiers & compared, Qt::Key(key));
}

/** The keys of the file list; Enter and Escape are handled by the window itself. */
const QHash<QKeyCombination, Command> &ListKeys()
{
    using L = frmMyGetFile;
    static const QHash<QKeyCombination, Command> keys = {
        {Code(Qt::Key_Space, {}), &L::QuickViewFile},
        {Code(Qt::Key_Insert, {}), &L::RereadDirectory},
        {Code(Qt::Key_Insert, Qt::ControlModifier), &L::DuplicateFile},
        {Code(Qt::Key_Delete, {}), &L::DeleteFiles},
        {Code(Qt::Key_Delete, Qt::ShiftModifier), &L::DeleteFiles},
        {Code(Qt::Key_F2, {}), &L::RenameFile},
        {Code(Qt::Key_S, Qt::AltModifier), &L::FindInFileList},
        {Code(Qt::Key_U, Qt::AltModifier), &L::StartGlyphscout},
    };
    return keys;
}

const QHash<QKeyCombination, Command> &TreeKeys()
{
    using L = frmMyGetFile;
    static const QHash<QKeyCombination, Command> keys = {
        {Code(Qt::Key_F2, {}), &L::RenameFolder},
        {Code(Qt::Key_U, Qt::AltModifier), &L::StartGlyphscout},
    };
    return keys;
}

/** Runs the command of @p event from @p keys; true when the key was one of them. */
bool RunKey(frmMyGetFile *window, const QHash<QKeyCombination, Command> &keys, QKeyEvent *event)
{
    const auto found = keys.constFind(Code(event->key(), event->modifiers()));
    if (found == keys.constEnd())
        return false;
    // Claim the key before a shortcut or a button's mnemonic (Alt+S on "&Save") takes it.
    if (event->type() == QEvent::ShortcutOverride) {
        event->accept();
        return true;
    }
    (window->**found)();
    return true;
}

} // namespace

void frmMyGetFile::BuildMenus()
{
    for (const MenuDef &def : Menus()) {
        QMenu *menu = m_menuBar->addMenu(QString::fromLatin1(def.caption));
        menu->setObjectName(QString::fromLatin1(def.name));
        for (const ItemDef &item : def.items) {
            QAction *action = menu->addAction(QString::fromLatin1(item.caption));
            action->setObjectName(QString::fromLatin1(item.name));
            if (!item.shortcut.isEmpty()) {
                action->setShortcut(item.shortcut);
                action->setShortcutContext(Qt::WindowShortcut);
            }
            if (item.command == &frmMyGetFile::Proceed)
                m_proceedAction = action;
            connect(action, &QAction::triggered, this, [this, command = item.command] { (this->*command)(); });
        }
    }
}

void frmMyGetFile::BuildToolbar()
{
    for (const ButtonDef &def : Buttons()) {
        const QString name = QString::fromLatin1(def.name);
        QAction *action = m_toolbar->addAction(ListerToolbarPicture(name), QString::fromLatin1(def.tooltip));
        action->setObjectName(name);
        action->setToolTip(QString::fromLatin1(def.tooltip));
        connect(action, &QAction::triggered, this, [this, command = def.command] { (this->*command)(); });
    }
}

bool frmMyGetFile::HandleListKey(QKeyEvent *event)
{
    const int key = event->key();
    const bool plain = (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;
    if (plain && (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        if (key == Qt::Key_Escape)
            CancelChoice();
        else if (m_mode == ChoiceLoad)
            TakeChosenFiles(); // Enter proceeds in load mode only
        return true;
    }
    return RunKey(this, ListKeys(), event);
}

bool frmMyGetFile::HandleTreeKey(QKeyEvent *event) { return RunKey(this, TreeKeys(), event); }
