// The jotter's menus, command buttons and key table.

#include "frmjotter.h"

#include "jotterrules.h"
#include "textcontrol.h"

#include <QHBoxLayout>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

namespace {

using Command = void (frmJotter::*)();

/** One menu item; an empty caption is a separator. */
struct ItemDef
{
    const char *name;
    const char *caption;
    QKeySequence shortcut; // the item's own key; keys in a caption are the key table's
    Command command;
};

struct MenuDef
{
    const char *name;
    const char *caption;
    QList<ItemDef> items;
};

ItemDef Separator()
{
    return {"", "", {}, nullptr};
}

const QList<MenuDef> &Menus()
{
    using J = frmJotter;
    static const QList<MenuDef> menus = {
        {"mnuFile", "&File",
         {{"mnuFile_New", "&New", QKeySequence(Qt::CTRL | Qt::Key_N), &J::FileNew},
          {"mnuFile_Open", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O), &J::FileOpen},
          {"mnuFile_Info", "File &information", QKeySequence(Qt::CTRL | Qt::Key_I), &J::FileInfo},
          {"mnuFile_DirLister", "&Directory listing", QKeySequence(Qt::Key_F2), &J::DirectoryListing},
          Separator(),
          {"mnuFile_Save", "&Save   ( Ctrl-F12 )", QKeySequence(Qt::CTRL | Qt::Key_S), &J::FileSave},
          {"mnuFile_SaveAs", "Save &As...   ( F10 )", {}, &J::FileSaveAs},
          Separator(),
          {"mnuFile_Exit", "E&xit jotter   ( Alt-Q )", {}, &J::ExitJotter}}},
        {"mnuEdit", "&Edit",
         {{"mnuEdit_Undo", "&Undo", {}, &J::EditUndo},
          Separator(),
          {"mnuEdit_Copy", "&Copy   ( Ctrl-C )", {}, &J::EditCopy},
          {"mnuEdit_Cut", "Cu&t   ( Ctrl-X )", {}, &J::EditCut},
          {"mnuEdit_Paste", "&Paste   ( Ctrl-V )", {}, &J::EditPaste},
          {"mnuEdit_Delete", "&Delete   ( Delete )", {}, &J::EditDelete},
          {"mnuEdit_SelectAll", "Select &All", QKeySequence(Qt::CTRL | Qt::Key_A), &J::EditSelectAll},
          Separator(),
          {"mnuEdit_ViewClipboard", "Cumulative clipboard", QKeySequence(Qt::CTRL | Qt::Key_Y),
           &J::CumulativeClipboard},
          Separator(),
          {"mnuEdit_Search", "&Find...", QKeySequence(Qt::CTRL | Qt::Key_F), &J::Find},
          {"mnuEdit_Replace", "&Replace...", QKeySequence(Qt::CTRL | Qt::Key_R), &J::Replace},
          Separator(),
          {"mnuEdit_NameSize", "Font name and si&ze   ( Ctrl-1 )", {}, &J::ChooseFont},
          {"mnuEdit_Align", "Align te&xt   ( Ctrl-2 )", {}, &J::AlignText},
          {"mnuEdit_Elements", "Style ele&ments   ( Ctrl-3 )", {}, &J::StyleElements},
          {"mnuEdit_Indent", "&Indent paragraph   ( Ctrl-4 )", {}, &J::IndentParagraph},
          {"mnuEdit_Tabs", "Set ta&bs", QKeySequence(Qt::CTRL | Qt::Key_T), &J::SetTabs}}},
        {"mnuView", "&View",
         {{"mnuView_Mode", "&Text view mode   ( Alt-F3 )", {}, &J::SetViewMode},
          {"mnuView_LineEnds", "&Line ends and spaces", QKeySequence(Qt::CTRL | Qt::Key_F3), &J::ToggleLineEnds},
          {"mnuView_Paragraph", "Paragraph &values", {}, &J::ParagraphValues},
          {"mnuView_Page", "&Page setup", {}, &J::PageSetup}}},
        {"mnuTable", "&Table",
         {{"mnuTable_New", "&Insert table   ( Ctrl-Shift-3 )", {}, &J::InsertTable},
          {"mnuTable_Format", "&Edit table", {}, &J::EditTable},
          {"mnuFormat_TableParams", "Alter para&meters   ( Ctrl-Shift-T )", {}, &J::AlterTableParams},
          Separator(),
          {"mnuFormat_TableFromDelimText", "Import f&rom delimited text", {}, &J::ImportDelimited},
          {"mnuFormat_TableToDelimText", "Con&vert to delimited text", {}, &J::ConvertToDelimited}}},
        {"mnuInsert", "Inse&rt",
         {{"mnuInsert_Date", "Insert &date", {}, &J::InsertDate},
          {"mnuInsert_Time", "Insert ti&me", {}, &J::InsertTime},
          Separator(),
          {"mnuInsert_Text", "&Text...   ( Sh-F5,  Alt-Z )", {}, &J::InsertFile},
          {"mnuInsert_Symbol", "&Symbol from table", QKeySequence(Qt::Key_F6), &J::InsertSymbol}}},
        {"mnuMisc", "&Miscellaneous",
         {{"mnuMisc_Clock", "&Date and time", {}, &J::ShowClock},
          {"mnuMisc_BackColor", "&Background colour", {}, &J::ChooseBackColour},
          {"mnuMisc_ForeColor", "&Foreground colour", {}, &J::ChooseForeColour},
          {"mnuMisc_Help", "&Help", {}, &J::ShowHelp}}},
    };
    return menus;
}

/** One command button of the toolbar. */
struct ButtonDef
{
    const char *name;
    const char *tooltip;
    Command command;
};

const QList<ButtonDef> &Buttons()
{
    using J = frmJotter;
    static const QList<ButtonDef> buttons = {
        {"cmdExitProg", "Exit jotter", &J::ExitJotter},
        {"cmdFileNew", "Start new file", &J::FileNew},
        {"cmdFileOpen", "Load file from disk", &J::FileOpen},
        {"cmdFileSave", "Save file to disk", &J::FileSave},
        {"cmdSaveAs", "Save file as...", &J::FileSaveAs},
        {"cmdFileInfo", "Info on current file", &J::FileInfo},
        {"cmdLocate", "Locate string in text", &J::Find},
        {"cmdCopyButton", "Copy text to clipboard", &J::EditCopy},
        {"cmdCutButton", "Move text to clipboard", &J::EditCut},
        {"cmdPasteButton", "Paste text from clipboard", &J::EditPaste},
        {"cmdFont", "Specify font", &J::ChooseFont},
        {"cmdZoomIn", "Zoom out from text", &J::ZoomSmaller},
        {"cmdZoomOut", "Zoom in on text", &J::ZoomLarger},
        {"cmdViewMode", "View mode for text", &J::SetViewMode},
        {"cmdDirLister", "Directory lister", &J::DirectoryListing},
        {"cmdDateTime", "Show time & date", &J::ShowClock},
        {"cmdHelp", "Help text", &J::ShowHelp},
    };
    return buttons;
}

/** A key as the key table compares it: the key and exactly its Shift, Ctrl and Alt. */
using KeyCode = QKeyCombination;

KeyCode Code(int key, Qt::KeyboardModifiers modifiers)
{
    constexpr Qt::KeyboardModifiers compared = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                               Qt::MetaModifier;
    return QKeyCombination(modifiers & compared, Qt::Key(key));
}

/** The keys the jotter takes from the text before the editor sees them. */
const QHash<KeyCode, Command> &KeyTable()
{
    using J = frmJotter;
    static const QHash<KeyCode, Command> table = [] {
        QHash<KeyCode, Command> keys{
            {Code(Qt::Key_F12, Qt::ControlModifier), &J::FileSave},
            {Code(Qt::Key_F10, {}), &J::FileSaveAs},
            {Code(Qt::Key_1, Qt::ControlModifier), &J::ChooseFont},
            {Code(Qt::Key_2, Qt::ControlModifier), &J::AlignText},
            {Code(Qt::Key_3, Qt::ControlModifier), &J::StyleElements},
            {Code(Qt::Key_4, Qt::ControlModifier), &J::IndentParagraph},
            {Code(Qt::Key_F3, Qt::AltModifier), &J::SetViewMode},
            // Ctrl+Shift+3 comes as "#" or as "3" depending on the keyboard.
            {Code(Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier), &J::InsertTable},
            {Code(Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier), &J::InsertTable},
            {Code(Qt::Key_T, Qt::ControlModifier | Qt::ShiftModifier), &J::AlterTableParams},
            {Code(Qt::Key_Z, Qt::AltModifier), &J::InsertFile},
            {Code(Qt::Key_F5, Qt::ShiftModifier), &J::InsertFile},
            {Code(Qt::Key_Q, Qt::AltModifier), &J::ExitJotter},
        };
        // The menu items' own keys: the text would take some of them (Ctrl+A, Ctrl+Y) first.
        for (const MenuDef &menu : Menus()) {
            for (const ItemDef &item : menu.items) {
                if (!item.shortcut.isEmpty())
                    keys.insert(item.shortcut[0], item.command);
            }
        }
        return keys;
    }();
    return table;
}

} // namespace

void frmJotter::BuildMenus(QMenuBar &bar)
{
    for (const MenuDef &def : Menus()) {
        QMenu *menu = bar.addMenu(QString::fromLatin1(def.caption));
        menu->setObjectName(QString::fromLatin1(def.name));
        for (const ItemDef &item : def.items) {
            if (!item.command) {
                menu->addSeparator();
                continue;
            }
            QAction *action = menu->addAction(QString::fromLatin1(item.caption));
            action->setObjectName(QString::fromLatin1(item.name));
            if (!item.shortcut.isEmpty()) {
                action->setShortcut(item.shortcut);
                // Shown in the menu; the key table serves it while the text has the focus.
                action->setShortcutContext(Qt::WindowShortcut);
            }
            connect(action, &QAction::triggered, this, [this, command = item.command] {
                (this->*command)();
                m_text->setFocus();
            });
        }
        if (QLatin1String(def.name) == QLatin1String("mnuView")) {
            m_zoomMenu = menu->addMenu(QStringLiteral("&Zoom factor"));
            m_zoomMenu->setObjectName(QStringLiteral("mnuView_Zoom"));
            int index = 1;
            for (const int step : JotterRules::ZoomSteps()) {
                QAction *action = m_zoomMenu->addAction(QStringLiteral("%1%").arg(step));
                action->setObjectName(QStringLiteral("mnuView_ZoomItem(%1)").arg(index++));
                action->setCheckable(true);
                connect(action, &QAction::triggered, this, [this, step] {
                    SetZoom(step);
                    m_text->setFocus();
                });
                m_zoomItems.append(action);
            }
            connect(menu, &QMenu::aboutToShow, this, &frmJotter::RefreshZoomChecks);
        }
    }
}

void frmJotter::RefreshZoomChecks()
{
    const int zoom = m_text->Zoom();
    const QList<int> &steps = JotterRules::ZoomSteps();
    for (int i = 0; i < m_zoomItems.size(); ++i)
        m_zoomItems.at(i)->setChecked(steps.at(i) == zoom);
}

QWidget *frmJotter::BuildToolbar()
{
    auto *toolbar = new QWidget(this);
    toolbar->setObjectName(QStringLiteral("filToolbar"));
    toolbar->setFont(QFont(QStringLiteral("Segoe UI"), 10));
    auto *row = new QHBoxLayout(toolbar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(2);
    for (const ButtonDef &def : Buttons()) {
        auto *button = new QToolButton(toolbar);
        const QString name = QString::fromLatin1(def.name);
        button->setObjectName(name);
        button->setToolTip(QString::fromLatin1(def.tooltip));
        button->setIcon(QIcon(QStringLiteral(":/jotter/") + name + QStringLiteral(".svg")));
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QToolButton::clicked, this, [this, command = def.command] {
            m_text->setFocus();
            (this->*command)();
            m_text->setFocus();
        });
        row->addWidget(button);
    }
    row->addStretch(1);
    return toolbar;
}

void frmJotter::OnKeyDown(TextKey &key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers & ~Qt::KeypadModifier;
    const KeyCode code = Code(key.key, modifiers);
    const bool selected = m_text->SelLength() > 0;
    const bool plain = (modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) == 0;

    if (plain && key.key == Qt::Key_Tab) {
        m_text->SetSelText(QStringLiteral("\t"));
        key.handled = true;
        return;
    }
    if (plain && (key.key == Qt::Key_Return || key.key == Qt::Key_Enter) && selected) {
        key.handled = true; // Enter does not replace a selection
        return;
    }
    if (modifiers == Qt::AltModifier) {
        key.handled = true;
        switch (key.key) {
        case Qt::Key_B:
            if (selected)
                m_text->setFontWeight(QFont::Bold);
            return;
        case Qt::Key_I:
            if (selected)
                m_text->setFontItalic(true);
            return;
        case Qt::Key_U:
            if (selected)
                m_text->setFontUnderline(true);
            return;
        case Qt::Key_P:
            ChangeCase(true);
            return;
        case Qt::Key_W:
            ChangeCase(false);
            return;
        case Qt::Key_1:
        case Qt::Key_2:
            if (selected) {
                const bool up = key.key == Qt::Key_1;
                ApplyToSelection([up](QTextCharFormat &format) {
                    format.setVerticalAlignment(up ? QTextCharFormat::AlignSuperScript
                                                   : QTextCharFormat::AlignSubScript);
                });
            }
            return;
        case Qt::Key_0:
            if (selected) {
                ApplyToSelection([](QTextCharFormat &format) {
                    format.setFontItalic(false);
                    format.setFontUnderline(false);
                    format.setFontWeight(QFont::Normal);
                    format.setFontStrikeOut(false);
                    format.setVerticalAlignment(QTextCharFormat::AlignNormal);
                });
            }
            return;
        default:
            key.handled = false;
            break;
        }
    }
    const auto command = KeyTable().constFind(code);
    if (command == KeyTable().constEnd())
        return;
    key.handled = true;
    (this->*command.value())();
    if (isVisible())
        m_text->setFocus();
}
