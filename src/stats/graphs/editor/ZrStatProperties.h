#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

class ZrSMainWidget;
class ZrStatWidget;

/// The window of a statistics graph on a page: the statistics editor above
/// one OK button, editing the figure's widget in place.
class ZrStatProperties : public QDialog
{
    Q_OBJECT

public:
    explicit ZrStatProperties(QWidget *parent = nullptr);
    ~ZrStatProperties() override;

    /// The editor shows the widget (null detaches it).
    void setStatWidget(ZrStatWidget *widget);
    ZrSMainWidget *mainWidget() const { return editor; }

private:
    ZrSMainWidget *editor = nullptr;
    QVBoxLayout layout;
    QDialogButtonBox buttons;
};
