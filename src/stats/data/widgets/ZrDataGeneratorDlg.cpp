/*
 * Offers the random data generators as a list of pages and hands the caller the formula and column
 * of the page on show. The constructor adds the pages in list order and picks the first one to
 * show. From then on currentPage decides the outcome: generatorPage() turns it into a generator or
 * null, accept() asks that generator for a complaint before closing, and the two getters ask it
 * for the result. Entries on the other pages play no part.
 */
#include "ZrDataGeneratorDlg.h"

#include "ZrInteraction.h"
#include "ZrPropertyHeadingPage.h"
#include "ZrSDataGenPages.h"

#include <QLabel>
#include <QPushButton>

namespace {
constexpr QSize minimumDialogSize(700, 500);
} // namespace

ZrDataGeneratorDlg::ZrDataGeneratorDlg(int kind, int column, int regressionModel, QWidget *parent)
    : ZrTreeProperties(false, parent)
{
    applyButton()->hide();
    setWindowTitle(tr("Data Generators"));
    setMinimumSize(minimumDialogSize);

    // A heading page carries text and no generator; its title serves both as the list entry and as
    // the caption on the page.
    const auto heading = [this](const QString &title, const QString &message) {
        auto *page = new ZrPropertyHeadingPage(this);
        page->heading()->setText(title);
        page->message()->setText(message);
        addPage(title, page);
    };
    // The spaces set the distributions in under their heading. The last three pages are added
    // without them and so line up with the headings.
    const QString indent = QStringLiteral("     ");
    heading(tr("Discrete"),
        tr("Discrete data generators produce integer results.  They are usually the result of "
           "counting something"));
    addPage(indent + tr("Equi-Likely Integers"), new ZrPageRandBetween(column, this));
    addPage(indent + tr("Bernoulli"), new ZrPageRandBernoulli(column, this));
    addPage(indent + tr("Binomial"), new ZrPageRandBinomial(column, this));
    addPage(indent + tr("Hypergeometric"), new ZrPageRandHyperGeometric(column, this));
    addPage(indent + tr("Geometric"), new ZrPageRandGeometric(column, this));
    addPage(indent + tr("Negative Binomial"), new ZrPageRandNegBinomial(column, this));
    addPage(indent + tr("Poisson"), new ZrPageRandPoisson(column, this));
    heading(tr("Continuous"),
        tr("Continuous data generators produce decimal results.  They are usually the result of "
           "measuring something"));
    // This page and the last three are kept in variables because the switch below selects one of
    // them.
    auto *normal = new ZrPageRandNormal(column, this);
    addPage(indent + tr("Normal"), normal);
    addPage(indent + tr("Uniform"), new ZrPageRandUniform(column, this));
    addPage(indent + tr("Exponential"), new ZrPageRandExponential(column, this));
    addPage(indent + tr("Log Normal"), new ZrPageRandLogNormal(column, this));
    addPage(indent + tr("Chi Squared"), new ZrPageRandChiSquared(column, this));
    auto *bivariate = new ZrPageRandBivariate(column, regressionModel, this);
    addPage(tr("Bivariate Data"), bivariate);
    auto *timeSeries = new ZrPageRandTimeSeries(column, regressionModel, this);
    addPage(tr("Time Series Data"), timeSeries);
    auto *dice = new ZrPageRandDice(column, this);
    addPage(tr("Dice"), dice);

    switch (kind) {
    case FirstBivariate:
        setCurrentPage(bivariate);
        break;
    case FirstTimeSeries:
        setCurrentPage(timeSeries);
        break;
    case FirstDice:
        setCurrentPage(dice);
        break;
    default:
        setCurrentPage(normal);
        break;
    }
}

void ZrDataGeneratorDlg::accept()
{
    // A heading page gives null here, so OK closes the dialog without a check and the caller gets
    // an empty formula and column -1.
    if (ZrSDataGenWizard *page = generatorPage()) {
        const QString problem = page->badFieldMessage();
        if (!problem.isEmpty()) {
            ZrInteraction::warning(this, windowTitle(), problem);
            return;
        }
    }
    ZrTreeProperties::accept();
}

// The override is empty, so a request to save defaults changes nothing in this dialog.
void ZrDataGeneratorDlg::setAsDefault()
{ }

ZrSDataGenWizard *ZrDataGeneratorDlg::generatorPage() const
{
    // The null test must come first, as the heading test dereferences the page.
    if (!currentPage || currentPage->isHeadingPage())
        return nullptr;
    return qobject_cast<ZrSDataGenWizard *>(currentPage);
}

QString ZrDataGeneratorDlg::getFormulaString()
{
    ZrSDataGenWizard *page = generatorPage();
    return page ? page->getFormulaString() : QString();
}

int ZrDataGeneratorDlg::getColumn()
{
    ZrSDataGenWizard *page = generatorPage();
    return page ? page->getColumn() : -1;
}
