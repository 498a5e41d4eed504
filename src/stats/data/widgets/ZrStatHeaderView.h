#pragma once

#include <QHeaderView>

/// The header of the statistics tables; sections paint as the base paints them.
class ZrStatHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit ZrStatHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;
};
