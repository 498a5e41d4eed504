#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
struct ZrEDerivativeAtPointWizard;
}

/// Insertion wizard of a derivative at a point: the function after d/dx and
/// the point ("x=" to start with) after a bar.
class ZrEDerivativeAtPointWizard : public QDialog
{
    Q_OBJECT

public:
    explicit ZrEDerivativeAtPointWizard(QWidget *parent = nullptr);
    ~ZrEDerivativeAtPointWizard() override;

    QString function() const;
    QString point() const;

private:
    std::unique_ptr<Ui::ZrEDerivativeAtPointWizard> ui;
};
