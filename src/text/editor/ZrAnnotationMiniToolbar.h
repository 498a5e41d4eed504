#pragma once

#include "ZrTextEditorBinding.h"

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

    /// Binds the annotation of the figure (its owner) and shows its options
    /// in the controls; a null annotation unbinds and leaves the controls.
    void setAnnotation(ZrAnnotation *annotation, const QObject *owner);

    std::unique_ptr<Ui::ZrAnnotationMiniToolbar> ui;
    /// The bound annotation, part of the edited figure's record: reset when
    /// the edit ends, null once the figure is gone.
    ZrTextEditorBinding<ZrAnnotation> annotation;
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
