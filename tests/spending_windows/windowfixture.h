#pragma once
// Helpers for driving the spending windows: answering a modal dialog, and a household fixture.
#include "tests/spending/tripfixture.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

namespace windowfixture {

// Runs act on the modal dialog of type W as soon as it is shown.
template <typename W>
void whenModal(std::function<void(W*)> act) {
    QTimer::singleShot(0, [act] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w) {
            QTimer::singleShot(10, [act] {
                auto* again = qobject_cast<W*>(QApplication::activeModalWidget());
                QVERIFY2(again, "no modal dialog of the expected kind");
                act(again);
            });
            return;
        }
        act(w);
    });
}

// Screenshots for looking at the windows by hand: written when PANTROVA_SHOTS names a folder.
inline void shot(QWidget* w, const QString& name) {
    const QString folder = qEnvironmentVariable("PANTROVA_SHOTS");
    if (folder.isEmpty()) return;
    w->grab().save(folder + "/" + name + ".png");
}

}  // namespace windowfixture
