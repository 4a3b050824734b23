#include <QtTest>

class Test_viewsettings : public QObject
{
    Q_OBJECT
private slots:
};

QTEST_MAIN(Test_viewsettings)
#include "tst_viewsettings.moc"
