#include "processstarter.h"

#include <QProcess>

namespace {

class DetachedStarter : public ProcessStarter
{
public:
    bool StartDetached(const QString &program, const QStringList &arguments,
                       const QString &workingFolder) override
    {
        return QProcess::startDetached(program, arguments, workingFolder);
    }
};

ProcessStarter *g_installed = nullptr;

} // namespace

ProcessStarter &Processes()
{
    static DetachedStarter real;
    return g_installed ? *g_installed : real;
}

void SetProcessStarter(ProcessStarter *starter) { g_installed = starter; }
