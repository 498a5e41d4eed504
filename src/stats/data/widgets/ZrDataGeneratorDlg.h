#pragma once

#include "ZrTreeProperties.h"

class ZrSDataGenWizard;

/// The random-data generators: a page per distribution or data model, each
/// giving back a formula line and its target column.
class ZrDataGeneratorDlg : public ZrTreeProperties
{
    Q_OBJECT

public:
    /// Kinds of the page shown first (others show the normal page).
    enum FirstPage { FirstBivariate = 1, FirstTimeSeries = 2, FirstDice = 3 };

    ZrDataGeneratorDlg(int kind, int column, int regressionModel, QWidget *parent = nullptr);

    /// The pages in list order with their titles.
    const QVector<ZrPropertiesPage *> &pageList() const { return pages; }
    ZrPropertiesPage *shownPage() const { return currentPage; }

public slots:
    /// Stays open, showing why, while the shown page's fields give no
    /// usable formula.
    void accept() override;
    void setAsDefault() override;
    /// The shown page's formula; "" on a heading page or none.
    QString getFormulaString();
    /// The shown page's column; -1 on a heading page or none.
    int getColumn();

private:
    ZrSDataGenWizard *generatorPage() const;
};
