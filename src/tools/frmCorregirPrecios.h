#pragma once
// "Corrección de Precios": in the deals of the local file whose sale price, down
// payment or trade-in price holds a decimal comma, every comma of the seven
// amount columns becomes a point.

#include "platform/Form.h"
#include "platform/RecordBar.h"

#include <QPointer>
#include <QPushButton>

class frmCorregirPrecios : public platform::Form {
public:
    QPointer<QPushButton> Command1;
    QPointer<platform::RecordBar> DataN;

    void Command1_Click();

protected:
    void build() override;
    void onLoad() override;
};
