#pragma once

#include "ZrEOptionsPageBase.h"

#include <memory>

namespace Ui {
struct ZrEOptionsMacrosPage;
}

/// "Shortcuts" page: typing shortcuts, one pair a line, the shortcut and its
/// expansion separated by a right guillemet (a tab also separates when
/// read back). The record keeps them as one "%"-separated list paired by
/// position, so a line without a separator shifts the pairing.
class ZrEOptionsMacrosPage : public ZrEOptionsPageBase
{
    Q_OBJECT

public:
    explicit ZrEOptionsMacrosPage(ZrEOptions *options, QWidget *parent = nullptr);
    ~ZrEOptionsMacrosPage() override;

public slots:
    void updateWidgets() override;
    void updateOptions() override;

private:
    std::unique_ptr<Ui::ZrEOptionsMacrosPage> ui;
};
