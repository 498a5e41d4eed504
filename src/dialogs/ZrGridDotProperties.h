#pragma once

#include "ZrFigureProperties.h"

#include <array>

class QCheckBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class ZrColorButton;
class ZrEditDataGridDot;
class ZrFigure;
class ZrLineStyleCombo;
class ZrLineWidthCombo;
class ZrPen;
class ZrPointStyleCombo;

/// The property dialog of dot and grid paper. It edits any figure whose
/// style record is a `ZrEditDataGridDot`; other figures are left alone.
class ZrGridDotProperties : public ZrFigureProperties
{
    Q_OBJECT

public:
    explicit ZrGridDotProperties(QWidget *parent = nullptr);

    /// The three widgets of one grid pen.
    struct PenWidgets
    {
        ZrLineStyleCombo *style = nullptr;
        ZrLineWidthCombo *width = nullptr;
        ZrColorButton *colour = nullptr;
    };
    /// The order of `pens`: the record's four grid pens.
    enum PenIndex { XMajor = 0, XMinor = 1, YMajor = 2, YMinor = 3 };

    /// Fills the widgets from the figure's record.
    void loadFigure(ZrFigure *figure);
    /// Copies the widgets into the figure's record; writes "GridDot" when
    /// "Set As Default" was pressed since the last apply.
    void applyToFigure(ZrFigure *figure);

    /// Constructs, loads, runs (through the dialog seam) and, when
    /// accepted, applies the dialog; answers whether it was accepted.
    static bool editFigure(ZrFigure *figure, QWidget *parent = nullptr);

    /// The record's grid pen at a `PenIndex`.
    static ZrPen &recordPen(ZrEditDataGridDot &record, int index);

    /// The lattice buttons in `coord` order.
    std::array<QRadioButton *, 5> coordButtons {};
    QRadioButton *dots = nullptr;
    QRadioButton *grid = nullptr;
    QLineEdit *majorSize = nullptr;
    QLineEdit *minorSize = nullptr;
    QLineEdit *majorAngle = nullptr;
    QLineEdit *minorAngle = nullptr;
    ZrPointStyleCombo *pointStyle = nullptr;
    QSlider *pointSize = nullptr;
    std::array<PenWidgets, 4> pens {};
    QCheckBox *xLog = nullptr;
    QCheckBox *yLog = nullptr;

public slots:
    /// Enables the widgets that the ticked lattice and type use.
    void updateEnabled();

protected:
    /// The sizes: lengths from 0.5 mm (finer fills the paper) to what the
    /// page can hold; the angles: numbers above 0 up to 360.
    void checkFields(ZrFieldCheck &check) override;

private:
    void setupUi();
};
