#include <QtTest>

class Test_celleditor : public QObject
{
    Q_OBJECT
private slots:
};

QTEST_MAIN(Test_celleditor)
#include "tst_celleditor.moc"
