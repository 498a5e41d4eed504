#pragma once

#include <QDialog>

#include <vector>

class QPushButton;

/// Picks one of the 24 graph types: icon buttons in three groups acting as
/// one radio group. The callers read `selectedType` after acceptance.
class ZrSGraphSelectDlg : public QDialog
{
    Q_OBJECT

public:
    explicit ZrSGraphSelectDlg(QWidget *parent = nullptr);

    /// The type button of a graph type, null for a type without one.
    QPushButton *typeButton(int type) const;
    QPushButton *setAsDefaultButton() const { return defaultButton; }

    /// The chosen graph type (a `ZrSGraphTypeCode`).
    int selectedType = 1;
    /// False disables the types that only a whole graph can have.
    bool wholeGraphTypesEnabled = true;

signals:
    void setAsDefault(int type);

public slots:
    void barGraph();
    void stackedBarGraph();
    void columnGraph();
    void stackedColumnGraph();
    void pieGraph();
    void boxWhiskerH();
    void boxWhiskerV();
    void cumFrequency();
    void dotPlot();
    void stemLeafPlot();
    void lineGraph();
    void freqPolygon();
    void stackedFreqPolygon();
    void histogram();
    void stackedHistogram();
    void cumHistogram();
    void stackedCumHistogram();
    void backToBackHistogram();
    void scattergraph();
    void residualsGraph();
    void dividedBarGraph();
    void linkGraphH();
    void linkGraphV();
    void triangleGraph();
    /// Emits `setAsDefault(int)` with the type checked now.
    void setAsDefault();
    /// Checks exactly the button of `selectedType`; the whole-graph buttons
    /// follow `wholeGraphTypesEnabled`.
    void updateButtons();

private:
    struct TypeButton
    {
        QPushButton *button;
        int type;
        bool wholeGraph;
    };
    void choose(int type);

    std::vector<TypeButton> buttons;
    QPushButton *defaultButton = nullptr;
};
