#pragma once

#include "ZrOptionStat3.h"
#include "ZrPlaneRegions.h"
#include "ZrRecordingPaintDevice.h"
#include "ZrStatData3.h"
#include "ZrStatGraphBase.h"

#include <QFont>
#include <QList>
#include <QPainter>
#include <QPair>
#include <QPointF>

#include <algorithm>

/// A statistics document built by hand: values, intervals, frequencies
/// and states in columns, and data sets on them.
struct ZrStatDocument
{
    ZrStatDocument()
    {
        for (ZrOptionDataSet &dataSet : doc.options.dataSets) {
            dataSet.graphType = StatGraphHistogram;
            dataSet.column1 = dataSet.column2 = dataSet.column3 = -1;
        }
        doc.options.title.clear();
        doc.options.showLegend = false;
        const QFont plain(QStringLiteral("DejaVu Serif"), 12);
        doc.options.titleFont = plain;
        doc.options.legendFont = plain;
        for (ZrOptionAxes2 *axis : {&doc.options.plane.xAxis, &doc.options.plane.yAxis}) {
            axis->scaleFont = plain;
            axis->notateEndFont = plain;
            axis->notateMidFont = plain;
        }
    }

    /// Plain numbers down the column from row 0.
    void values(int column, const QList<double> &numbers)
    {
        for (int row = 0; row < numbers.size(); ++row) {
            doc.columns[column].setValue(row, numbers.at(row));
            doc.columns[column].cellFor(row, true).frequency = 1;
        }
        doc.columns[column].setChosenKind(StatKindData);
    }
    /// A grouped frequency table: intervals with their frequencies, the
    /// group column left of the frequency column.
    void groupedTable(
        int column, const QList<QPair<double, double>> &classes, const QList<double> &frequencies)
    {
        for (int row = 0; row < classes.size(); ++row) {
            doc.columns[column - 1].setInterval(row, classes.at(row).first, classes.at(row).second);
            doc.columns[column].setInterval(row, classes.at(row).first, classes.at(row).second);
            doc.columns[column].cellFor(row, true).frequency = frequencies.at(row);
        }
        doc.columns[column - 1].setChosenKind(StatKindGroup);
        doc.columns[column].setChosenKind(StatKindFrequency);
        doc.columns[column].pairedKind = StatKindGroup;
    }
    /// Values with the frequencies of the column right of them (a frequency
    /// column paired with a data column).
    void pairedFrequencies(
        int column, const QList<double> &numbers, const QList<double> &frequencies)
    {
        values(column, numbers);
        for (int row = 0; row < numbers.size(); ++row) {
            doc.columns[column + 1].setValue(row, numbers.at(row));
            doc.columns[column + 1].cellFor(row, true).frequency = frequencies.at(row);
        }
        doc.columns[column + 1].setChosenKind(StatKindFrequency);
        doc.columns[column + 1].pairedKind = StatKindData;
    }
    void state(int column, int row, int cellState) { doc.columns[column].setState(row, cellState); }
    /// Labels down a label column.
    void labels(int column, const QStringList &texts)
    {
        for (int row = 0; row < texts.size(); ++row)
            doc.columns[column].setText(row, texts.at(row));
        doc.columns[column].setChosenKind(StatKindLabel);
    }
    ZrOptionDataSet &dataSet(int index, int graphType, int column)
    {
        ZrOptionDataSet &set = doc.options.dataSets[index];
        set.graphType = graphType;
        set.column1 = column;
        return set;
    }
    /// Every data set of the type (columns unchanged).
    void allTypes(int graphType)
    {
        for (ZrOptionDataSet &dataSet : doc.options.dataSets)
            dataSet.graphType = graphType;
    }
    /// Fixed ranges: no automatic bound.
    void fixPlane(double xMin, double xMax, double yMin, double yMax)
    {
        ZrOptionPlane5 &plane = doc.options.plane;
        plane.xAxis.autoMin = plane.xAxis.autoMax = false;
        plane.yAxis.autoMin = plane.yAxis.autoMax = false;
        plane.xAxis.min = QString::number(xMin);
        plane.xAxis.max = QString::number(xMax);
        plane.yAxis.min = QString::number(yMin);
        plane.yAxis.max = QString::number(yMax);
    }

    ZrStatData3 doc;
};

/// A graph object painted into a recording device.
struct ZrRecordedGraph
{
    ZrRecordingPaintDevice device {QSize(1000, 800)};
    ZrPlaneRegions regions;

    void paint(ZrStatGraphBase &graph, ZrStatData3 &doc, bool layoutOnly = false,
        QRect rect = QRect(0, 0, 800, 600))
    {
        device.clear();
        QPainter painter(&device);
        graph.setStatData(&doc);
        graph.paintGraph(&painter, rect, &regions, layoutOnly);
    }
    /// The recorded primitives of a kind from record index from on, their
    /// points mapped back to values.
    QList<QPolygonF> shapes(
        const ZrStatGraphBase &graph, ZrPaintRecord::Kind kind, int from = 0) const
    {
        QList<QPolygonF> result;
        const QVector<ZrPaintRecord> &all = device.records();
        for (int i = std::max(from, 0); i < all.size(); ++i) {
            if (all.at(i).kind != kind)
                continue;
            QPolygonF values;
            for (const QPointF &point : all.at(i).points) {
                const ZrVector value = graph.pixelToValue(point);
                values << QPointF(value.x, value.y);
            }
            result << values;
        }
        return result;
    }
    /// Index of the last record of the kind; -1 without one.
    int lastIndexOf(ZrPaintRecord::Kind kind) const
    {
        const QVector<ZrPaintRecord> &all = device.records();
        for (int i = all.size() - 1; i >= 0; --i) {
            if (all.at(i).kind == kind)
                return i;
        }
        return -1;
    }
    /// The ellipse records (circle markers) from index from on.
    QVector<ZrPaintRecord> markerRecords(int from = 0) const
    {
        QVector<ZrPaintRecord> result;
        const QVector<ZrPaintRecord> &all = device.records();
        for (int i = std::max(from, 0); i < all.size(); ++i) {
            if (all.at(i).kind == ZrPaintRecord::Ellipse)
                result << all.at(i);
        }
        return result;
    }
    /// A marker's centre as a value point.
    static QPointF markerValue(const ZrStatGraphBase &graph, const ZrPaintRecord &marker)
    {
        const ZrVector value = graph.pixelToValue(marker.rect.center());
        return QPointF(value.x, value.y);
    }
};

/// Each point within tolerance of the expected one.
inline bool samePolygon(const QPolygonF &got, const QPolygonF &expected, double tolerance = 1e-6)
{
    if (got.size() != expected.size())
        return false;
    for (int i = 0; i < got.size(); ++i) {
        if (std::abs(got.at(i).x() - expected.at(i).x()) > tolerance
            || std::abs(got.at(i).y() - expected.at(i).y()) > tolerance)
            return false;
    }
    return true;
}

inline QString polygonText(const QPolygonF &polygon)
{
    QStringList parts;
    for (const QPointF &p : polygon)
        parts << QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
    return parts.join(QLatin1Char(' '));
}
