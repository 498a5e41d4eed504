#pragma once

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRadioButton;
class ZrColorButton;
class ZrGraphWidget;
class ZrLineStyleCombo;
class ZrLineWidthCombo;
class ZrTangentLine;

/// "Tangent/Secant Line Properties": edits the graph's selected tangent or
/// secant line in place (function, at, delta, kind, pen) and previews the
/// derivative it stands for. The caller runs it, records the undo step and
/// recalculates the graph.
class ZrDerivativeProperties : public QDialog
{
    Q_OBJECT

public:
    ZrDerivativeProperties(ZrGraphWidget *graph, QWidget *parent = nullptr);

    /// The preview's equation text for a function list text; variable is
    /// what at and delta are given in (x, or a parametric curve's t).
    static QString previewText(QString function, const QString &at, const QString &delta,
        bool tangent, const QString &variable = QStringLiteral("x"));
    /// The preview's font size for the box; 0 when nothing is painted.
    double previewPointSize(QPainter *painter, const QRect &box) const;

    ZrGraphWidget *graph;
    /// The line edited; -1 for none.
    int lineIndex;

    QComboBox *firstFunction;
    QLabel *label;
    QLabel *label_2;
    QLineEdit *at;
    QLineEdit *delta;
    QRadioButton *tangent;
    QRadioButton *secant;
    QFrame *frame;
    QGroupBox *groupBox_2;
    ZrLineStyleCombo *penStyle;
    ZrLineWidthCombo *penWidth;
    ZrColorButton *penColor;
    QPushButton *setAsDefault;
    QDialogButtonBox *buttonBox;

public slots:
    /// Line to form.
    void updateWidgets();
    /// Form to line; a combo with no current item leaves its field.
    void updateOptions();
    void accept() override;
    /// Form to line, line to form, repaint.
    void update();
    /// The pen and kind of the form become the graph's defaults for new
    /// lines, written to the settings; the line is left alone.
    void storeAsDefault();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    /// The edited line; null without a graph or a line.
    ZrTangentLine *line() const;
    void buildForm();
    void fillFunctionList();
    QString currentPreviewText() const;
};
