#pragma once

#include "filedialogs.h"

#include <QList>

/**
 * File dialogs for tests: keeps every request and answers from a script
 * (first in, first out); with the script empty the user cancels.
 * Installs itself for its lifetime.
 */
class ScriptedFileDialogs : public FileDialogs
{
public:
    ScriptedFileDialogs() { SetFileDialogs(this); }
    ~ScriptedFileDialogs() override { SetFileDialogs(nullptr); }

    FileDialogResult Show(const FileDialogRequest &request) override
    {
        requests.append(request);
        return answers.isEmpty() ? FileDialogResult{} : answers.takeFirst();
    }

    QList<FileDialogRequest> requests;
    QList<FileDialogResult> answers;
};
