#pragma once

#include "ZrShellComponents.h"

#include <QDialog>

class QLabel;
class QPushButton;

/// The about box: the program's icon, name and version.
class ZrAboutDialog : public QDialog
{
    Q_OBJECT

public:
    /// A missing icon picture leaves the icon label empty.
    explicit ZrAboutDialog(
        QWidget *parent = nullptr, const QString &iconPath = QStringLiteral(":/Icon/ZrDraw5.png"));

    QLabel *icon = nullptr;
    QLabel *product = nullptr;
    QPushButton *ok = nullptr;
};

/// The product green of title labels, grey when disabled.
void applyProductColours(QLabel *label);

/// Runs the about box without a parent through the dialog seam.
class ZrAboutBox : public ZrAboutComponent
{
public:
    void about() override;
};
