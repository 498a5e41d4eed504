#pragma once

#include <QDialog>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class ZrGalleryCollection;

/// Asks which user gallery a new item goes to: the combo "galleries"
/// holds the user galleries, each with its gallery index as item data.
class ZrGalleryAddTo : public QDialog
{
    Q_OBJECT

public:
    explicit ZrGalleryAddTo(QWidget *parent = nullptr);

    void setCollection(ZrGalleryCollection *value);
    /// The gallery index of the chosen row; -1 without one.
    int chosenGallery() const;

    QComboBox *galleries = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
    ZrGalleryCollection *collection = nullptr; ///< not owned
};

/// Asks for the title of a new gallery ("lineEdit").
class ZrGalleryCreateDlg : public QDialog
{
    Q_OBJECT

public:
    explicit ZrGalleryCreateDlg(QWidget *parent = nullptr);

    QLineEdit *lineEdit = nullptr;
    QDialogButtonBox *buttonBox = nullptr;
};
