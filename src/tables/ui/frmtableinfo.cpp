#include "frmtableinfo.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Wide enough for the longest label of a big table.
constexpr int kNarrowest = 320;
} // namespace

frmTableInfo::frmTableInfo(const TableInfoTexts &texts, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTableInfo"));
    setWindowTitle(QStringLiteral("Information on current table"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("Segoe UI"), 10));

    auto *frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("frameFolder"));
    // The window grows with the path, but not past the screen: a longer path loses its middle.
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const int widest = screen ? std::max(kNarrowest, screen->availableGeometry().width() * 9 / 10) : 1600;
    frame->setTitle(QFontMetrics(font()).elidedText(texts.frame, Qt::ElideMiddle, widest - 40));
    frame->setMaximumWidth(widest);
    auto *inner = new QVBoxLayout(frame);
    const QString labels[] = {texts.rows, texts.columns, texts.fileSize, texts.time, texts.date};
    int number = 1;
    for (const QString &text : labels) {
        auto *label = new QLabel(text, frame);
        label->setObjectName(QStringLiteral("Label") + QString::number(number++));
        label->setTextFormat(Qt::PlainText);
        // An empty line keeps its place, so the labels stand where they always do.
        label->setMinimumHeight(label->fontMetrics().height());
        inner->addWidget(label);
    }

    auto *ok = new QPushButton(QStringLiteral("&Ok"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    layout->addLayout(buttons);
    // A fixed border: the window is as large as its texts need, no more.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    frame->setMinimumWidth(kNarrowest);
    ok->setFocus();
}
