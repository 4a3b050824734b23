#pragma once

#include <QDialog>
#include <QStringList>

/** "File information": the lines about the jotter's file, and "&Ok". */
class frmJotterInfo : public QDialog
{
    Q_OBJECT

public:
    /** A window showing @p lines (Label1 .. Label6), centred on @p parent. */
    explicit frmJotterInfo(const QStringList &lines, QWidget *parent = nullptr);
};
