#pragma once

#include "ZrPropertiesPage.h"
#include "ZrSOptionsPage.h"

class ZrStatCompatibility;

/// The program-wide statistics conventions: how quartiles, seasonalised
/// data and percentiles are calculated. Writes only the conventions object;
/// saving them belongs to the statistics options.
class ZrSStatPreferencesPage : public ZrPropertiesPage
{
    Q_OBJECT

public:
    /// The conventions are not owned; null loads and stores nothing.
    explicit ZrSStatPreferencesPage(ZrStatCompatibility *conventions, QWidget *parent = nullptr);

public slots:
    /// updateOptions(), then updateWidgets().
    void update() override;
    void updateWidgets() override;
    /// A group with no checked button keeps its field.
    virtual void updateOptions();

private:
    ZrStatCompatibility *conventions;
    ZrSRadioList quartiles;
    ZrSRadioList seasonalised;
    ZrSRadioList percentiles;
};
