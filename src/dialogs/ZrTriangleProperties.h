#pragma once

#include "ZrEdgeProperties.h"
#include "ZrFigureProperties.h"
#include "ZrGRTriangle.h"

#include <array>
#include <optional>

class QLineEdit;
class ZrFigTriangle;

/// The free triangle's dialog: its three angles and sides, any three of
/// which rebuild it through the solver as they are typed, and the arrow of
/// the clicked edge. It writes no settings.
class ZrTriangleProperties : public ZrFigureProperties
{
    Q_OBJECT

public:
    explicit ZrTriangleProperties(QWidget *parent = nullptr);

    /// The solver from the figure's vertices, the fields, the edge's record.
    void loadFigure(ZrFigTriangle *figure);
    /// A solved triangle moves vertices 1 and 2 (vertex 0 stays); the
    /// edge's record when an edge was clicked.
    void applyToFigure(ZrFigTriangle *figure);
    /// The six fields from the solver: solved values once solved, else the
    /// given ones, sides in the length unit.
    void showValues();
    /// Stores one field's text as a given value and solves; "0" as shown
    /// is not given. A text that is no value the field allows stays as
    /// typed and changes nothing: OK names it.
    void readField(ZrGRTriangle::Measure measure);
    /// The field's value when its text is one the field allows (an angle
    /// above 0 and below 180, a side above 0 that the page can hold).
    std::optional<double> allowedValue(int measure, ZrFieldCheck *check) const;

    /// The edge whose arrow is edited (0 to 2), -1 for none.
    qint32 edgeIndex = -1;
    ZrGRTriangle solver;
    /// Set while the fields are written: their slots return at once.
    bool updating = false;
    /// Page units to the length unit.
    double unitFactor = 0.001;

    /// Angles A, B, C, then sides a, b, c (the solver's order).
    std::array<QLineEdit *, 6> fields {};
    /// What showValues wrote into each field: a field still showing it was
    /// not typed in.
    std::array<QString, 6> shownTexts;
    QPushButton *spinButton = nullptr;
    QPushButton *resetButton = nullptr;
    ZrEdgeStyleGroup edgeStyle;

public slots:
    void spinCoordinates();
    void resetTriangle();
    /// Solves, enables the given fields (all while unsolved), shows values.
    void updateTriangle();
    void updatea() { readField(ZrGRTriangle::SideA); }
    void updateb() { readField(ZrGRTriangle::SideB); }
    void updatec() { readField(ZrGRTriangle::SideC); }
    void updateA() { readField(ZrGRTriangle::AngleA); }
    void updateB() { readField(ZrGRTriangle::AngleB); }
    void updateC() { readField(ZrGRTriangle::AngleC); }

protected:
    /// Every typed field holds a value it allows, and the values make a
    /// triangle (else the solver's words say why).
    void checkFields(ZrFieldCheck &check) override;

private:
    void setupUi();
};
