#include "frmaboutdlg.h"

#include "suiteversion.h"
#include "twips.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmAboutDlg::frmAboutDlg(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAboutDlg"));
    setWindowTitle(QStringLiteral("About"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Segoe UI"), 10));
    auto *layout = new QVBoxLayout(this);
    for (const char *line : {"This program allows users to edit various data",
                             "in table form. The tables can be designed and edited",
                             "and then stored to disk for later use."}) {
        auto *label = new QLabel(QLatin1String(line), this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    // The version, from the one place the project names it.
    auto *version = new QLabel(QStringLiteral("Version ") + QLatin1String(SuiteVersion), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setAlignment(Qt::AlignCenter);
    layout->addWidget(version);
    layout->addStretch();
    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    ok->setFixedWidth(Twips::ToPixels(1200));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    setFixedSize(Twips::ToPixels(5550), Twips::ToPixels(2580) + version->sizeHint().height() + layout->spacing());
}
