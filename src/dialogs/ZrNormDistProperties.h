#pragma once

#include "ZrAxesPageFields.h"
#include "ZrPropertiesPage.h"
#include "ZrTreeProperties.h"

#include <QVector>

#include <array>

class QCheckBox;
class QLineEdit;
class QRadioButton;
class QSlider;
class ZrEditDataNorm;
class ZrNormDistData;
class ZrShadeStyleCombo;

/// One normal curve's page: mean, deviation and population, the pen, the
/// shading with its bounds, brush and opacity, and whether it is shown. It
/// commits only when its host calls it.
class ZrNormalDistributionPropertiesPage : public ZrPropertiesPage
{
    Q_OBJECT

public:
    /// The shading buttons' icons, in their order (none, between, outside).
    static const std::array<const char *, 3> &shadingIcons();
    static constexpr QSize shadingIconSize {36, 20};

    /// The curve is not owned; null loads and stores nothing.
    explicit ZrNormalDistributionPropertiesPage(ZrNormDistData *curve, QWidget *parent = nullptr);

    QLineEdit *mean = nullptr;
    QLineEdit *standardDeviation = nullptr;
    QLineEdit *population = nullptr;
    ZrPenRow pen;
    /// noShade, normalShade, inverseShade.
    QVector<QAbstractButton *> shading;
    QLineEdit *lowBound = nullptr;
    QLineEdit *highBound = nullptr;
    ZrShadeStyleCombo *shadeStyle = nullptr;
    ZrColorButton *shadeColor = nullptr;
    QSlider *shadeOpacity = nullptr;
    QCheckBox *showCurve = nullptr;

public slots:
    /// updateOptions(), then updateWidgets(): the fields show what was
    /// stored.
    void update() override;
    void updateWidgets() override;
    /// A number for the mean and the bounds, a deviation and a population
    /// above 0.
    void checkFields(ZrFieldCheck &check) override;
    /// The widgets into the curve. A number that does not read keeps its
    /// field; a style no item carries is kept.
    virtual void updateOptions();

private:
    void setupUi();

    ZrNormDistData *curve = nullptr;
};

/// The normal curves' dialog: the plane's "Axes", "Scale" and "Grid" pages
/// and a page for each curve, all editing the figure's record in place.
/// It has no "Apply" and no "Set As Default".
class ZrNormDistProperties : public ZrTreeProperties
{
    Q_OBJECT

public:
    /// The record is not owned; it must outlive the dialog.
    explicit ZrNormDistProperties(ZrEditDataNorm *record, QWidget *parent = nullptr);

    /// The pages in their order.
    const QVector<ZrPropertiesPage *> &allPages() const { return pages; }

public slots:
    /// The shown page's defaults commit and a beep (the button is hidden).
    void setAsDefault() override;

private:
    ZrEditDataNorm *record = nullptr;
};
