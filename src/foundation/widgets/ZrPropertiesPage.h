#pragma once

#include <QWidget>

class ZrFieldCheck;

/// Base of one page of a multi-page property dialog (ZrTreeProperties).
///
/// A page edits an options object handed to it by the dialog's owner:
/// updateWidgets() fills the widgets from the options when the page is shown,
/// update() commits the widgets back, and the two are exact inverses over the
/// fields shown. The frame calls update() only on a page that has been shown.
///
/// update() hides QWidget::update(): connect to it with a member pointer
/// (&ZrPropertiesPage::update), and call QWidget::update() explicitly to
/// repaint a page.
class ZrPropertiesPage : public QWidget
{
    Q_OBJECT

public:
    explicit ZrPropertiesPage(QWidget *parent = nullptr);

    /// True only for ZrPropertyHeadingPage, which edits nothing.
    virtual bool isHeadingPage() const;
    /// Checks the page's numeric fields before they are committed; a page
    /// whose check refuses a field is not committed. The base has none.
    virtual void checkFields(ZrFieldCheck &check);

public slots:
    /// Commits the widgets' values into the options object.
    virtual void update();
    /// Commits for "Set As Default"; the base commits exactly as update().
    virtual void updateDefaults();
    /// Fills the widgets from the options object.
    virtual void updateWidgets();
    /// Gives the keyboard focus to the page's first field.
    virtual void setDefaultFocus();
};
