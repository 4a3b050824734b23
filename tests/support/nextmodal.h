#pragma once

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <type_traits>

/** How long a button pressed by its mnemonic (Alt+letter) stays down before it clicks. */
inline constexpr int kMnemonicPressTime = 200;

/**
 * Runs @p act on the next modal window of type T as soon as it is up, made the
 * active window first (mnemonics and shortcuts reach only the active window).
 * With no such window for five seconds the watch gives up.
 */
template <typename T = QDialog> void OnNextModal(std::function<void(std::type_identity_t<T> *)> act)
{
    // Owned by the application: a watch still waiting when the tests end goes with it.
    auto *timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(10);
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, ticks, act] {
        auto *window = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!window && ++*ticks <= 500)
            return;
        timer->stop();
        timer->deleteLater();
        if (!window)
            return;
        window->activateWindow();
        if (!QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }))
            qWarning("the modal window did not become active");
        act(window);
    });
    timer->start();
}
