/*
 * Declares a dialog for entering a matrix, with one read accessor per cell. The widgets stay
 * hidden behind a forward-declared struct, so users of this header need no widget headers beyond
 * QDialog. The entries can be read from outside but not set, since the class offers no setters.
 */
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
// An incomplete type is enough for the unique_ptr member as long as the constructor and destructor
// are defined where the struct is complete.
struct ZrEMatrixWizard;
}

/// Insertion wizard of a matrix of up to 7 rows and 8 columns between big
/// brackets; cell cRC is row R (0 at the top), column C (0 at the left).
class ZrEMatrixWizard : public QDialog
{
    Q_OBJECT

public:
    explicit ZrEMatrixWizard(QWidget *parent = nullptr);
    ~ZrEMatrixWizard() override;

    // The cells are separate methods rather than one with two indexes, so a caller cannot pass a
    // row or column out of range.
    QString c00() const;
    QString c01() const;
    QString c02() const;
    QString c03() const;
    QString c04() const;
    QString c05() const;
    QString c06() const;
    QString c07() const;
    QString c10() const;
    QString c11() const;
    QString c12() const;
    QString c13() const;
    QString c14() const;
    QString c15() const;
    QString c16() const;
    QString c17() const;
    QString c20() const;
    QString c21() const;
    QString c22() const;
    QString c23() const;
    QString c24() const;
    QString c25() const;
    QString c26() const;
    QString c27() const;
    QString c30() const;
    QString c31() const;
    QString c32() const;
    QString c33() const;
    QString c34() const;
    QString c35() const;
    QString c36() const;
    QString c37() const;
    QString c40() const;
    QString c41() const;
    QString c42() const;
    QString c43() const;
    QString c44() const;
    QString c45() const;
    QString c46() const;
    QString c47() const;
    QString c50() const;
    QString c51() const;
    QString c52() const;
    QString c53() const;
    QString c54() const;
    QString c55() const;
    QString c56() const;
    QString c57() const;
    QString c60() const;
    QString c61() const;
    QString c62() const;
    QString c63() const;
    QString c64() const;
    QString c65() const;
    QString c66() const;
    QString c67() const;

private:
    // Sole owner of the struct of widget pointers, which makes the dialog impossible to copy.
    std::unique_ptr<Ui::ZrEMatrixWizard> ui;
};
