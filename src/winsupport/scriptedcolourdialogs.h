#pragma once

#include "colourdialogs.h"

#include <QList>

/**
 * Colour dialogs for tests: keeps the colour each use started with and
 * answers from a script (first in, first out); with the script empty the
 * user cancels. Installs itself for its lifetime.
 */
class ScriptedColourDialogs : public ColourDialogs
{
public:
    ScriptedColourDialogs() { SetColourDialogs(this); }
    ~ScriptedColourDialogs() override { SetColourDialogs(nullptr); }

    ColourDialogResult Choose(const QColor &initial, QWidget *) override
    {
        initials.append(initial);
        return answers.isEmpty() ? ColourDialogResult{} : answers.takeFirst();
    }

    QList<QColor> initials;
    QList<ColourDialogResult> answers;
};
