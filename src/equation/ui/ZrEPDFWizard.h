#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
struct ZrEPDFWizard;
}

/// Insertion wizard of a piecewise defined function: up to five functions
/// (f1 ... f5), each with its domain (f1_2 ... f5_2).
class ZrEPDFWizard : public QDialog
{
    Q_OBJECT

public:
    explicit ZrEPDFWizard(QWidget *parent = nullptr);
    ~ZrEPDFWizard() override;

    QString f1() const;
    QString f1_2() const;
    QString f2() const;
    QString f2_2() const;
    QString f3() const;
    QString f3_2() const;
    QString f4() const;
    QString f4_2() const;
    QString f5() const;
    QString f5_2() const;

private:
    std::unique_ptr<Ui::ZrEPDFWizard> ui;
};
