/*
 * Shows three groups of radios, built from one table, and ties each to a field of the conventions
 * object. A radio's position in its group is the value stored. Loading and storing go through the
 * same numbering, and both do nothing without a conventions object.
 */
#include "ZrSStatPreferencesPage.h"

#include "ZrAxesPageFields.h"
#include "ZrStatCompatibility.h"

#include <QVBoxLayout>

using namespace ZrAxesPageFields;

ZrSStatPreferencesPage::ZrSStatPreferencesPage(ZrStatCompatibility *conventions, QWidget *parent)
    : ZrPropertiesPage(parent), conventions(conventions)
{
    setObjectName(QStringLiteral("ZrSStatPreferencesPage"));
    resize(340, 278);
    auto *layout = new QVBoxLayout(this);
    // Each entry points at the member list its radios go into. The order of the radios fixes the
    // stored values, for quartiles exclude 0, include 1 and p75 2, so reordering them would change
    // what saved settings mean.
    const struct
    {
        const char *name;
        QString title;
        QVector<QPair<const char *, QString>> radios;
        ZrSRadioList *list;
    } groups[] = {{"groupBox", tr("Calclulating Quartiles"),
                      {{"exclude", tr("Exclude Median")}, {"include", tr("Include Median")},
                          {"p75", tr("Use P75 and P25")}},
                      &quartiles},
        {"groupBox_2", tr("Seasonalised Data"),
            {{"methodOne", tr("Method One")}, {"methodTwo", tr("Method Two")}}, &seasonalised},
        {"groupBox_3", tr("Calculating Percentiles"),
            {{"interpolated", tr("Interpolated (Excel Style)")}, {"discrete", tr("Discrete")}},
            &percentiles}};
    for (const auto &group : groups)
        ZrSPageForm::addRadioGroup(
            this, layout, group.name, group.title, group.radios, *group.list);
    layout->addStretch();
}

void ZrSStatPreferencesPage::update()
{
    // Storing has to come first: loading first would set the radios back to the old values and
    // lose the user's choice.
    updateOptions();
    updateWidgets();
}

void ZrSStatPreferencesPage::updateWidgets()
{
    if (!conventions)
        return;
    checkNumbered(quartiles, conventions->calcQuartile);
    checkNumbered(seasonalised, conventions->calcSeasonalised);
    checkNumbered(percentiles, conventions->calcPercentile);
}

void ZrSStatPreferencesPage::updateOptions()
{
    if (!conventions)
        return;
    conventions->calcQuartile = checkedNumber(quartiles, conventions->calcQuartile);
    conventions->calcSeasonalised = checkedNumber(seasonalised, conventions->calcSeasonalised);
    conventions->calcPercentile = checkedNumber(percentiles, conventions->calcPercentile);
}
