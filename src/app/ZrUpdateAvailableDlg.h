#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

/// Tells the user that a newer version exists; its buttons open the download
/// page and the page of changes through the dialog seam and leave it open.
class ZrUpdateAvailableDlg : public QDialog
{
    Q_OBJECT

public:
    explicit ZrUpdateAvailableDlg(QWidget *parent = nullptr);

    /// "Current Version 5.009   -  New Version  major.minor" (minors padded).
    void setVersions(int major, int minor);
    /// The title and text of a new major version.
    void setMajorUpgrade(int major);

    /// Checked addresses (https on the version server's host).
    QString downloadUrl;
    QString whatsNewUrl;

    QLabel *titleLabel = nullptr;
    QLabel *newVersionLabel = nullptr;
    QLabel *versionLabel = nullptr;
    QPushButton *downloadButton = nullptr;
    QPushButton *whatsNewButton = nullptr;
    QLabel *closeFirstLabel = nullptr;
    QPushButton *okButton = nullptr;

public slots:
    void download();
    void whatsNew();
};
