/*
 * Packs the details of one program start into a ShellExecuteRequest and returns the executor's
 * answer unchanged.
 */
#include "shellexecutor.h"

#include "pathresolver.h"

bool ExecuteProcess(ShellExecutor &shell, const QString &filePath, quintptr ownerWindow,
                    int shellShowType, const QString &exeParameters, bool launchElevated)
{
    ShellExecuteRequest request;
    request.ownerWindow = ownerWindow;
    request.verb = launchElevated ? QStringLiteral("runas") : QStringLiteral("Open");
    request.file = filePath;
    request.parameters = exeParameters;
    // Derived from the text alone: "G:\Marrow\Marrow.exe" gives "G:\Marrow", and a bare file name
    // gives an empty folder.
    request.directory = FolderOfPath(filePath);
    request.showCommand = shellShowType;
    return shell.Execute(request);
}
