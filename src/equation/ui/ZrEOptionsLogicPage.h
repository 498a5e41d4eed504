#pragma once

#include "ZrEOptionsPageBase.h"

#include <memory>

namespace Ui {
struct ZrEOptionsLogicPage;
}

/// "Logic Symbols" page: the character drawn for "and", "implies", "not" and
/// "iff". Each combo item carries its character's decimal code as text; a
/// record code that no item carries leaves the combo with no current item,
/// which stores an empty code.
class ZrEOptionsLogicPage : public ZrEOptionsPageBase
{
    Q_OBJECT

public:
    explicit ZrEOptionsLogicPage(ZrEOptions *options, QWidget *parent = nullptr);
    ~ZrEOptionsLogicPage() override;

public slots:
    void updateWidgets() override;
    void updateOptions() override;

private:
    std::unique_ptr<Ui::ZrEOptionsLogicPage> ui;
};
