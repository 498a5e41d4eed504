#pragma once

#include "ZrPropertiesPage.h"

class QCheckBox;
class QLineEdit;
class ZrOptionGraph4;

/// The preferences page of the defaults of new graphs: half-plane shading,
/// key zoom, right clicks on axes, joined domain breaks and the four mark
/// sizes of functions. It shows function record 0's sizes and writes them
/// into all ten records.
class ZrGraphPreferencesPage : public ZrPropertiesPage
{
    Q_OBJECT

public:
    /// The options are not owned; null loads and stores nothing.
    explicit ZrGraphPreferencesPage(ZrOptionGraph4 *options, QWidget *parent = nullptr);

    bool isHeadingPage() const override;

    QCheckBox *shadeAcceptRegion = nullptr;
    QLineEdit *dotsDensity = nullptr;
    QLineEdit *keyZoomRatio = nullptr;
    QCheckBox *rightClickOnAxes = nullptr;
    QCheckBox *joinDomainBreaks = nullptr;
    QLineEdit *domainSize = nullptr;
    QLineEdit *discontinuitySize = nullptr;
    QLineEdit *vectorArrowSize = nullptr;
    QLineEdit *outOfRangeArrowSize = nullptr;

public slots:
    void updateWidgets() override;
    /// The widgets into the options. A text that does not read keeps its
    /// field, and so does a key zoom ratio that is not above 0; numbers are
    /// truncated for the integer fields.
    virtual void updateOptions();
    /// updateOptions(), then updateWidgets().
    void update() override;
    void updateDefaults() override;
    void setDefaultFocus() override;

private:
    void buildForm();

    ZrOptionGraph4 *options;
};
