#pragma once

// What an annotation paints, for comparing a label's formula with the
// function entry's preview and its lines with one another.
#include "ZrAEParagraph.h"
#include "ZrAnnotation.h"
#include "ZrEOptions.h"
#include "ZrEquationEngine.h"

#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <initializer_list>

namespace ZrPaintedLabel {
/// LaTeX as a tree with its redundant braces gone: a brace group of one
/// element is that element, elements are written apart.
class LatexShape
{
public:
    static QString of(const QString &latex)
    {
        LatexShape reader {latex};
        return reader.sequence(false).join(QLatin1Char(' '));
    }

private:
    explicit LatexShape(const QString &latex) : text(latex) { }
    static bool isOneOf(const QString &text, std::initializer_list<const char *> texts)
    {
        return std::any_of(texts.begin(), texts.end(),
            [&text](const char *t) { return text == QLatin1String(t); });
    }
    QStringList sequence(bool inLeftRight)
    {
        QStringList out;
        while (at < text.size()) {
            const QChar c = text.at(at);
            if (c == u'}')
                break;
            if (c.isSpace()) {
                ++at;
                continue;
            }
            if (inLeftRight && QStringView(text).mid(at).startsWith(u"\\right"))
                break;
            // A group that is no argument only groups: its elements stand
            // in the sequence.
            const QString last = out.value(out.size() - 1);
            const bool argument = isOneOf(last, {"^", "_", "\\sqrt", "]", "\\frac"})
                || out.value(out.size() - 2) == QLatin1String("\\frac");
            const bool group = c == u'{';
            const QString next = element();
            if (group && !argument && next.startsWith(QLatin1Char('{')))
                out << LatexShape::of(next.mid(1, next.size() - 2)).split(QLatin1Char(' '));
            else
                out << next;
        }
        return out;
    }
    QString element()
    {
        const QChar c = text.at(at);
        if (c == u'{') {
            ++at;
            const QStringList inner = sequence(false);
            ++at;
            return inner.size() == 1
                ? inner.first()
                : QLatin1Char('{') + inner.join(QLatin1Char(' ')) + QLatin1Char('}');
        }
        if (c == u'\\') {
            int end = at + 1;
            while (end < text.size() && text.at(end).isLetter())
                ++end;
            if (end == at + 1)
                ++end;
            const QString command = text.mid(at, end - at);
            at = end;
            if (command != QLatin1String("\\left"))
                return command;
            const QStringList inner = sequence(true);
            at += 6; // \right
            while (at < text.size() && text.at(at).isSpace())
                ++at;
            const QString closing = at < text.size() ? QString(text.at(at++)) : QString();
            return QStringLiteral("\\left ") + inner.join(QLatin1Char(' '))
                + QStringLiteral(" \\right") + closing;
        }
        ++at;
        return QString(c);
    }
    QString text;
    int at = 0;
};

/// The shape of the function entry's preview of the text: laid out as the
/// graph reads it.
inline QString previewShape(const QString &text)
{
    ZrEquationEngine engine;
    ZrEOptions options(ProfileFunction);
    engine.readsForEvaluation = true;
    engine.setText(text, options);
    return LatexShape::of(engine.toLaTeX());
}

/// The painted annotation's lines: the shape of each line's equation runs
/// and whether each line's ink lies within its own band of the label.
struct PaintedLabel
{
    QStringList shapes;
    QStringList overlaps;
};

inline PaintedLabel paintedLabel(const ZrAnnotation &annotation)
{
    ZrAnnotation painted(annotation);
    painted.shown = painted.placed = true;
    QImage scratch(10, 10, QImage::Format_ARGB32);
    {
        QPainter painter(&scratch);
        painted.paint(&painter, 1.0);
    }
    PaintedLabel out;
    for (const auto &paragraph : painted.richText.paragraphs) {
        QString latex;
        for (const auto &run : paragraph->runs)
            if (run->isEquation())
                latex += run->toLaTeX() + QLatin1Char(' ');
        out.shapes << LatexShape::of(latex);
        // The line painted alone with its bottom at y = 300: its ink ends
        // there, above the line that follows (two pixels of smoothing and
        // of a stretched bracket's tail).
        QImage image(1200, 400, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        double x = 10, y = 300;
        paragraph->measure(&painter);
        paragraph->paint(&painter, x, y, paragraph->size.width);
        painter.end();
        int top = image.height(), bottom = -1;
        for (int row = 0; row < image.height(); ++row)
            for (int column = 0; column < image.width(); ++column)
                if (image.pixel(column, row) != qRgb(255, 255, 255)) {
                    top = std::min(top, row);
                    bottom = std::max(bottom, row);
                    break;
                }
        if (bottom > 300 + 2)
            out.overlaps << QStringLiteral("%1: ink %2..%3, line %4..300")
                                .arg(latex)
                                .arg(top)
                                .arg(bottom)
                                .arg(300 - paragraph->size.height);
    }
    return out;
}

} // namespace ZrPaintedLabel
