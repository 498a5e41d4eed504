#pragma once

#include <QWizardPage>

class QWizard;
class ZrOptionGraph4;

/// Interview page "Inequation Shading": fields "shadeAgree",
/// "shadeNotAgree".
class ZrGWizardPageShading : public QWizardPage
{
    Q_OBJECT

public:
    ZrGWizardPageShading();
};

/// Interview page "Piecewise Defined Functions": fields "domainJoin",
/// "domainNotJoin".
class ZrGWizardPageDomainJoin : public QWizardPage
{
    Q_OBJECT

public:
    ZrGWizardPageDomainJoin();
};

/// Interview page "Domains and Point Discontinuities": fields
/// "domainSize1", "domainSize2", "domainSize3" (sizes 3, 5, 8).
class ZrGWizardPageDomainSize : public QWizardPage
{
    Q_OBJECT

public:
    ZrGWizardPageDomainSize();
};

/// Interview page "Out of Range Arrows": fields "outOfRangeOn",
/// "outOfRangeOff".
class ZrGWizardPageOutOfRange : public QWizardPage
{
    Q_OBJECT

public:
    ZrGWizardPageOutOfRange();
};

/// Interview page "Vertical Asymptotes": fields "vertAsymptotesOn",
/// "vertAsymptotesOff".
class ZrGWizardPageVerticalAsymptotes : public QWizardPage
{
    Q_OBJECT

public:
    ZrGWizardPageVerticalAsymptotes();
};

/// Interview page "Horizontal and Oblique Asymptotes": fields
/// "otherAsymptotesOn", "otherAsymptotesOff".
class ZrGWizardPageOtherAsymptotes : public QWizardPage
{
    Q_OBJECT

public:
    ZrGWizardPageOtherAsymptotes();
};

/// Interview page "Systems of Inequations": fields "feasibleRegionOn",
/// "feasibleRegionOff".
class ZrGWizardPageFeasibleRegion : public QWizardPage
{
    Q_OBJECT

public:
    ZrGWizardPageFeasibleRegion();
};

/// The size of each domain-size answer, in button order.
constexpr int graphInterviewDomainSizes[] = {3, 5, 8};

/// Checks the answers the options stand for on the graph pages of the
/// wizard (function record 0 for the per-function answers); a domain size
/// no picture shows leaves that page with none checked.
void presetGraphInterview(QWizard &wizard, const ZrOptionGraph4 &options);
/// Writes each yes/no answer (its first button's state) and the chosen
/// domain size (3 when none is chosen) into the options; the per-function
/// answers go into all ten function records.
void applyGraphInterview(const QWizard &wizard, ZrOptionGraph4 &options);
