#include "frmfindstinginlist.h"

#include "appstate.h"
#include "listerdialogstyle.h"
#include "listersession.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmFindStingInList::frmFindStingInList(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFindStingInList"));
    ApplyListerDialogStyle(*this);
    setWindowTitle(QStringLiteral("Find file in list"));
    App().DialogAccepted = 0;
    m_text = new QLineEdit(Lister().FileListSearchText, this);
    m_text->setObjectName(QStringLiteral("txtStrToFind"));
    QFont font(QStringLiteral("Cambria"));
    font.setPointSizeF(11.25);
    m_text->setFont(font);
    m_text->setFrame(false);
    m_text->setMinimumWidth(300);
    MakeCreamBox(*m_text);
    m_text->selectAll();
    auto *search = new QPushButton(QStringLiteral("&Search"), this);
    search->setObjectName(QStringLiteral("cmdSearch"));
    search->setDefault(true);
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    close->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(search);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_text);
    layout->addLayout(buttons);
    connect(search, &QPushButton::clicked, this, &frmFindStingInList::Search);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    CentreDialog(*this, false);
}

void frmFindStingInList::Search()
{
    Lister().FileListSearchText = m_text->text();
    App().DialogAccepted = 1;
    accept();
}
