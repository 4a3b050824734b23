#pragma once

#include "loadedtables.h"

#include <QDialog>

/** "Information on current table": counts, file size, time and date, read-only. */
class frmTableInfo : public QDialog
{
    Q_OBJECT
public:
    /** Shows @p texts; "&Ok", Enter or Escape close it. */
    explicit frmTableInfo(const TableInfoTexts &texts, QWidget *parent = nullptr);
};
