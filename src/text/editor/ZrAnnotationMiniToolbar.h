#pragma once

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QSlider;
class ZrAnchorStyleCombo;
class ZrAnnotation;
class ZrColorButton;
class ZrLineStyleCombo;
class ZrLineWidthCombo;
class ZrPen;

namespace Ui {
/// The form "ZrAnnotationMiniToolbar".
struct ZrAnnotationMiniToolbar
{
    void setupUi(QWidget *form);

    QGroupBox *anchorlineBox;
    ZrLineStyleCombo *penStyle;
    ZrLineWidthCombo *penWidth;
    ZrColorButton *penColor;
    QGroupBox *groupBox_10;
    ZrAnchorStyleCombo *anchorStyle;
    QGroupBox *groupBox_11;
    ZrLineStyleCombo *penStyle_2;
    ZrLineWidthCombo *penWidth_2;
    ZrColorButton *penColor_2;
    QGroupBox *groupBox_12;
    ZrColorButton *ShadeColor;
    QSlider *ShadeOpacity;
    QCheckBox *moveWithPoint;
    QPushButton *availableParameters;
    QPushButton *setAsDefault;
};
} // namespace Ui

/// The panel shown while an annotation figure is edited: its anchor line,
/// anchor style, box outline and fill and "Move With Point", written
/// straight into the bound annotation's options.
class ZrAnnotationMiniToolbar : public QWidget
{
    Q_OBJECT

public:
    explicit ZrAnnotationMiniToolbar(QWidget *parent = nullptr);
    ~ZrAnnotationMiniToolbar() override;

    /// Shows the annotation's options in the controls; null changes nothing.
    void setAnnotation(ZrAnnotation *annotation);

    std::unique_ptr<Ui::ZrAnnotationMiniToolbar> ui;
    /// The bound annotation; not owned; kept after editing ends.
    ZrAnnotation *annotation = nullptr;
    bool updating = false;

signals:
    void needUpdate();

public slots:
    void updateFigure();
    /// The controls into the annotation, then its options as the defaults
    /// of new annotations ("Annotation"), and a beep.
    void setAsDefault();
    /// The annotation's named parameters and their values.
    void parameters();

private:
    void applyControls();
};
