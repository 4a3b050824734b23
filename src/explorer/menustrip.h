#pragma once

#include <QMenuBar>

/**
 * The window's menu bar: entries without submenus, each with its icon before
 * its text; an entry that is checked shows a check mark in place of its icon.
 */
class MenuStrip : public QMenuBar
{
    Q_OBJECT
public:
    explicit MenuStrip(QWidget *parent = nullptr);

    /** Adds an entry with @p icon and @p text that runs at once when chosen. */
    QAction *AddEntry(const QIcon &icon, const QString &text);

protected:
    void paintEvent(QPaintEvent *event) override;
};
