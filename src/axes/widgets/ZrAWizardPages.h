#pragma once

#include <QWizardPage>

class QWizard;
class ZrOptionPlane5;

/// Registers the interview pictures (":/Wizard/Resources/..."), which live
/// in this static library. Safe to repeat; the pages call it.
void initAxesWizardResources();

/// Interview page "Axis Arrows": fields "arrowsBoth", "arrowsPositive",
/// "arrowsNone".
class ZrAWizardPageArrows : public QWizardPage
{
    Q_OBJECT

public:
    ZrAWizardPageArrows();
};

/// Interview page "Broken Scales": fields "brokenNone", "broken1",
/// "broken2", "broken3".
class ZrAWizardPageBrokenScales : public QWizardPage
{
    Q_OBJECT

public:
    ZrAWizardPageBrokenScales();
};

/// Interview page "Grid": fields "gridEdgeOff", "gridEdgeOn".
class ZrAWizardPageGridEdge : public QWizardPage
{
    Q_OBJECT

public:
    ZrAWizardPageGridEdge();
};

/// Interview page "Origin Marking": fields "origin1", "origin2", "origin3".
class ZrAWizardPageOrigin : public QWizardPage
{
    Q_OBJECT

public:
    ZrAWizardPageOrigin();
};

/// Checks the answers the x axis of the options stands for on the four
/// pages of the wizard; a page whose question no answer matches has none
/// checked.
void presetAxesInterview(QWizard &wizard, const ZrOptionPlane5 &options);
/// Writes the chosen answers into both the x and the y axis (the origin
/// style into the plane). An unanswered page changes nothing, except the
/// grid page, whose "gridEdgeOn" field sets largeGrid whatever its value.
void applyAxesInterview(const QWizard &wizard, ZrOptionPlane5 &options);
