#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
struct ZrESummationWizard;
}

/// Insertion wizard of a sum (or, in product mode, a product): the bounds
/// above and below a capital sigma (pi) drawn in the Symbol font.
class ZrESummationWizard : public QDialog
{
    Q_OBJECT

public:
    explicit ZrESummationWizard(QWidget *parent = nullptr);
    ~ZrESummationWizard() override;

    QString upper() const;
    QString lower() const;

    /// A product: the symbol becomes the capital pi, the title "Product".
    void setProductMode();

private:
    std::unique_ptr<Ui::ZrESummationWizard> ui;
};
