#pragma once

#include <QFont>
#include <QList>

class QWidget;

/** What the user chose in the font dialog: no font when cancelled. */
struct FontDialogResult
{
    bool accepted = false;
    QFont font;
};

/**
 * The system's font dialog behind an interface: the real one shows a
 * QFontDialog; tests install one that answers from a script.
 */
class FontDialogs
{
public:
    virtual ~FontDialogs() = default;
    /** Shows the dialog over @p owner starting at @p initial; returns the user's choice. */
    virtual FontDialogResult Choose(const QFont &initial, QWidget *owner) = 0;
};

/** The font dialogs in use. */
FontDialogs &FontDialog();

/** Installs @p dialogs (not owned); nullptr goes back to the real one. */
void SetFontDialogs(FontDialogs *dialogs);

/**
 * Font dialogs for tests: keeps the font each use started with and answers
 * from a script (first in, first out); with the script empty the user
 * cancels. Installs itself for its lifetime.
 */
class ScriptedFontDialogs : public FontDialogs
{
public:
    ScriptedFontDialogs() { SetFontDialogs(this); }
    ~ScriptedFontDialogs() override { SetFontDialogs(nullptr); }

    FontDialogResult Choose(const QFont &initial, QWidget *) override
    {
        initials.append(initial);
        return answers.isEmpty() ? FontDialogResult{} : answers.takeFirst();
    }

    QList<QFont> initials;
    QList<FontDialogResult> answers;
};
