#pragma once

#include "GADFactory.h"
#include "ZrDrawTool.h"
#include "ZrFigGroup.h"

#include <QRectF>
#include <QVector>

/// Groups registered figures in the upright frame r of the program-wide
/// registry, as the page's group command does: each member's points go to
/// per mille of the frame. The code may also be a gallery figure's.
inline ZrFigGroup *makeTestGroup(
    const QVector<ZrFigure *> &members, QRectF r, int code = FigureGroup)
{
    auto *group = static_cast<ZrFigGroup *>(gFigureRegistry.create(code, 0));
    const ZrVector corners[] = {ZrVector(r.left(), r.top()), ZrVector(r.right(), r.top()),
        ZrVector(r.right(), r.bottom()), ZrVector(r.left(), r.bottom())};
    for (int i = 0; i < 4; ++i)
        group->points.editPoint(i)->position = corners[i];
    group->needsUpdate = true;
    group->recompute();
    const GADRectangle frame = ZrFigGroup::frameOf(corners[0], corners[1], corners[2], corners[3]);
    for (ZrFigure *member : members) {
        group->convertToFrame(member);
        member->points.setFrame(frame);
        member->recompute();
        ++member->groupDepth;
        group->children.append(member);
    }
    group->recompute();
    return group;
}
