#pragma once

// Rows for the dialogs that preview a function: the text as typed, the same
// written out as the graph reads it, and a reading it must not be shown as.
#include <QImage>
#include <QString>
#include <QTest>

#include <functional>

namespace ZrGraphedPreview {
inline void addRows()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("graphedAs");
    QTest::addColumn<QString>("misread");
    QTest::newRow("negative exponent") << "y=x^-1"
                                       << "y=x^(-1)"
                                       << "y=x-1";
    QTest::newRow("negative power of e") << "y=e^-x^2"
                                         << "y=e^(-x^2)"
                                         << "y=e-x^2";
    QTest::newRow("quotient of a quotient") << "y=x/2/3"
                                            << "y=(x/2)/3"
                                            << "y=x/(2/3)";
}

/// The row's typed function previews as its written-out form does, and not
/// as its misreading; preview gives a dialog's preview of a function.
inline void compare(const std::function<QImage(const QString &)> &preview)
{
    QFETCH(QString, typed);
    QFETCH(QString, graphedAs);
    QFETCH(QString, misread);
    const QImage shown = preview(typed);
    QVERIFY(!shown.isNull());
    QCOMPARE(shown, preview(graphedAs));
    QVERIFY(shown != preview(misread));
}
} // namespace ZrGraphedPreview
