#pragma once

#include <QDialog>
#include <QVector>

#include <memory>

class QListWidgetItem;
class QPushButton;
class ZrPropertiesPage;
namespace Ui {
class ZrTreeProperties;
}

/// Multi-page property dialog: the page list ("tree") on the left, the chosen
/// page on the right, and "Set As Default", "Apply", OK and Cancel.
///
/// Choosing another row commits the page that was shown (update()) before
/// the chosen one is shown and refilled (updateWidgets()). OK commits the
/// shown page; Cancel commits nothing. A page whose fields its check
/// refuses is not committed: the refusal is shown and the page stays. A derived dialog implements
/// setAsDefault(): updateCurrentPageDefaults(), write its options to its
/// settings group as defaults, then beep through ZrInteraction; the dialog
/// stays open. "Apply" has no behaviour here: derived dialogs hide it or
/// give it one.
class ZrTreeProperties : public QDialog
{
    Q_OBJECT

public:
    explicit ZrTreeProperties(bool showSetAsDefault, QWidget *parent = nullptr);
    ~ZrTreeProperties() override;

    /// Adds a page (owned from now on) with its row title, in display order.
    /// The page is not filled here.
    void addPage(const QString &title, ZrPropertiesPage *page);
    /// Selects the page's row, shows it and gives it the focus; null and
    /// pages not added to this dialog are ignored.
    virtual void setCurrentPage(ZrPropertiesPage *page);

    /// The "Apply" button, for openers and derived dialogs to hide or wire.
    QPushButton *applyButton() const;
    /// The "Set As Default" button.
    QPushButton *setAsDefaultButton() const;

    /// Checks the shown page's fields; a refusal is shown (ZrFieldCheck)
    /// and answers false, and the page is then not to be committed.
    bool checkCurrentPage();
    /// Commits the shown page, if any.
    void updateCurrentPage();
    /// Commits the shown page for defaults, if any.
    void updateCurrentPageDefaults();

public slots:
    void accept() override;
    virtual void setAsDefault() = 0;
    void currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);

protected:
    std::unique_ptr<Ui::ZrTreeProperties> ui;
    ZrPropertiesPage *currentPage = nullptr; ///< null before the first selection
    bool showSetAsDefault;
    QVector<ZrPropertiesPage *> pages; ///< in the order added; owned

private:
    QListWidgetItem *rowOf(ZrPropertiesPage *page) const;
    static ZrPropertiesPage *pageOf(QListWidgetItem *row);
};
