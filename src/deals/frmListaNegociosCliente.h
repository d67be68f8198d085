#pragma once
// "Negocios del Cliente": every deal and refinancing of one customer, newest
// first, refilled at every activation; "Detalles" opens the selected one.

#include "platform/FlexGrid.h"
#include "platform/Form.h"
#include "platform/Listing.h"

#include <QPointer>
#include <QPushButton>
#include <QString>

class frmListaNegociosCliente : public platform::Form {
public:
    frmListaNegociosCliente();

    // The customer whose deals are listed; set by the opener.
    QString idcli;

    QPointer<platform::FlexGrid> MSFlexGrid1;
    QPointer<QPushButton> Command1;  // "Detalles"
    platform::Listing listado;

    void Llenar();
    void Command1_Click();

protected:
    void build() override;
    void onActivate() override;
};
