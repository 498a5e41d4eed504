#pragma once

#include "ZrFigure.h"

#include <QString>

/// What the page needs of a marked point (type codes 27 and 69): its label
/// and how it is shown, for the automatic names.
class ZrMarkedPointFigure
{
public:
    virtual ~ZrMarkedPointFigure() = default;

    /// The figure's marked-point side, or null for any other figure.
    static ZrMarkedPointFigure *of(ZrFigure *figure)
    {
        return dynamic_cast<ZrMarkedPointFigure *>(figure);
    }

    virtual QString labelText() const = 0;
    virtual void setLabelText(const QString &text) = 0;
    virtual bool labelFontUnderlined() const = 0;
    /// 0 plain text.
    virtual int labelMode() const = 0;

    /// The point has had its automatic name.
    bool namedAutomatically = false;
};
