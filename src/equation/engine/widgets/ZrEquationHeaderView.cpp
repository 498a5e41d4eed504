/*
 * Paints the sections of a table header in two passes. The widget style first draws the section
 * from a style option whose text is left empty, then an equation engine draws the model's display
 * text on top. Without a model the text, alignment and decoration fall back to defaults. The
 * engine and its options are built afresh for each section, so no setting carries over to the
 * next.
 */
#include "ZrEquationHeaderView.h"

#include "ZrEquationEngine.h"

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyleOptionHeader>

ZrEquationHeaderView::ZrEquationHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{ }

void ZrEquationHeaderView::paintSection(
    QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.state |= QStyle::State_Enabled;
    if (window() && window()->isActiveWindow())
        opt.state |= QStyle::State_Active;
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        opt.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder
            ? QStyleOptionHeader::SortDown
            : QStyleOptionHeader::SortUp;
    const QAbstractItemModel *m = model();
    const QVariant alignment
        = m ? m->headerData(logicalIndex, orientation(), Qt::TextAlignmentRole) : QVariant();
    opt.textAlignment = alignment.isValid() ? Qt::Alignment(alignment.toInt()) : defaultAlignment();
    const QVariant decoration
        = m ? m->headerData(logicalIndex, orientation(), Qt::DecorationRole) : QVariant();
    opt.icon = decoration.canConvert<QIcon>() ? qvariant_cast<QIcon>(decoration)
                                              : QIcon(qvariant_cast<QPixmap>(decoration));
    opt.palette.setBrush(QPalette::ButtonText, palette().brush(QPalette::ButtonText));
    const QPointF oldOrigin = painter->brushOrigin();
    // A textured or gradient brush starts at the section's own corner this way; the old origin is
    // put back at the end, since the caller goes on using the painter.
    painter->setBrushOrigin(rect.topLeft());
    opt.palette.setBrush(QPalette::Button, palette().brush(QPalette::Button));
    opt.palette.setBrush(QPalette::Window, palette().brush(QPalette::Window));
    opt.rect = rect;
    opt.section = logicalIndex;
    // The position follows the place on screen, not the model index: if logical section 2 is moved
    // to the front, its visual index is 0 and it becomes Beginning.
    const int visual = visualIndex(logicalIndex);
    if (count() == 1)
        opt.position = QStyleOptionHeader::OnlyOneSection;
    else if (visual == 0)
        opt.position = QStyleOptionHeader::Beginning;
    else if (visual == count() - 1)
        opt.position = QStyleOptionHeader::End;
    else
        opt.position = QStyleOptionHeader::Middle;
    opt.orientation = orientation();
    // The style draws the empty section; the text is painted as an equation.
    const QString text
        = m ? m->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    opt.text.clear();
    // Keeps pen, font or clip changes made by the style from reaching the engine's drawing.
    painter->save();
    style()->drawControl(QStyle::CE_Header, &opt, painter, this);
    painter->restore();

    ZrEquationEngine engine;
    ZrEOptions options(ProfileStandard);
    options.Font = QFont(QStringLiteral("Helvetica"), 10);
    options.QuoteItalic = false;
    options.QuotedText = true;
    options.WipeBackground = false;
    engine.vAnchor = AnchorVCentre;
    QString shown;
    // A text that opens with a quote and a sign, such as "+5", is set in bold after one space;
    // other texts are indented by four.
    if (text.startsWith(QLatin1String("\"+")) || text.startsWith(QLatin1String("\"-"))) {
        options.QuoteBold = true;
        shown = QLatin1Char(' ') + text;
    } else {
        shown = QStringLiteral("    ") + text;
    }
    engine.setText(shown, options);
    engine.paint(painter, rect.left(), rect.center().y(), options);
    painter->setBrushOrigin(oldOrigin);
}
