#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QSlider;
class ZrColorButton;
class ZrGrid;

/// Edits a page's background grid; "Set As Default" writes the defaults of
/// new pages at once and leaves the grid alone until Ok.
class ZrGridPreferenceDlg : public QDialog
{
    Q_OBJECT

public:
    ZrGridPreferenceDlg(ZrGrid *grid, QWidget *parent = nullptr);

public slots:
    void accept() override;
    void setAsDefault();

private:
    ZrGrid *grid;
    QLineEdit *size;
    QCheckBox *isometric;
    QCheckBox *showGrid;
    ZrColorButton *color;
    QSlider *opacity;
};
