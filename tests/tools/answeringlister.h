#pragma once

#include "appstate.h"
#include "listerchooser.h"

#include <QDir>
#include <QList>
#include <QStringList>

/**
 * A file choice for the accessories' tests: keeps what each choice was
 * asked, answers @p answer (empty: the user cancels) and meanwhile moves to
 * the folder @p wanderTo, as a user browsing would. Installs itself for its
 * lifetime.
 */
class AnsweringLister : public ListerChooser
{
public:
    AnsweringLister() { SetListerChooser(this); }
    ~AnsweringLister() override { SetListerChooser(nullptr); }

    void Run() override
    {
        FileChoice &choice = App().fileChoice;
        asked.append({QString::number(choice.FileChoiceMode),
                      QString::number(choice.FileChoiceKind), choice.ChosenPath,
                      QString::number(App().DialogAccepted)});
        if (!wanderTo.isEmpty())
            QDir::setCurrent(wanderTo);
        if (answer.isEmpty()) {
            choice.ChosenFiles.clear();
            App().DialogAccepted = 0;
        } else {
            choice.ChosenPath = answer;
            choice.ChosenFiles = {answer};
            App().DialogAccepted = 1;
        }
    }

    QList<QStringList> asked; ///< mode, kind, proposed path, DialogAccepted before
    QString answer;
    QString wanderTo;
};
