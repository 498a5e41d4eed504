#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QRadioButton;
class QSlider;
class ZrColorButton;
class ZrGraphWidget;
class ZrIntegralFunction;
class ZrLineStyleCombo;
class ZrLineWidthCombo;
class ZrShadeStyleCombo;

/// "Integral Properties": the bounding functions or axis, the bounds, the
/// render style and divisions, the area flag, the shading and the pen of the
/// graph's current integral, with an equation preview. The form is written
/// into the integral on OK only; the caller runs the dialog, records the
/// undo step and recalculates.
class ZrIntegralProperties : public QDialog
{
    Q_OBJECT

public:
    /// Row data of the axis rows of "secondFunction".
    static constexpr int xAxisRow = -1;
    static constexpr int yAxisRow = -2;

    ZrIntegralProperties(ZrGraphWidget *graph, QWidget *parent = nullptr);

    /// The preview's equation text for the two list texts and the bounds;
    /// second is the axis row's text for an axis.
    static QString previewText(
        const QString &first, const QString &second, const QString &low, const QString &high);
    QString currentPreviewText() const;
    /// The preview's font size in the box; 0 when nothing is painted.
    double previewPointSize(QPainter *painter, const QRect &box) const;

    ZrGraphWidget *graph;
    /// The integral edited; -1 for none.
    int integralIndex;

    QLabel *label;
    QComboBox *firstFunction;
    QLineEdit *lowBound;
    QLabel *label_2;
    QLabel *label_3;
    QLabel *label_4;
    QComboBox *secondFunction;
    QLineEdit *highBound;
    QPushButton *swapFunctions;
    QPushButton *swapBounds;
    QFrame *frame;
    QCheckBox *showArea;
    QGroupBox *groupBox;
    QRadioButton *styleIntegral;
    QRadioButton *styleMinimum;
    QRadioButton *styleLeft;
    QRadioButton *styleTrapezium;
    QRadioButton *styleMaximum;
    QRadioButton *styleRight;
    QRadioButton *styleSimpsonsRule;
    QRadioButton *styleMidpoint;
    QLabel *label_5;
    QLineEdit *divisions;
    QGroupBox *groupBox_3;
    ZrShadeStyleCombo *ShadeStyle;
    ZrColorButton *ShadeColor;
    QLabel *label_9;
    QSlider *ShadeOpacity;
    QGroupBox *groupBox_2;
    ZrLineStyleCombo *penStyle;
    ZrLineWidthCombo *penWidth;
    ZrColorButton *penColor;
    QPushButton *setAsDefault;
    QDialogButtonBox *buttonBox;

public slots:
    /// Integral to form (a new integral's values without one).
    virtual void updateWidgets();
    /// Form to integral; a combo with no current item and a style with no
    /// checked button leave their fields.
    virtual void updateOptions();
    /// The look of the form (brush, pen, render type, divisions, area flag)
    /// becomes the graph's default for new integrals, written to the
    /// settings at once; the integral is left alone.
    virtual void storeAsDefault();
    void accept() override;
    /// The two bound texts change places.
    void exchangeBounds();
    /// The two functions change places (only while the second is one).
    void exchangeFunctions();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    /// The edited integral; null without a graph or an integral.
    ZrIntegralFunction *integral() const;
    void buildForm();
    void fillFunctionLists();
    void showIntegral(const ZrIntegralFunction &shown);
    /// The render type's button; null outside 0..7.
    QRadioButton *styleButton(int renderType) const;
    /// The checked button's render type; -1 for none.
    int checkedRenderType() const;
};
