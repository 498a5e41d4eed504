#pragma once

#include <QColor>
#include <QString>

/// The five style values that the format painter and the document's style
/// commands carry from figure to figure.
struct ZrFigureStyle
{
    QColor penColor;
    QColor brushColor;
    /// A Qt::PenStyle.
    int penStyle = 0;
    /// A Qt::BrushStyle.
    int brushStyle = 0;
    QString widthText;
};
