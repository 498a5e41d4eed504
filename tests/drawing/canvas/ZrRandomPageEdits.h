/*
 * Drives a page with random edits that a seed makes repeatable. The run method takes what an edit
 * needs from one generator, figures through selectRandom and places through randomPoint and
 * randomOffset, passes it to the page as gestures or direct commands, and clears the selection.
 * The edits depend on the number and order of draws as well as on the seed, so one added draw
 * changes what follows it. An edit whose needs are not met does nothing, which callers must allow
 * for.
 */
#pragma once

#include "ZrDrawWidget.h"

#include "GADFactory.h"
#include "ZrGlobals.h"
#include "ZrPageGestures.h"

#include <QRandomGenerator>
#include <QString>
#include <QVector>

#include <iterator>

/// Random edits of one page, each through the page's own handling (mouse
/// and key events, or the command a menu runs), from a seed.
class ZrRandomPageEdits
{
public:
    // The values index the table in name and bound randomEdit, so a new edit goes before
    // EditKinds, with its name at the same place in the table.
    enum Edit {
        Create,
        Move,
        Nudge,
        DragPoint,
        Rotate,
        Delete,
        Group,
        Ungroup,
        Arrange,
        Reflect,
        Style,
        Paste,
        EditKinds
    };

    // The page is kept by reference, here and in the gestures, and must outlive this object.
    ZrRandomPageEdits(ZrDrawWidget &page, quint32 seed) : page(page), gestures(page), random(seed)
    { }

    static QString name(Edit edit)
    {
        static const char *const names[] = {"create", "move", "nudge", "drag a point", "rotate",
            "delete", "group", "ungroup", "arrange", "reflect", "style", "paste"};
        return QString::fromLatin1(names[edit]);
    }

    /// Leaves the selection empty. Deletes only while the page holds more
    /// than `keptFigures`.
    void run(Edit edit)
    {
        switch (edit) {
        case Create: {
            // A regular polygon is made by one press, move and release.
            const int tools[] = {ToolLine, ToolLine, ToolLineMidPoint, ToolRectangle, ToolRhombus,
                ToolCircleCentreRadius, ToolCircleBoundingRect, ToolEllipseBoundingRect,
                ToolPolygonRegularCentre};
            // bounded(n) gives 0 to n - 1. ToolLine is listed twice, so a line comes up in two of
            // nine draws.
            page.setTool(ZrDrawTool(tools[random.bounded(int(std::size(tools)))]));
            const QPoint from = randomPoint();
            const QPoint to = randomPoint();
            gestures.drag(from, to);
            // A figure of more than two points takes a click for each.
            for (int clicks = 0; page.pendingFigure && clicks < 3; ++clicks)
                gestures.click(randomPoint());
            // The other edits press on selected figures, so the drawing tool must not stay active.
            page.setTool(ToolSelect);
            break;
        }
        case Move: {
            // value(0) on an empty list gives a null pointer, which is how too few figures shows
            // here.
            ZrFigure *figure = selectRandom(1).value(0);
            if (!figure)
                break;
            const ZrVector a = figure->points.at(0)->position;
            const ZrVector b = figure->points.at(1)->position;
            // Half-way between the first two points, which for a line is a place on the figure.
            const QPoint middle = onPage(ZrVector((a.x + b.x) / 2, (a.y + b.y) / 2));
            gestures.drag(middle, middle + randomOffset());
            break;
        }
        case Nudge: {
            selectRandom(1 + int(random.bounded(3)));
            const int keys[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
            const Qt::KeyboardModifiers modifiers[]
                = {Qt::NoModifier, Qt::ShiftModifier, Qt::ControlModifier};
            const int key = keys[random.bounded(4)];
            gestures.key(key, modifiers[random.bounded(3)]);
            break;
        }
        case DragPoint: {
            ZrFigure *figure = selectRandom(1).value(0);
            if (!figure)
                break;
            // One of the first four points at most: a figure of two gives 0 or 1. The qMax keeps
            // the bound positive.
            const int pick = int(random.bounded(qMax(1, qMin(4, figure->pointCount))));
            const QPoint from = onPage(figure->points.at(pick)->position);
            gestures.drag(from, from + randomOffset());
            break;
        }
        case Rotate: {
            if (selectRandom(1 + int(random.bounded(3))).isEmpty())
                break;
            page.rotationCentre = randomPoint();
            page.beginRotation();
            const ZrVector towards(randomPoint());
            page.rotateSelectionTo(towards, random.bounded(2) == 1);
            page.endRotation();
            break;
        }
        case Delete:
            // Checked before one or two figures are picked, so with the default limit a page of 11
            // may still have two selected for deletion.
            if (page.figures.items.size() > keptFigures) {
                selectRandom(1 + int(random.bounded(2)));
                gestures.key(Qt::Key_Delete);
            }
            break;
        case Group:
            if (!selectRandom(2 + int(random.bounded(2))).isEmpty())
                page.group();
            break;
        case Ungroup: {
            QVector<ZrFigure *> groups;
            for (ZrFigure *figure : std::as_const(page.figures.items))
                if (figure->isGroup)
                    groups.append(figure);
            if (groups.isEmpty())
                break;
            // Filled by hand, since selectRandom could pick a figure that is not a group.
            page.clearSelection();
            page.selection.append(groups.at(int(random.bounded(int(groups.size())))));
            page.unGroup();
            break;
        }
        case Arrange: {
            void (ZrDrawWidget::*const commands[])()
                = {&ZrDrawWidget::layoutBack, &ZrDrawWidget::layoutFront,
                    &ZrDrawWidget::layoutBackward, &ZrDrawWidget::layoutForward};
            // The parentheses around the member access are needed, as a call binds tighter than
            // the .* operator.
            if (!selectRandom(1 + int(random.bounded(2))).isEmpty())
                (page.*commands[random.bounded(4)])();
            break;
        }
        case Reflect: {
            void (ZrDrawWidget::*const commands[])()
                = {&ZrDrawWidget::reflectVertical, &ZrDrawWidget::reflectHorizontal,
                    &ZrDrawWidget::reflectObliqueUp, &ZrDrawWidget::reflectObliqueDown};
            if (!selectRandom(1 + int(random.bounded(2))).isEmpty())
                (page.*commands[random.bounded(4)])();
            break;
        }
        case Style: {
            if (selectRandom(1 + int(random.bounded(2))).isEmpty())
                break;
            // All five globals are set, though one randomly chosen command then applies its own to
            // the selection.
            gCurrentLineColor = QColor::fromRgb(random.generate() & 0xffffff);
            gCurrentFillColor = QColor::fromRgb(random.generate() & 0xffffff);
            // From 0.5pt to 3pt in steps of a half: a draw of 5 gives 0.5 * 6.
            gCurrentLineThickness = QStringLiteral("%1pt").arg(0.5 * (1 + int(random.bounded(6))));
            // SolidLine is 1, so this covers 1 to 5, up to DashDotDotLine, and leaves out NoPen
            // and CustomDashLine.
            gCurrentLineStyle = int(Qt::SolidLine) + int(random.bounded(5));
            gCurrentFillStyle = int(Qt::NoBrush) + int(random.bounded(3));
            void (ZrDrawWidget::*const commands[])() = {&ZrDrawWidget::applyLineColor,
                &ZrDrawWidget::applyLineThickness, &ZrDrawWidget::applyFillColor,
                &ZrDrawWidget::applyLineStyle, &ZrDrawWidget::applyFillStyle};
            (page.*commands[random.bounded(int(std::size(commands)))])();
            break;
        }
        case Paste:
            // The owner is tested first, so a page without one takes no draw from the generator.
            if (page.owner() && !selectRandom(1 + int(random.bounded(2))).isEmpty()) {
                page.copy();
                page.paste();
            }
            break;
        default:
            break;
        }
        // Reached by edits that gave up early too, as they leave the switch by break.
        page.clearSelection();
    }

    Edit randomEdit() { return Edit(random.bounded(int(EditKinds))); }

    QPoint randomPoint()
    {
        // One draw a statement: argument order is up to the compiler.
        const int x = 2000 + int(random.bounded(26000));
        const int y = 2000 + int(random.bounded(26000));
        return QPoint(x, y);
    }

    int keptFigures = 10;

private:
    // A point a solve has sent far off the page is pressed at the page's
    // edge.
    static QPoint onPage(ZrVector p)
    {
        // Bounded before the conversion, so a huge coordinate cannot overflow the int; -50 becomes
        // 0.
        const auto bounded = [](double v) { return int(qBound(0.0, v, 30000.0)); };
        return QPoint(bounded(p.x), bounded(p.y));
    }

    // Far enough from the press to be a drag, not a click.
    QPoint randomOffset()
    {
        // dx is 200 to 3199 before its random sign, dy -3000 to 2999, so the length is at least
        // 200.
        const int dx = 200 + int(random.bounded(3000));
        const int dy = int(random.bounded(6000)) - 3000;
        return QPoint(random.bounded(2) ? dx : -dx, dy);
    }

    // Selects `count` different figures, or none when the page has fewer.
    QVector<ZrFigure *> selectRandom(int count)
    {
        page.clearSelection();
        const QVector<ZrFigure *> live = page.figures.items;
        // Also what lets the loop end, since it redraws until it has `count` different figures,
        // and what keeps bounded from getting 0.
        if (live.size() < count)
            return {};
        while (page.selection.items.size() < count) {
            ZrFigure *figure = live.at(int(random.bounded(int(live.size()))));
            if (page.selection.indexOf(figure) < 0)
                page.selection.append(figure);
        }
        return page.selection.items;
    }

    ZrDrawWidget &page;
    ZrPageGestures gestures;
    QRandomGenerator random;
};
