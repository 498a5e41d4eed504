#pragma once

#include <QHeaderView>

/// A table header whose section texts are painted as equations (profile 0
/// in 10-point Helvetica, centred vertically); the statistics table uses it
/// as its row header.
class ZrEquationHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit ZrEquationHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};
