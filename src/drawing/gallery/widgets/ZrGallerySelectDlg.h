#pragma once

#include "ZrGalleryDisplayWidget.h"

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;
class ZrGalleryCollection;

/// Picks the current gallery and item of the collection; edits the user
/// galleries' titles and descriptions, moves and deletes items and creates
/// galleries. Pending edits are written before another gallery or item is
/// shown, and on Ok or a double click.
class ZrGallerySelectDlg : public QDialog
{
    Q_OBJECT

public:
    explicit ZrGallerySelectDlg(QWidget *parent = nullptr);

    void setCollection(ZrGalleryCollection *value);

public slots:
    void changeGallery(int row);
    void changeFigure(int i);
    void needSaveChanged();
    void changeAndExit(int i);
    void saveAndExit();
    void saveCurrentGallery();
    void moveUp();
    void moveDown();
    void deleteFigure();
    void addGallery();

public:
    QComboBox *galleryTitle = nullptr;
    QScrollArea *figureDisplay = nullptr;
    QLabel *galleryTitleLabel = nullptr;
    QLineEdit *galleryTitleEdit = nullptr; ///< "galleryTitle_2"
    QPlainTextEdit *galleryDescription = nullptr;
    QPlainTextEdit *figureDescription = nullptr;
    QPushButton *addGalleryButton = nullptr;
    QPushButton *moveUpButton = nullptr;
    QPushButton *deleteFigureButton = nullptr;
    QPushButton *moveDownButton = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    ZrGalleryCollection *collection = nullptr; ///< not owned
    /// Owned by the scroll area.
    ZrGalleryDisplayWidget *display = nullptr;
    bool needSave = false;

private:
    void fillGalleryCombo();
    void showThumbnails();
    /// The gallery index of the combo's current row; -1 without one.
    int comboGallery() const;
    /// Reports a gallery that could not be written.
    void reportWriteFailure();
};
