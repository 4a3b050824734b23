#include "frmshowtext.h"

#include "filemessages.h"
#include "tablemessages.h"
#include "textcodec.h"
#include "twips.h"

#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Enough of a big file to recognise it; the rest would only slow the question down.
constexpr qint64 kShownBytes = 256 * 1024;
}

frmShowText::frmShowText(const QString &path, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmShowText"));
    setWindowTitle(TableMessages::ShowTextCaption());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Segoe UI"), 10));

    auto *layout = new QVBoxLayout(this);
    auto *menu = new QMenuBar(this);
    QAction *exitAction = menu->addAction(QStringLiteral("E&xit"));
    exitAction->setObjectName(QStringLiteral("mnuExit"));
    connect(exitAction, &QAction::triggered, this, &QDialog::reject);
    layout->setMenuBar(menu);

    auto *text = new QPlainTextEdit(this);
    text->setObjectName(QStringLiteral("txtFile"));
    text->setReadOnly(true);
    text->setFont(QFont(QStringLiteral("Courier New"), 9));
    text->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFile file(path);
    if (file.open(QIODevice::ReadOnly))
        text->setPlainText(DecodeText(file.read(kShownBytes)).text);
    layout->addWidget(text, 1);

    auto *box = new QFrame(this);
    box->setFrameShape(QFrame::StyledPanel);
    auto *boxLayout = new QVBoxLayout(box);
    QString questionText = TableMessages::DelimitedTextQuestion(path);
    questionText.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    auto *question = new QLabel(questionText, box);
    question->setObjectName(QStringLiteral("lblQuestion"));
    question->setAlignment(Qt::AlignCenter);
    question->setWordWrap(true);
    boxLayout->addWidget(question);
    auto *buttons = new QHBoxLayout;
    auto *yes = new QPushButton(QStringLiteral("&Yes"), box);
    yes->setObjectName(QStringLiteral("cmdYes"));
    auto *no = new QPushButton(QStringLiteral("&No"), box);
    no->setObjectName(QStringLiteral("cmdNo"));
    buttons->addStretch();
    buttons->addWidget(yes);
    buttons->addWidget(no);
    buttons->addStretch();
    boxLayout->addLayout(buttons);
    layout->addWidget(box);

    connect(yes, &QPushButton::clicked, this, [this] {
        m_answer = AnswerYes;
        accept();
    });
    connect(no, &QPushButton::clicked, this, &QDialog::reject);
    yes->setDefault(true);
    setFixedSize(Twips::ToPixels(7905), Twips::ToPixels(4350));
}

int frmShowText::Ask(const QString &path, QWidget *parent)
{
    if (!QFileInfo::exists(path))
        ReportMissingFile(path);
    frmShowText dialog(path, parent);
    dialog.exec();
    return dialog.ShowTextAnswer();
}
