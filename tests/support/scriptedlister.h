#pragma once

#include "appstate.h"
#include "filechoice.h"
#include "listerchooser.h"

#include <QList>
#include <QStringList>

/** What the scripted lister was asked: the choice values as the caller set them. */
struct ListerRequest
{
    qint16 mode = 0;
    qint16 kind = 0;
    QString proposedPath;
    qint16 presetAccepted = 0;
};

/** One scripted answer of the lister: the paths taken, none when cancelled. */
struct ListerAnswer
{
    bool accepted = false;
    QStringList files;
};

/**
 * The file lister for tests: keeps every request and answers from a script
 * (first in, first out) the way the lister window answers, so callers that
 * run a choice see the same values; with the script empty the user cancels.
 * Installs itself for its lifetime.
 */
class ScriptedLister : public ListerChooser
{
public:
    ScriptedLister() { SetListerChooser(this); }
    ~ScriptedLister() override { SetListerChooser(nullptr); }

    void Run() override
    {
        FileChoice &choice = App().fileChoice;
        requests.append({choice.FileChoiceMode, choice.FileChoiceKind, choice.ChosenPath,
                         App().DialogAccepted});
        const ListerAnswer answer = answers.isEmpty() ? ListerAnswer{} : answers.takeFirst();
        if (choice.FileChoiceMode == ChoiceDirectoryListing) {
            // The directory lister hands nothing back and leaves the preset alone.
        } else if (answer.accepted && !answer.files.isEmpty()) {
            choice.ChosenFiles = answer.files;
            choice.ChosenPath = answer.files.constFirst();
            App().DialogAccepted = 1;
        } else {
            choice.ChosenFiles.clear();
            App().DialogAccepted = 0;
        }
        choice.FileChoiceMode = ChoiceLoad;
    }

    QList<ListerRequest> requests;
    QList<ListerAnswer> answers;
};
