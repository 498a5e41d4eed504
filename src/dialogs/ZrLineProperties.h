#pragma once

#include "ZrArrowHeadGroup.h"
#include "ZrFigureProperties.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
class QWidget;
class ZrEditDataLine;
class ZrFigLine;

/// The property dialog of lines, rays and midpoint lines: arrow heads, the
/// label, the measurement and the direction, with a preview strip.
class ZrLineProperties : public ZrFigureProperties
{
    Q_OBJECT

public:
    explicit ZrLineProperties(QWidget *parent = nullptr);

    /// Fills the widgets from the line's record; a null line does nothing.
    void loadFigure(ZrFigLine *figure);
    /// The widgets into the record, the reversal (points exchanged whole,
    /// links kept) and, after "Set As Default", the group "Line".
    void applyToFigure(ZrFigLine *figure);
    /// Steps of applying that touch only the record: the widgets, then the
    /// renumbering for a reversed line. The preview uses them too.
    void storeInto(ZrEditDataLine &record) const;
    /// The preview's own paint into the rectangle (pixels of the device).
    void paintPreview(QPainter *painter, const QRect &strip) const;

    /// Toggled by every press of "Reverse".
    bool reversed = false;

    ZrArrowHeadGroup arrows;
    QPushButton *reverseButton = nullptr;
    QLineEdit *text = nullptr;
    QSlider *textPositionHorizontal = nullptr;
    QSlider *textPositionVertical = nullptr;
    ZrTextModeButtons textMode;
    ZrDialogFontRow fontRow;
    QCheckBox *angled = nullptr;
    QCheckBox *wipeBackground = nullptr;
    QCheckBox *showMeasurement = nullptr;
    QLineEdit *decimalPlaces = nullptr;
    QCheckBox *withUnits = nullptr;
    QWidget *lineRender = nullptr;
    /// What keeps OK from closing, beside the font row; hidden otherwise.
    QLabel *problem = nullptr;

public slots:
    /// Closes only when the font size reads as a size in points; else says
    /// so under the size box, which takes the focus.
    void accept() override;
    /// Flips `reversed`, exchanges the end pickers and sizes and mirrors the
    /// text position.
    void reverse();

protected:
    void paintEvent(QPaintEvent *event) override;
    /// The measurement's decimal places: empty (2) or a whole number from
    /// 0 to 9.
    void checkFields(ZrFieldCheck &check) override;

private:
    void setupUi();
    void connectPreview();
};
