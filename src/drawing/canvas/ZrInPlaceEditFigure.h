#pragma once

#include "ZrFigure.h"

#include <QRect>

class QWidget;
class ZrAnnotation;
class ZrDrawWidget;

/// What the page needs of a figure whose text is typed in place (text
/// boxes, type code 23, and annotation figures, 68): binding the document's
/// text editor and annotation toolbar while the edit is open.
class ZrInPlaceEditFigure
{
public:
    virtual ~ZrInPlaceEditFigure() = default;

    /// The figure's in-place side, or null for any other figure.
    static ZrInPlaceEditFigure *of(ZrFigure *figure)
    {
        return dynamic_cast<ZrInPlaceEditFigure *>(figure);
    }

    /// The page that starts the edit.
    virtual void setPage(ZrDrawWidget *page) = 0;
    /// Binds the document's text editor and annotation toolbar (either may
    /// be null; a text box ignores the toolbar); answers the figure's
    /// editing rectangle (null for annotations). The page passes context 0.
    virtual QRect beginEdit(QWidget *editor, QWidget *toolbar, void *context) = 0;
    /// Takes the text back and unbinds.
    virtual void endEdit(void *context) = 0;
    /// The page removes a text box that holds no text when its edit ends.
    virtual bool isEmpty() const = 0;
    /// An annotation figure takes the annotation, its box and anchor; the
    /// annotation shows the values of the figure of targetFigureId (-1 none).
    virtual void setFromAnnotation(const ZrAnnotation &annotation, int targetFigureId) = 0;
};
